#pragma once

// AcademicsPage: the school's academic structure. One page serves four sidebar keys, and the key
// (its mode) decides what it shows: the sessions with their activation, the classes in full, or
// the classes with their sections or their subjects. Sections and subjects are edited as comma
// lists inside the class form.

#include "kit/page/module_page.h"

#include <QStringList>

namespace erp {

// The pieces of a comma list as typed: split at every ",", each trimmed, empty ones dropped, in
// the typed order.
QStringList commaListPieces(const QString& text);

class AcademicsPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AcademicsPage)

public:
    // `mode`: "sessions", "classes", "sections" or "subjects"; any other shows the classes under
    // the general title.
    AcademicsPage(ErpApiService& service, QString mode, QWidget* parent = nullptr);

    const QString& mode() const { return mode_; }

protected:
    QCoro::Task<JsonValue> fetchData() override;

private:
    void _buildTable();
    QList<ErpColumn> sessionColumns();
    QList<ErpColumn> sectionColumns();
    QList<ErpColumn> subjectColumns();
    QList<ErpColumn> classColumns();
    void _openClassForm(std::optional<JsonValue> schoolClass);
    void _openSessionForm(std::optional<JsonValue> session);
    void _activateSession(std::int64_t id);
    void _deleteSession(const JsonValue& session, std::int64_t id);
    void _deleteClass(const JsonValue& schoolClass, std::int64_t id);

    QString mode_;
};

} // namespace erp
