#pragma once

// NoticesPage: the school's notice board. Publishes, edits, pins and deletes notices; in create
// mode the publish form opens by itself over the list as soon as the page is shown.

#include "kit/page/module_page.h"

#include <QStringList>

namespace erp {

class NoticesPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticesPage)

public:
    // The audiences and categories the form offers, in their order.
    static const QStringList& audiences();
    static const QStringList& categories();

    NoticesPage(ErpApiService& service, bool createMode, QWidget* parent = nullptr);

    bool createMode() const { return createMode_; }

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    QList<ErpColumn> columns();
    void _openNoticeForm(std::optional<JsonValue> notice);
    void _togglePin(std::int64_t id);
    void _deleteNotice(const JsonValue& notice, std::int64_t id);

    bool createMode_;
};

} // namespace erp
