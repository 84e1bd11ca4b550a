// Every page of the shell against the demo service's seeded school, in the dark variant: a page
// opened in the light variant and switched looks exactly like the same page opened in the dark
// one, so no page keeps a colour of its own.

#include "await_task.h"
#include "devservice_client.h"
#include "devservice_process.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_spinner.h"
#include "look/erp_theme.h"
#include "main.h"
#include "memory_token_store.h"
#include "picture_difference.h"
#include "shell/erp_shell_screen.h"
#include "shell/shell_command_palette.h"
#include "shell/shell_nav_items.h"
#include "test_env.h"

#include <QApplication>
#include <QChildEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <memory>

using namespace erp;
using namespace erp::test;

namespace {

constexpr int kWaitMs = 20000;

// The client's requests still waiting for their answers: every reply a network manager makes is
// seen as it becomes the manager's child, and waits until it has finished.
class RequestsInFlight : public QObject {
public:
    RequestsInFlight() { QCoreApplication::instance()->installEventFilter(this); }

    bool any() {
        replies_.removeIf([](const QPointer<QObject>& reply) { return reply.isNull(); });
        return std::any_of(replies_.cbegin(), replies_.cend(), [](const QPointer<QObject>& child) {
            const auto* reply = qobject_cast<const QNetworkReply*>(child.data());
            return reply && !reply->isFinished();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The child is still being made here, so whether it is a reply is asked later.
        if (event->type() == QEvent::ChildAdded && qobject_cast<QNetworkAccessManager*>(watched))
            replies_.append(static_cast<QChildEvent*>(event)->child());
        return false;
    }

private:
    QList<QPointer<QObject>> replies_;
};

// While a request waits, pool work runs or a spinner turns: every load shows a spinner until its
// answer is shown, and the decoding of a long answer and the search for a table's longest rows
// run on the pool.
bool busy(QWidget* window, RequestsInFlight& requests) {
    const QList<ErpSpinner*> spinners = window->findChildren<ErpSpinner*>();
    return requests.any() || QThreadPool::globalInstance()->activeThreadCount() > 0 ||
           std::any_of(spinners.cbegin(), spinners.cend(),
                       [](const ErpSpinner* spinner) { return spinner->isVisible(); });
}

// The window once nothing on it changes any more: its requests answered and shown, its pool
// work handed back, and what that queued (layouts, single-shot timers) run.
QImage settled(QWidget* window, RequestsInFlight& requests) {
    QImage last;
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        // One turn of the event loop: what is queued runs before the next look.
        QTest::qWait(0);
        if (!QTest::qWaitFor([&] { return !busy(window, requests); },
                             int(deadline.remainingTime())))
            break;
        QImage now = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

} // namespace

class DevserviceThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        initializeApplication();
        QApplication::setCursorFlashTime(0);
        QVERIFY2(devservice_.startError().isEmpty(), qPrintable(devservice_.startError()));
        service_ = clientFor(devservice_, std::make_shared<MemoryTokenStore>(), folder_.path());
        test::await(service_->login(devservice_.adminEmail(), devservice_.adminPassword(), false));
        QVERIFY(service_->token().has_value());
        shell_ = std::make_unique<ErpShellScreen>(*service_, [] {});
        shell_->resize(1366, 820);
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!shell_->dashboardLoading(), kWaitMs);
    }
    void cleanupTestCase() {
        shell_.reset();
        ErpTheme::setVariant(ErpThemeVariant::Light);
    }

    void everyPageFollowsASwitch_data();
    void everyPageFollowsASwitch();

private:
    // Through the command palette, as a person at the keyboard goes there.
    void open(const QString& key) {
        const QString label = entryLabel(key);
        // Some pages open their form on arrival; a person closes it before going elsewhere.
        while (ErpOverlayDialog* shown = ErpOverlayDialog::openDialog(shell_.get())) {
            const QPointer<ErpOverlayDialog> dialog(shown);
            dialog->dismiss();
            // It goes once control returns to the event loop.
            QTRY_VERIFY(!dialog);
        }
        QTest::keyClick(shell_.get(), Qt::Key_K, Qt::ControlModifier);
        // Each opening makes a palette of its own.
        const auto openPalette = [this]() -> ShellCommandPalette* {
            for (ShellCommandPalette* palette : shell_->findChildren<ShellCommandPalette*>()) {
                if (palette->isOpen())
                    return palette;
            }
            return nullptr;
        };
        QTRY_VERIFY(openPalette());
        ShellCommandPalette* palette = openPalette();
        palette->searchField()->clear();
        QTest::keyClicks(palette->searchField(), label);
        // Down leaves the field for the entries; Enter on the one of that label opens it.
        QTest::keyClick(palette->searchField(), Qt::Key_Down);
        QListWidget* entries = palette->list();
        QTRY_VERIFY(entries->hasFocus());
        for (int row = 0; row < entries->count(); ++row) {
            if (entries->item(row)->text() == label) {
                entries->setCurrentRow(row);
                break;
            }
        }
        QCOMPARE(entries->currentItem()->text(), label);
        QTest::keyClick(entries, Qt::Key_Return);
        QTRY_VERIFY(!palette->isOpen());
        // The shell goes there once the palette's answer has come back to it.
        QTRY_COMPARE(shell_->activeKey(), key);
    }

    // Made first, so that it sees every request.
    RequestsInFlight requests_;
    DevServiceProcess devservice_;
    QTemporaryDir folder_;
    std::unique_ptr<ErpApiService> service_;
    std::unique_ptr<ErpShellScreen> shell_;
};

void DevserviceThemeTest::everyPageFollowsASwitch_data() {
    QTest::addColumn<QString>("key");
    for (const ShellNavItem& entry : paletteEntries())
        QTest::addRow("%s", qPrintable(entry.key)) << entry.key;
}

void DevserviceThemeTest::everyPageFollowsASwitch() {
    QFETCH(QString, key);
    // Both top-level entries: going there opens no group of the sidebar.
    const QString away = key == QStringLiteral("dashboard") ? QStringLiteral("sessions")
                                                            : QStringLiteral("dashboard");
    // Both times from the same place, so the sidebar scrolls the same way.
    ErpTheme::setVariant(ErpThemeVariant::Light);
    open(away);
    settled(shell_.get(), requests_);
    open(key);
    settled(shell_.get(), requests_);
    ErpTheme::setVariant(ErpThemeVariant::Dark);
    const QImage switched = settled(shell_.get(), requests_);

    // The same page made afresh while the dark variant is shown.
    open(away);
    settled(shell_.get(), requests_);
    open(key);
    const QImage built = settled(shell_.get(), requests_);
    const QString differs = pictureDifference(built, switched);
    if (!differs.isEmpty()) {
        built.save(QDir::tempPath() + QStringLiteral("/theme-%1-built.png").arg(key));
        switched.save(QDir::tempPath() + QStringLiteral("/theme-%1-switched.png").arg(key));
    }
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    saveScreenshot(shell_.get(), QStringLiteral("devservice_dark_%1").arg(key));
}

QTEST_MAIN(DevserviceThemeTest)
#include "tst_devservice_theme.moc"
