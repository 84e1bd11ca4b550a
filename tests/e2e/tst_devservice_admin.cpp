// The administration pages against the real demo service, driven through their own widgets: a
// deleted student found in the recycle bin and restored, a generated backup deleted again, and
// a changed profile still there after "Reload".
#include "devservice_client.h"
#include "gui_fixture.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/table/erp_data_table.h"
#include "live_page.h"
#include "pages/admin/backup_bin_crud_page.h"
#include "pages/admin/settings_crud_page.h"
#include "pages/people/students_page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace erp;
using namespace erp::test;

namespace {

// An upper limit in milliseconds, not a pause: the QTRY macros poll and go on as soon as their
// condition holds, so a quick service does not make the tests slow.
constexpr int kWaitMs = 20000;

// Finds the field by its accessible name and returns the first match, or null when there is none,
// so the caller must check. The page owns the field; the pointer is good only while the page
// lives.
QLineEdit* settingsField(QWidget* page, const QString& name) {
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

} // namespace

// The tests share one service process and one signed-in client, and what one test changes stays
// for the next. That is why they count from what they find and put back what they alter.
class DevserviceAdminTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServiceProcess> devservice_;
    QTemporaryDir folder_;
    std::unique_ptr<ErpApiService> service_;

private slots:
    // Each QVERIFY2 returns from the slot when it fails, so a process that did not start is
    // reported with its own error text and no sign-in is tried against it.
    void initTestCase() {
        initializeApplication();
        devservice_ = std::make_unique<DevServiceProcess>();
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
        service_ = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder_.path());
        await(service_->login(devservice_->adminLoginId(), devservice_->adminPassword(), false));
    }
    // The client goes first, because it talks to the process that the second line ends.
    void cleanupTestCase() {
        service_.reset();
        devservice_.reset();
    }

    void deletedStudentIsRestoredFromTheBin() {
        JsonBody body = JsonBody::object();
        body["admission_number"] = "ADM-E2E-7";
        body["first_name"] = "Farah";
        body["last_name"] = "Haddad";
        body["class_name"] = "Class 3";
        body["section"] = "A";
        body["status"] = "active";
        await(service_->createStudent(body));

        LivePage students(new StudentsPage(*service_));
        students.page->searchField()->setText(QStringLiteral("ADM-E2E-7"));
        // Setting the text from code does not emit returnPressed; the key press submits the search
        // as a user would.
        QTest::keyClick(students.page->searchField(), Qt::Key_Return);
        settle();
        QVERIFY(students.waitIdle());
        // Exactly one hit, so row 0 in the following lines is surely the new student.
        QCOMPARE(students.page->table()->view()->model()->rowCount(), 1);
        QCOMPARE(students.cell(0, 1), QStringLiteral("Farah Haddad"));
        students.clickAction(0, 7, 1);
        students.confirm();
        // The search is still in force, so the list falls from one row to none once the deletion
        // is confirmed and the page has fetched again.
        QTRY_COMPARE_WITH_TIMEOUT(students.page->table()->view()->model()->rowCount(), 0, kWaitMs);
        QVERIFY(students.waitIdle());
        QVERIFY(students.page->flashMessage().has_value());

        // The same page class serves two lists: true gives the recycle bin here, false the backups
        // in the next test.
        LivePage bin(new BackupBinCrudPage(*service_, true));
        const int binRow = bin.rowContaining(0, QStringLiteral("Farah Haddad"));
        QVERIFY2(binRow >= 0, "the deleted student is in the recycle bin");
        QCOMPARE(bin.cell(binRow, 1).toLower(), QStringLiteral("students"));
        bin.clickAction(binRow, 3, 0);
        QTRY_VERIFY_WITH_TIMEOUT(bin.page->flashMessage().has_value(), kWaitMs);
        QVERIFY(bin.waitIdle());
        QCOMPARE(bin.page->flashMessage(), std::optional(QStringLiteral("Record restored.")));
        QCOMPARE(bin.rowContaining(0, QStringLiteral("Farah Haddad")), -1);

        // This is the page opened at the start, with its search text still in the field, so the
        // restored record must come back as the single row.
        students.reload();
        QVERIFY(students.waitIdle());
        QCOMPARE(students.page->table()->view()->model()->rowCount(), 1);
        QCOMPARE(students.cell(0, 0), QStringLiteral("ADM-E2E-7"));
    }

    void generatedBackupIsListedAndDeleted() {
        LivePage backups(new BackupBinCrudPage(*service_, false));
        // The count is taken first because the test looks for one row more, not for a fixed
        // number.
        const int before = backups.page->table()->view()->model()->rowCount();
        backups.page->findChild<QPushButton*>(QStringLiteral("generateBackupButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(backups.page->table()->view()->model()->rowCount(), before + 1,
                                  kWaitMs);
        QVERIFY(backups.waitIdle());
        QCOMPARE(backups.page->flashMessage(),
                 std::optional(QStringLiteral("Database backup generated successfully.")));
        // A later match overwrites an earlier one, so the lowest matching row is kept; -1 remains
        // when no name looks like a backup.
        int newest = -1;
        for (int row = 0; row < before + 1; ++row) {
            if (backups.cell(row, 0).endsWith(QStringLiteral(".sql")) ||
                backups.cell(row, 0).contains(QStringLiteral("backup"), Qt::CaseInsensitive))
                newest = row;
        }
        QVERIFY2(newest >= 0, "the new archive is listed by name");
        // The name is kept because row numbers shift once a row is gone; the deletion is then
        // checked by name.
        const QString name = backups.cell(newest, 0);
        backups.clickAction(newest, 3, 0);
        backups.confirm();
        QTRY_COMPARE_WITH_TIMEOUT(backups.rowContaining(0, name), -1, kWaitMs);
        QVERIFY(backups.waitIdle());
        QCOMPARE(backups.page->flashMessage(), std::optional(QStringLiteral("Backup deleted.")));
    }

    void savedCityIsThereAfterReload() {
        LivePage settings(new SettingsCrudPage(*service_));
        QLineEdit* city = settingsField(settings.page.get(), QStringLiteral("City"));
        QVERIFY(city);
        const QString original = city->text();
        QVERIFY(!original.isEmpty());
        QVERIFY(settings.page->saveButton()->isEnabled());
        // The blanks around the name are deliberate: after the reload the field must hold "Mysuru"
        // without them.
        city->setText(QStringLiteral("  Mysuru  "));
        settings.page->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!settings.page->saving(), kWaitMs);
        QVERIFY(settings.page->flashMessage().has_value());

        settings.reload();
        QVERIFY(settings.waitIdle());
        // The field found at the start is read again, so a reload has to refill the page's
        // widgets, not replace them.
        QCOMPARE(city->text(), QStringLiteral("Mysuru"));

        // Puts the first city back, so that the service keeps its starting data.
        city->setText(original);
        settings.page->saveButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!settings.page->saving(), kWaitMs);
    }
};

QTEST_MAIN(DevserviceAdminTest)
#include "tst_devservice_admin.moc"
