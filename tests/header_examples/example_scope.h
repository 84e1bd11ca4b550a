#pragma once

// Where the usage examples at the top of the headers of app/base are compiled (see this folder's
// CMakeLists.txt). As in Markdown, an example's code is indented by three spaces ("//   ") after
// an empty comment line, and is written as a page's own code:
//
// - A block that opens with `class` or `struct` is declared as it stands, in namespace erp.
// - Any other block is the body of a coroutine member of a class derived from ExampleScope, a
//   module page: `this` is the page, and `service()`, `load()` and `render()` are its own. The
//   page's state and steps an example takes as given are the members below; the values it has
//   at hand (which its lambdas may capture) are the locals of example_locals.inc.
//
// An example may name a value only to show what it holds, so unused locals do not warn there.
// A name that an example needs and no header gives goes here or there, with the type it has in
// the pages.

#include "kit/async/erp_attempt.h"
#include "kit/async/erp_load_guard.h"
#include "kit/form/erp_form.h"
#include "kit/page/module_page.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/json_value.h"
#include "services/api_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

namespace erp {

// A page's own figure strip, filled from the page's answer.
class FeeFigures : public QWidget {
public:
    void show(const JsonValue& data);
};

// A page's own cell for a row's status.
ErpCell statusCell(const JsonValue& row);

class ExampleScope : public ErpModulePage {
protected:
    // Never made: the examples are compiled, not run.
    explicit ExampleScope(ErpApiService& service);

    // The page's state.
    ErpLoadGuard guard_;
    std::optional<QString> flash_;
    QDate selected_;

    // The page's steps.
    QCoro::Task<> _save();
    void _load();
    void _openStudentForm();
    void showMessage(const QString& text);
    void showError(const QString& text);
    void measure(int row);
    void edit(const JsonValue& row);
    ErpCell actionsOf(const JsonValue& row);
};

} // namespace erp
