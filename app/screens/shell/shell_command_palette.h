#pragma once

#include "screens/shell/shell_nav_items.h"
#include "theme/erp_overlay_dialog.h"

#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;

namespace erp {

// Jump to a module by name: a search field over the list of every page entry, filtered as
// the user types. It resolves the chosen entry's key, or none when closed without a choice.
class ShellCommandPalette : public ErpResultDialog<std::optional<QString>> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellCommandPalette)

public:
    static constexpr int kMaxWidth = 520;
    static constexpr int kMaxHeight = 480;

    explicit ShellCommandPalette(QWidget* context);

    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    // Keys of the entries listed now, in order.
    QStringList shownKeys() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(const QString& query);

    std::vector<ShellNavItem> entries_;
    QLineEdit* search_;
    QListWidget* list_;
};

} // namespace erp
