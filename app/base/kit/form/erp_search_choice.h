#pragma once

// ErpSearchChoiceField: a choice among thousands of people. Typing filters a list below the
// field by name, admission or staff number and class (every typed word must occur in the label
// or the detail, ignoring case); Up and Down move in the list, Enter or a click picks, Escape
// closes it. The field holds the picked entry's value (the id); the text is only for finding.
//
//   const QList<ErpSearchEntry> people = {{"17", "Aarav Sharma (ADM-2024-001)", "Class 5 - A"}};
//   auto* student = new ErpSearchChoiceField(QStringLiteral("Student *"), people, heldId);
//   connect(student, &ErpSearchChoiceField::valueChanged, this, [this] { render(); });
//   const qlonglong studentId = student->value().toLongLong();   // 17
//
// The held value is chosen when it is one of the entries, else the first entry. The list is a
// panel inside the window, over any dialog, and takes no focus: the keys stay with the field.

#include "kit/form/erp_form.h"
#include "kit/form/erp_search_choice_model.h"

#include <QPointer>

#include <optional>

class QListView;

namespace erp {

class ErpSearchChoiceField : public ErpFormField {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpSearchChoiceField)

public:
    ErpSearchChoiceField(const QString& label, QList<ErpSearchEntry> entries,
                         const QString& heldValue = {}, QWidget* parent = nullptr);
    ~ErpSearchChoiceField() override;

    QLineEdit* lineEdit() const;
    // The chosen entry's value; empty without entries.
    QString value() const;
    std::optional<ErpSearchEntry> current() const;
    // Keeps the chosen value when it is among the new entries, else chooses the first.
    void setEntries(QList<ErpSearchEntry> entries);

    // The list below the field (created when it first opens) and its rows.
    bool isListOpen() const;
    QListView* listView() const;
    const ErpSearchChoiceModel* model() const { return model_; }

signals:
    void valueChanged(const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int entryIndex);
    void pickRow(int row);
    void openList(const QString& query);
    void closeList();
    void moveCurrent(int steps);
    void placeList();
    void watchAncestors(bool watch);
    void showChosen();

    ErpSearchChoiceModel* model_;
    // Position of the chosen entry among the entries, or -1 without entries.
    int chosen_ = -1;
    QPointer<QWidget> panel_;
    QPointer<QListView> list_;
    QPointer<QWidget> noMatch_;
    QList<QPointer<QWidget>> watched_;
};

} // namespace erp
