#pragma once

// SettingsCrudPage: the signed-in school's profile as an editable form, loaded on the module
// page cycle and saved back with its own action. No table and no dialogs.

#include "kit/page/module_page.h"

#include <utility>
#include <vector>

class QPushButton;

namespace erp {

class ErpForm;
class ErpTextField;

class SettingsCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsCrudPage)

public:
    explicit SettingsCrudPage(ErpApiService& service, QWidget* parent = nullptr);

    QPushButton* saveButton() const { return save_; }
    bool saving() const { return saving_; }

protected:
    QCoro::Task<JsonValue> fetchData() override;
    void dataShown(const JsonValue& data) override;
    void cycleRendered() override;

private:
    void showProfile(const JsonValue& data);
    QCoro::Task<> _save();

    ErpForm* form_;
    std::vector<std::pair<const char*, ErpTextField*>> fields_;
    QPushButton* save_ = nullptr;
    bool saving_ = false;
    // Saving is offered only over a profile that was shown: never over the empty fields of a
    // page whose first load failed.
    bool loaded_ = false;
};

} // namespace erp
