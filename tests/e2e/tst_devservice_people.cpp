// Through the real pages against the real demo service: an administrator adds a staff member who
// then signs in with the initial password, approves a pending leave, and issues a transfer
// certificate from the prefilled dialog.
#include "days_around.h"
#include "devservice_client.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/table/erp_data_table.h"
#include "main.h"
#include "pages/people/certificates_crud_page.h"
#include "pages/people/leaves_crud_page.h"
#include "pages/people/staff_crud_page.h"
#include "test_env.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace erp;
using namespace erp::test;

namespace {

// Used for waits on the service. A plain QTRY_VERIFY keeps Qt's default of five seconds.
constexpr int kWaitMs = 20000;

// Goes through the view's model, so rows are counted in the order the view shows them. An invalid
// index gives an empty string.
QString cellOf(ErpModulePage* page, int row, int column) {
    return page->table()->view()->model()->index(row, column).data().toString();
}

// The first row whose cell in `column` reads `text`, or -1.
int rowWith(ErpModulePage* page, int column, const QString& text) {
    // The match is exact and minds case: "pending" would not find "Pending".
    for (int row = 0; row < page->table()->rowCount(); ++row) {
        if (cellOf(page, row, column) == text)
            return row;
    }
    return -1;
}

// Fields are found by accessible name, so a renamed field in the form needs the same change in
// these tests.
QLineEdit* fieldOf(ErpOverlayDialog* dialog, const QString& name) {
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

// Clicks one action inside a cell; `action` counts from zero in the order the cell lists them. The
// row is scrolled into view before the rectangle is asked for, because scrolling moves it, and the
// click goes to the viewport, where item views take their mouse events.
void clickAction(ErpModulePage* page, int row, int column, int action) {
    ErpDataTable* table = page->table();
    table->view()->scrollTo(table->view()->model()->index(row, column));
    QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {},
                      table->actionRect(row, column, action).center());
}

} // namespace

// One process and one administrator session serve all the tests, while each test builds its own
// page on the stack, so the page is gone before the client is released.
class DevservicePeopleTest : public QObject {
    Q_OBJECT

private slots:
    // The start check comes before the client is made, because the sign-in needs a running
    // service.
    void initTestCase() {
        initializeApplication();
        devservice_ = std::make_unique<DevServiceProcess>();
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
        service_ = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder_.path());
        await(service_->login(devservice_->adminEmail(), devservice_->adminPassword(), false));
    }
    void cleanupTestCase() {
        service_.reset();
        devservice_.reset();
    }

    void addedStaffSignInWithTheInitialPassword() {
        StaffCrudPage page(*service_, false);
        page.resize(1116, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The load has to finish before its error is read; until then an empty error would prove
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kWaitMs);
        QVERIFY2(!page.loadError(), qPrintable(page.loadError().value_or(QString())));
        const int before = page.table()->rowCount();
        QVERIFY(before > 0);

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("addStaffButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(ErpOverlayDialog::openDialog(&page));
        ErpOverlayDialog* form = ErpOverlayDialog::openDialog(&page);
        fieldOf(form, QStringLiteral("Full Name"))->setText(QStringLiteral("Nisha Rao"));
        fieldOf(form, QStringLiteral("Email Address"))
            ->setText(QStringLiteral("nisha.rao@brookfield.example"));
        QTest::mouseClick(form->primaryButton(), Qt::LeftButton);
        // The message is an optional, so the test waits for it to hold a value before reading it
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(page.flashMessage().has_value(), kWaitMs);
        QCOMPARE(*page.flashMessage(), QStringLiteral("Staff member Nisha Rao added with a login "
                                                      "(nisha.rao@brookfield.example)."));
        // The message alone does not show that the table was reloaded, so idleness and the extra
        // row are awaited together.
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy() && page.table()->rowCount() == before + 1, kWaitMs);
        const int added = rowWith(&page, 0, QStringLiteral("Nisha Rao"));
        QVERIFY(added >= 0);
        // Only the name and the email were filled in, so the role, department and status seen here
        // come from what the form or the service puts in by itself.
        QCOMPARE(cellOf(&page, added, 3), QStringLiteral("teacher • Academics"));
        QCOMPARE(cellOf(&page, added, 4), QStringLiteral("Active"));

        // The new member signs in through a second client with its own token store and folder,
        // which leaves the administrator's session in service_ alone.
        QTemporaryDir otherFolder;
        auto member =
            clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), otherFolder.path());
        const AuthSession session = await(member->login(
            QStringLiteral("nisha.rao@brookfield.example"), defaultStaffPassword(), false));
        QCOMPARE(session.user.name, QStringLiteral("Nisha Rao"));
    }

    void approveAPendingLeave() {
        LeavesCrudPage page(*service_, QStringLiteral("all"));
        page.resize(1116, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kWaitMs);
        QVERIFY2(!page.loadError(), qPrintable(page.loadError().value_or(QString())));
        // The seed's lower-case "pending" offers the decision too.
        int pending = -1;
        // Stops at the first pending row, since the condition also ends the loop once an index is
        // set.
        for (int row = 0; row < page.table()->rowCount() && pending < 0; ++row) {
            if (cellOf(&page, row, 5).compare(QStringLiteral("pending"), Qt::CaseInsensitive) == 0)
                pending = row;
        }
        QVERIFY(pending >= 0);
        // The applicant and the row count are kept to show afterwards that the same row changed in
        // place and was neither moved nor removed.
        const QString applicant = cellOf(&page, pending, 0);
        const qsizetype rows = page.table()->rowCount();
        // The cell's text lists its actions in index order, so index 0 in the click below is
        // "Approve Leave".
        QCOMPARE(cellOf(&page, pending, 6),
                 QStringLiteral("Approve Leave, Reject Leave, Delete Leave"));
        clickAction(&page, pending, 6, 0);
        // No message may be there yet while polling; value_or() turns that into an empty string,
        // which does not match.
        QTRY_COMPARE_WITH_TIMEOUT(page.flashMessage().value_or(QString()),
                                  QStringLiteral("Leave approved."), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kWaitMs);
        QCOMPARE(page.table()->rowCount(), rows);
        QCOMPARE(cellOf(&page, pending, 0), applicant);
        QCOMPARE(cellOf(&page, pending, 5), QStringLiteral("Approved"));
        // Once a leave is decided, only deletion is offered.
        QCOMPARE(cellOf(&page, pending, 6), QStringLiteral("Delete Leave"));
    }

    void issueATransferCertificate() {
        CertificatesCrudPage page(*service_, true);
        page.resize(1116, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Taken before the certificate is issued and paired with a second reading afterwards, so a
        // run that crosses midnight knows both days.
        const QDate opened = QDate::currentDate();
        // Issue mode: the dialog opens by itself, prefilled from the first student.
        QTRY_VERIFY_WITH_TIMEOUT(ErpOverlayDialog::openDialog(&page), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kWaitMs);
        // Counted while the dialog is still open, before anything is issued.
        const int before = page.table()->rowCount();
        // The list is fetched apart from the page, so the prefilled values are compared with the
        // service's own first student.
        const JsonList students = await(service_->fetchStudents());
        QVERIFY(!students.empty());
        ErpOverlayDialog* form = ErpOverlayDialog::openDialog(&page);
        const QString admission = students.front()["admission_number"].textForm();
        const QString name = students.front()["full_name"].textForm();
        QCOMPARE(fieldOf(form, QStringLiteral("Admission Number"))->text(), admission);
        QCOMPARE(fieldOf(form, QStringLiteral("Student Full Name"))->text(), name);
        // Nothing is typed: the prefilled form has to be complete enough to submit as it stands.
        QTest::mouseClick(form->primaryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page.flashMessage().has_value(), kWaitMs);
        QVERIFY2(page.flashMessage()->startsWith(QStringLiteral("Transfer certificate TC-")),
                 qPrintable(*page.flashMessage()));
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy() && page.table()->rowCount() == before + 1, kWaitMs);
        // Found by admission number in column 2; the certificate number, name, date and reason are
        // then checked in that same row.
        const int issued = rowWith(&page, 2, admission);
        QVERIFY(issued >= 0);
        QVERIFY(cellOf(&page, issued, 0).startsWith(QStringLiteral("TC-")));
        QCOMPARE(cellOf(&page, issued, 1), name);
        const test::DaysAround days{opened, QDate::currentDate()};
        QVERIFY(days.contains(QDate::fromString(cellOf(&page, issued, 4), Qt::ISODate)));
        QCOMPARE(cellOf(&page, issued, 5), QStringLiteral("Parent transfer / Higher studies"));
        saveScreenshot(&page, QStringLiteral("devservice_certificate_issued"));
    }

private:
    // Members are destroyed in reverse order, so even without cleanupTestCase() the client goes
    // first, then its folder, then the process.
    std::unique_ptr<DevServiceProcess> devservice_;
    QTemporaryDir folder_;
    std::unique_ptr<ErpApiService> service_;
};

// Builds main() around this class, so these tests run as a program of their own with their own
// service process.
QTEST_MAIN(DevservicePeopleTest)
#include "tst_devservice_people.moc"
