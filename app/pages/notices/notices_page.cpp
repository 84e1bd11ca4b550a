/*
 * Lists the notices and lets the user publish, edit, pin and delete them. One form serves both
 * publishing and editing: with a row's id it sends an update, without one it creates a notice.
 * Create mode differs from the plain page only in handing initState a callback that opens the
 * empty form. The audience and category lists are shared static lists, and their first entries
 * double as the form's defaults and as the text shown for rows that lack a value.
 */
#include "pages/notices/notices_page.h"

#include "kit/async/erp_attempt.h"
#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QPushButton>

namespace erp {

namespace {

// Value and label are the same text, so the words the user picks are the words sent.
QList<ErpChoice> choicesOf(const QStringList& values) {
    QList<ErpChoice> choices;
    for (const QString& value : values)
        choices.append({value, value});
    return choices;
}

// A missing key gives an empty string, but a value that is there and not a string makes value()
// throw.
QString bodyText(const JsonBody& body, const char* key) {
    return QString::fromStdString(body.value(key, std::string()));
}

// The label names what a press will do, not the present state: a pinned notice offers "Unpin
// Notice", and its coloured icon shows that it is pinned.
ErpCellAction pinAction(bool pinned, std::function<void()> run) {
    if (pinned)
        return ErpCellAction::icon(QStringLiteral("push_pin"), QStringLiteral("Unpin Notice"),
                                   std::move(run), ErpTheme::warningIcon());
    return ErpCellAction::icon(QStringLiteral("push_pin"), QStringLiteral("Pin Notice"),
                               std::move(run));
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// "All" has to remain in the list, as the form preselects it.
const QStringList& NoticesPage::audiences() {
    static const QStringList values{QStringLiteral("All"), QStringLiteral("Students"),
                                    QStringLiteral("Parents"), QStringLiteral("Teachers"),
                                    QStringLiteral("Staff")};
    return values;
}

// "General" has to remain in the list for the same reason: it is the form's default category.
const QStringList& NoticesPage::categories() {
    static const QStringList values{QStringLiteral("General"),  QStringLiteral("Urgent"),
                                    QStringLiteral("Academic"), QStringLiteral("Examination"),
                                    QStringLiteral("Holiday"),  QStringLiteral("Event"),
                                    QStringLiteral("Sports"),   QStringLiteral("Admission")};
    return values;
}

NoticesPage::NoticesPage(ErpApiService& service, bool createMode, QWidget* parent)
    : ErpModulePage(service,
                    {QStringLiteral("Notices & Circulars Board"),
                     QStringLiteral("Create, edit, pin, and delete campus notices in live mode"),
                     QStringLiteral("No notices published yet.")},
                    parent)
    , createMode_(createMode) {
    setObjectName(QStringLiteral("noticesPage"));
    auto* create = ErpButtons::primary(QStringLiteral("Create Notice"), QStringLiteral("add"));
    create->setObjectName(QStringLiteral("createNoticeButton"));
    // An empty optional means a new notice; the edit action passes its row instead.
    connect(create, &QPushButton::clicked, this, [this] { _openNoticeForm(std::nullopt); });
    buildPage({create}, columns());
    // Both modes have the same table, button and row actions; only the callback differs.
    if (createMode_)
        initState([this] { _openNoticeForm(std::nullopt); });
    else
        initState();
}

QCoro::Task<JsonList> NoticesPage::fetchRows() {
    // The list is picked out once the awaited answer has arrived; this page returns rows, where a
    // page with several sections returns the whole answer.
    co_return rowsByListKey(co_await service().fetchNotices(), "notices");
}

QList<ErpColumn> NoticesPage::columns() {
    return {
        ErpColumn::bold(QStringLiteral("Title"), "title"),
        {QStringLiteral("Category"),
         [](const JsonValue& row) {
             // A row without a type shows the category a new notice starts with; the audience
             // column does the same with "All".
             return ErpCell::badge(ErpTone::Primary,
                                   textOr(row["notice_type"], QStringLiteral("General")));
         }},
        {QStringLiteral("Audience"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Neutral,
                                   textOr(row["target_audience"], QStringLiteral("All")));
         }},
        ErpColumn::date(QStringLiteral("Published"), "publish_date"),
        {QStringLiteral("Summary"),
         [](const JsonValue& row) { return ErpCell::plain(textOr(row["content"])); }},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is copied into the actions because they run on later clicks. Edit therefore
             // opens with the values the table was showing, without asking the service again.
             return rowActions(row, [this, row](std::int64_t id) {
                 return QList<ErpCellAction>{
                     pinAction(isTrueOrOne(row["is_pinned"]), [this, id] { _togglePin(id); }),
                     ErpCellAction::icon(QStringLiteral("edit"), QStringLiteral("Edit Notice"),
                                         [this, row] { _openNoticeForm(row); }),
                     ErpCellAction::icon(
                         QStringLiteral("delete"), QStringLiteral("Delete Notice"),
                         [this, row, id] { _deleteNotice(row, id); }, ErpTheme::danger()),
                 };
             });
         }},
    };
}

void NoticesPage::_openNoticeForm(std::optional<JsonValue> notice) {
    const bool editing = notice.has_value();
    // The optional is read only when it holds a notice. From here `editing` picks the wording,
    // while `id` alone decides between update and create on submit.
    const std::optional<std::int64_t> id = editing ? rowActionId(*notice) : std::nullopt;
    ErpApiService& api = service();
    openForm(
        {editing ? QStringLiteral("Edit Campus Notice") : QStringLiteral("Publish Campus Notice"),
         editing ? QStringLiteral("Update Notice") : QStringLiteral("Publish Live"), 480},
        notice.value_or(JsonValue()),
        [](ErpForm& form) {
            // Made in the order of the update body; placed as the form shows them.
            auto* title = form.text("title", QStringLiteral("Notice Title *"));
            // Title and content are the two fields passed to requireFilled() below; audience and
            // category start with a value.
            auto* content = form.multiLine("content", QStringLiteral("Notice Content *"), {}, 4);
            auto* audience = form.choice("target_audience", QStringLiteral("Target Audience"),
                                         choicesOf(audiences()), QStringLiteral("All"));
            auto* category = form.choice("notice_type", QStringLiteral("Category"),
                                         choicesOf(categories()), QStringLiteral("General"));
            form.addRow(title);
            form.addPair(audience, category);
            form.addRow(content);
            form.requireFilled({title, content});
        },
        [&api, id](JsonBody body) {
            // An update sends the form's body whole. Both returns go through withoutAnswer()
            // because a lambda without a declared return type needs the same type from each.
            if (id)
                return withoutAnswer(api.updateNotice(*id, std::move(body)));
            // Creating takes four separate strings in the order content, type, audience, title.
            // All have the same type, so the compiler would not notice two of them swapped.
            return withoutAnswer(
                api.createNotice(bodyText(body, "content"), bodyText(body, "notice_type"),
                                 bodyText(body, "target_audience"), bodyText(body, "title")));
        },
        ErpResultText::fixed(editing ? QStringLiteral("Notice updated.")
                                     : QStringLiteral("Notice published live.")));
}

void NoticesPage::_togglePin(std::int64_t id) {
    ErpApiService& api = service();
    // Only the id is sent, not the state wanted. There is no question and no result text here,
    // unlike the delete.
    runQuietRowAction([&api, id] { return withoutAnswer(api.togglePinNotice(id)); });
}

// The notice is needed only for the title in the question; the request carries the id.
void NoticesPage::_deleteNotice(const JsonValue& notice, std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Notice"),
        QStringLiteral("Delete \"") + isolate(textOr(notice["title"])) + QStringLiteral("\"?"),
        [&api, id] { return withoutAnswer(api.deleteNotice(id)); },
        ErpResultText::fixed(QStringLiteral("Notice deleted.")));
}

} // namespace erp
