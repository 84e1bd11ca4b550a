#pragma once

// The key -> page switch of the shell: every module page is built here from its route. Each
// page adds one case; the shell itself builds only the dashboard, which it feeds from its own
// state.

#include "shell/shell_page_table.h"

#include <QString>

#include <functional>

class QWidget;

namespace erp {

class ErpApiService;

struct ShellPageInputs {
    ErpApiService& service;
    // The shell's navigation, for pages that lead elsewhere (the attendance reports link).
    std::function<void(const QString& key)> navigate;
    // The sidebar label of the key, named by a page that is not built yet.
    QString entryLabel;
};

// A new page for `route` (never the dashboard, which the shell builds).
QWidget* buildShellPage(const ShellPageRoute& route, const ShellPageInputs& inputs);

} // namespace erp
