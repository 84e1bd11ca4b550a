/*
 * Drives a register dialog the way a user would, over a real host window and a fake service, and
 * records how it closes. A test opens the dialog through a factory, waits for its load, acts
 * through the harness, then reads the requests sent or the stored outcome. That outcome arrives
 * through a coroutine writing to shared storage, so tests poll for it. The free functions turn
 * JSON into values that are easy to compare.
 */
#pragma once

// The attendance register dialogs against the fake service: a window to open them over, the
// classes they are given, and the outcome they close with.
//
//   RegisterHarness<StudentAttendanceRegisterModal> harness;
//   harness.backend.fake.on("GET", "/school/attendance/register", FakeResponse::json(200, ...));
//   harness.open([&](QWidget* host, ErpApiService& api) {
//       return new StudentAttendanceRegisterModal(host, api, classes, "Class 5", {}, day);
//   });
//   harness.waitLoaded();
//   harness.result();        // once closed: its text, or none

#include "gui_fixture.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_toast.h"
#include "pages/attendance/attendance_register_frame.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_roster_view.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The parse result is dereferenced unchecked, so the text must be valid JSON.
inline erp::JsonList jsonList(const char* text) {
    return erp::objectElementsOf(*erp::JsonValue::parse(text));
}

namespace detail {
// Both parameters are taken by value because the coroutine outlives the call that starts it: its
// frame holds them until the dialog closes, and the shared pointer keeps the slot alive even if
// the harness has gone.
inline QCoro::Task<> keep(erp::ErpOutcome<std::optional<QString>> outcome,
                          std::shared_ptr<std::optional<std::optional<QString>>> into) {
    *into = co_await outcome;
}
} // namespace detail

template <typename Modal> struct RegisterHarness {
    // Declared before host so that it is destroyed after it: dialogs parented to the host may
    // still hold a reference to the service.
    ServiceFixture backend;
    QWidget host;
    // Turns null once the dialog is deleted, which closeAsking waits for.
    QPointer<Modal> modal;
    // The outer optional is empty until the dialog closes; the inner one is empty when it closed
    // without a text.
    std::shared_ptr<std::optional<std::optional<QString>>> closed =
        std::make_shared<std::optional<std::optional<QString>>>();

    explicit RegisterHarness(QSize size = {1366, 820},
                             std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : backend(timeout) {
        host.resize(size);
        host.show();
        host.activateWindow();
        // Key clicks go to the focused widget, which needs an active window, so the run aborts
        // here rather than failing later in confusing ways.
        if (!QTest::qWaitForWindowActive(&host))
            qFatal("register host not active");
    }
    ~RegisterHarness() {
        // Dialogs can be stacked, such as a question over the register, so this dismisses them
        // until none is open, while host and backend still exist.
        while (erp::ErpOverlayDialog* open = erp::ErpOverlayDialog::openDialog(&host))
            open->dismiss();
        settle();
    }
    RegisterHarness(const RegisterHarness&) = delete;
    RegisterHarness& operator=(const RegisterHarness&) = delete;

    // Use one harness per dialog: closed is not reset, so a second open would still show the first
    // outcome.
    void open(const std::function<Modal*(QWidget*, erp::ErpApiService&)>& make) {
        modal = make(&host, *backend.service);
        modal->open();
        detail::keep(modal->result(), closed);
    }
    // Waits until no load runs.
    void waitLoaded() const { QTRY_VERIFY_WITH_TIMEOUT(modal && !modal->loading(), 10000); }
    erp::AttendanceRosterModel* model() const { return modal->model(); }
    erp::AttendanceRosterView* view() const { return modal->rosterView(); }
    QString toast() {
        erp::ErpToast* toast = erp::ErpToast::current(&host);
        return toast && toast->isVisible() ? toast->text() : QString();
    }
    QWidget* shownArea() const {
        return modal->template findChild<QStackedWidget*>(QStringLiteral("rosterArea"))
            ->currentWidget();
    }
    QList<erp::test::FakeRequest> sent(QByteArrayView method, const QString& path) const {
        return backend.requests(method, path);
    }
    // Gives a null JSON value when no such request was sent. The ordered type keeps the keys in
    // the order of the body, which recordKeys depends on.
    nlohmann::ordered_json lastBody(QByteArrayView method, const QString& path) const {
        const auto requests = sent(method, path);
        if (requests.isEmpty())
            return {};
        return nlohmann::ordered_json::parse(requests.last().body.toStdString());
    }
    void clickSave() const { QTest::mouseClick(modal->saveButton(), Qt::LeftButton); }
    // Asks the register to close: "escape", "icon" (the band's ×) or "button" ("Close").
    void askToClose(const QString& how) const {
        if (how == u"escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(modal->template findChild<QPushButton*>(
                                  how == u"icon" ? QStringLiteral("registerCloseIcon")
                                                 : QStringLiteral("registerCloseButton")),
                              Qt::LeftButton);
    }
    // Closes the register `how`. With `changed` the question comes first, opened on "Cancel":
    // Enter keeps the register with `still` true, then "Discard" closes it.
    void closeAsking(const QString& how, bool changed, const std::function<bool()>& still) {
        // A failed check returns from this function only, so the calling test carries on after it.
        askToClose(how);
        if (changed) {
            QTRY_VERIFY(erp::ErpOverlayDialog::openDialog(&host) != modal);
            erp::ErpOverlayDialog* question = erp::ErpOverlayDialog::openDialog(&host);
            QCOMPARE(
                question->template findChild<QLabel*>(QStringLiteral("confirmMessage"))->text(),
                QStringLiteral("Discard unsaved changes?"));
            QCOMPARE(QApplication::focusWidget(),
                     question->template findChild<QPushButton*>(QStringLiteral("dialogCancel")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // With the question gone the register is the open dialog again, and closed must still
            // be empty.
            QTRY_COMPARE(erp::ErpOverlayDialog::openDialog(&host), modal.data());
            QVERIFY(!closed->has_value());
            QVERIFY(still());
            askToClose(how);
            QTRY_VERIFY(erp::ErpOverlayDialog::openDialog(&host) != modal);
            QTest::mouseClick(erp::ErpOverlayDialog::openDialog(&host)->primaryButton(),
                              Qt::LeftButton);
        }
        QTRY_VERIFY(closed->has_value());
        // The first dereference reaches the shared slot, the second the outcome inside it, which
        // must hold no text.
        QCOMPARE(**closed, std::optional<QString>());
        // Deletion can come later than the outcome, hence a wait rather than a plain check.
        QTRY_VERIFY(!modal);
    }
    // A toggle's accessible name.
    QString toggleName(int shownRow, int status) const {
        return model()
            ->index(shownRow, model()->toggleColumn(status))
            .data(Qt::AccessibleTextRole)
            .toString();
    }
};

// Anything but a string, such as null or the number 5, gives an empty QString instead of throwing.
inline QString jsonText(const nlohmann::ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The keys of each record of a sent list, in order.
inline QStringList recordKeys(const nlohmann::ordered_json& record) {
    QStringList keys;
    // For {"b":1,"a":2} this yields b, then a; the unordered json type would sort them.
    for (const auto& item : record.items())
        keys.append(QString::fromStdString(item.key()));
    return keys;
}
