#pragma once

// A page shown on its own over a client signed in to the demo service, driven through its own
// widgets: its table's cells, its row actions, its dialogs.
//
//   LivePage students(new StudentsPage(*service));
//   students.clickAction(students.rowWith(0, QStringLiteral("ADM-7")), 7, 1);
//   students.confirm();

#include "gui_fixture.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/table/erp_data_table.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace erp::test {

inline constexpr int kLiveWaitMs = 20000;

template <typename Page> struct LivePage {
    std::unique_ptr<Page> page;

    // Shows the page at 1366 x 820 and waits for its first load.
    explicit LivePage(Page* made)
        : page(made) {
        page->resize(1366, 820);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            qFatal("page window not exposed");
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            qFatal("page window not active");
        waitIdle();
    }
    ~LivePage() {
        while (ErpOverlayDialog* open = dialog())
            open->dismiss();
        settle();
    }
    LivePage(const LivePage&) = delete;
    LivePage& operator=(const LivePage&) = delete;

    // Until no load runs, nor a dialog's flow where the page has one.
    bool waitIdle() const {
        return QTest::qWaitFor(
            [this] {
                if constexpr (requires(const Page& p) { p.dialogFlowRunning(); })
                    return !page->busy() && !page->dialogFlowRunning();
                else
                    return !page->busy();
            },
            kLiveWaitMs);
    }
    // The offscreen platform hands activation to any new window (a tooltip, a drop-down).
    void keepActive() const {
        if (page->isActiveWindow())
            return;
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("page window not active again");
    }
    void reload() const {
        QMetaObject::invokeMethod(page.get(), [this] { page->load(); });
        settle();
    }

    ErpOverlayDialog* dialog() const { return ErpOverlayDialog::openDialog(page.get()); }
    bool waitDialog() const {
        const bool open = QTest::qWaitFor([this] { return dialog() != nullptr; }, kLiveWaitMs);
        keepActive();
        return open;
    }
    // Opens the form of the header button named `button`.
    bool openForm(const char* button) const {
        QTest::mouseClick(page->template findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
        return QTest::qWaitFor([this] { return qobject_cast<ErpFormDialog*>(dialog()); },
                               kLiveWaitMs);
    }
    template <typename Editor = QLineEdit> Editor* field(const QString& name) const {
        for (Editor* editor : dialog()->template findChildren<Editor*>()) {
            if (editor->accessibleName() == name)
                return editor;
        }
        return nullptr;
    }
    void submit() const { QTest::mouseClick(dialog()->primaryButton(), Qt::LeftButton); }
    void confirm() const {
        if (waitDialog())
            submit();
    }
    QString flash() const { return page->flashMessage().value_or(QString()); }

    static QString cellOf(ErpDataTable* table, int row, int column) {
        return table->view()->model()->index(row, column).data().toString();
    }
    // The first row of `table` whose cell in `column` is `text` (or, `partly`, contains it),
    // or -1.
    static int rowWith(ErpDataTable* table, int column, const QString& text, bool partly = false) {
        for (int row = 0; row < table->view()->model()->rowCount(); ++row) {
            const QString cell = cellOf(table, row, column);
            if (partly ? cell.contains(text) : cell == text)
                return row;
        }
        return -1;
    }
    int rows() const { return page->table()->view()->model()->rowCount(); }
    QString cell(int row, int column) const { return cellOf(page->table(), row, column); }
    int rowWith(int column, const QString& text) const {
        return rowWith(page->table(), column, text);
    }
    int rowContaining(int column, const QString& text) const {
        return rowWith(page->table(), column, text, true);
    }

    // Clicks action `action` of the row's action cell in `column`.
    void clickAction(ErpDataTable* table, int row, int column, int action) const {
        table->view()->scrollTo(table->view()->model()->index(row, column));
        QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {},
                          table->actionRect(row, column, action).center());
        settle();
        keepActive();
    }
    void clickAction(int row, int column, int action) const {
        clickAction(page->table(), row, column, action);
    }
};

} // namespace erp::test
