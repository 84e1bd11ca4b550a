/*
 * Fills a fixed form from the school's profile and sends the whole form back with one button.
 * showProfile writes the answer into the fields, and dataShown sets the flag that saving requires.
 * cycleRendered derives the button's text and enabled state from the flags, while _save runs
 * detached and reports its result as a flash message or as an error with a retry.
 */
#include "pages/admin/settings_crud_page.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/form/erp_form.h"
#include "kit/widgets/erp_buttons.h"
#include "models/erp_models.h"
#include "services/api_service.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace erp {

SettingsCrudPage::SettingsCrudPage(ErpApiService& service, QWidget* parent)
    : ErpModulePage(
          service,
          {QStringLiteral("School Settings & Campus Profile"),
           QStringLiteral(
               "Update institutional contact, principal, affiliation & UDISE details live"),
           {},
           QStringLiteral("Reload")},
          parent)
    , form_(new ErpForm) {
    setObjectName(QStringLiteral("settingsPage"));
    // Made in the order of the saved body, placed in the order of the form.
    const std::pair<const char*, QString> profile[] = {
        {"name", QStringLiteral("Institution Name")},
        {"email", QStringLiteral("Official Email")},
        {"phone", QStringLiteral("Official Phone")},
        {"address", QStringLiteral("Campus Street Address")},
        {"city", QStringLiteral("City")},
        {"state", QStringLiteral("State")},
        {"pincode", QStringLiteral("Pincode")},
        {"affiliation_number", QStringLiteral("Affiliation Number")},
        {"udise_code", QStringLiteral("UDISE Code")},
        {"principal_name", QStringLiteral("Principal Name")},
    };
    // The indexes used below are positions in the profile table: field(0) is the name, field(9)
    // the principal. A row inserted in the middle shifts the layout. The keys are string literals,
    // so the stored pointers outlive the local array.
    for (const auto& [key, label] : profile)
        fields_.emplace_back(key, form_->text(key, label));
    auto field = [this](int index) { return fields_[std::size_t(index)].second; };
    form_->addPair(field(0), field(9));
    form_->addPair(field(1), field(2));
    form_->addRow(field(3));
    form_->addTriple(field(4), field(5), field(6));
    form_->addPair(field(7), field(8));
    form_->setContentsMargins(24, 24, 24, 24);

    save_ = ErpButtons::teal(QStringLiteral("Save Settings"), QStringLiteral("save"));
    save_->setObjectName(QStringLiteral("saveSettingsButton"));
    connect(save_, &QPushButton::clicked, this, [this] { startDetached(_save()); });

    buildPage({save_});
    addWidgetSection({}, form_, [this](const JsonValue& data) { showProfile(data); });
    initState();
}

QCoro::Task<JsonValue> SettingsCrudPage::fetchData() {
    return service().fetchSettings();
}

void SettingsCrudPage::showProfile(const JsonValue& data) {
    // Both shapes fill the same field: {"school": {"city": "Delhi"}} and {"city": "Delhi"}.
    const JsonValue profile = data["school"].isObject() ? data["school"] : data;
    // Each field is overwritten, so a reload replaces edits that were not saved.
    for (const auto& [key, field] : fields_)
        field->lineEdit()->setText(textOr(profile[key]));
}

void SettingsCrudPage::dataShown(const JsonValue&) {
    // Not cleared again: after a later reload fails, the fields still hold a profile that was
    // shown and may be saved.
    loaded_ = true;
    cycleRendered();
}

void SettingsCrudPage::cycleRendered() {
    // The pointer is null until the constructor has made the button.
    if (!save_)
        return;
    save_->setText(saving_ ? QStringLiteral("Saving...") : QStringLiteral("Save Settings"));
    save_->setAccessibleName(save_->text());
    save_->setEnabled(loaded_ && !saving_ && !busy());
}

QCoro::Task<> SettingsCrudPage::_save() {
    // Repeats the button's own condition, because the retry below calls _save without passing
    // through the button.
    if (saving_ || !loaded_ || busy())
        co_return;
    saving_ = true;
    setFlashMessage(std::nullopt);
    setLoadError(std::nullopt);
    // Read before the await, since the page may be gone after it.
    const QString host = service().hostName();
    QPointer<SettingsCrudPage> self(this);
    const ErpAttempt<JsonValue> saved =
        co_await attempt(withoutAnswer(service().updateSettings(form_->body())));
    // Until this check passes, only values kept in the coroutine itself may be used, not members.
    if (!self)
        co_return;
    self->saving_ = false;
    if (saved)
        self->setFlashMessage(QStringLiteral("School settings updated live on ") + host +
                              QStringLiteral("."));
    else
        self->setLoadError(saved.error, saved.detail, [self] { startDetached(self->_save()); });
}

} // namespace erp
