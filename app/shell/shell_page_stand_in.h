#pragma once

#include "shell/shell_page_table.h"

#include <QWidget>

namespace erp {

// Shown for a page that is not part of this build yet: it names the page and the sidebar
// entry that asked for it, and does nothing else. It lives under the page's real identity, so
// moving between entries keeps or replaces it exactly as the real page would be.
class ShellPageStandIn : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellPageStandIn)

public:
    ShellPageStandIn(const ShellPageRoute& route, const QString& entryLabel,
                     QWidget* parent = nullptr);
};

} // namespace erp
