#pragma once

#include "kit/dialog/erp_overlay_dialog.h"
#include "models/json_value.h"
#include "shell/shell_nav_items.h"
#include "shell/shell_palette_people.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace erp {

class ErpApiService;

// What the palette resolves: the page's key, and for a person the record to open there.
struct ShellPaletteChoice {
    QString key;
    std::optional<JsonValue> record;
};

// Jump to a module by name, or to a student or staff member: a search field over the list of
// every page entry, filtered as the user types, with the people who match below the modules.
// The people are fetched once per opening. It resolves the chosen entry, or none when closed
// without a choice.
class ShellCommandPalette : public ErpResultDialog<std::optional<ShellPaletteChoice>> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellCommandPalette)

public:
    static constexpr int kMaxWidth = 520;
    static constexpr int kMaxHeight = 480;
    // People listed for one query; typing more narrows the rest down.
    static constexpr int kMaxPeople = 50;

    // Without a service the palette lists modules only.
    explicit ShellCommandPalette(QWidget* context, ErpApiService* service = nullptr);

    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    QLabel* peopleStatus() const { return status_; }
    // Keys of the module entries listed now, in order.
    QStringList shownKeys() const;
    // Names of the people listed now, in order.
    QStringList shownPeople() const;
    // Whether the people's lists have arrived (or failed).
    bool peopleLoaded() const { return peopleLoaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> loadPeople(ErpApiService& service);
    void filter(const QString& query);
    void choose(int row);

    std::vector<ShellNavItem> entries_;
    ShellPalettePeople people_;
    std::vector<int> found_;
    bool peopleLoaded_ = false;
    QLineEdit* search_;
    QListWidget* list_;
    QLabel* status_;
};

} // namespace erp
