// The academic pages against the real demo service, driven through their own widgets: a class
// added with its sections, a session activated, a notice published and pinned, and an
// examination scheduled.
#include "days_around.h"
#include "devservice_client.h"
#include "gui_fixture.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_toast.h"
#include "live_page.h"
#include "pages/academics/academics_page.h"
#include "pages/academics/examinations_crud_page.h"
#include "pages/notices/notices_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace erp;
using namespace erp::test;

namespace {

// An upper bound for results that come from the service; each wait ends as soon as its condition
// holds.
constexpr int kWaitMs = 20000;

} // namespace

// The tests share one service and one signed-in client, so what a test adds is still there for
// those after it. They therefore compare with counts taken beforehand or look rows up by name, and
// each opens pages of its own.
class DevserviceAcademicsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServiceProcess> devservice_;
    QTemporaryDir folder_;
    std::unique_ptr<ErpApiService> service_;

private slots:
    void initTestCase() {
        initializeApplication();
        devservice_ = std::make_unique<DevServiceProcess>();
        // Checked before the client is built, because address and login are usable only after a
        // clean start. Qt Test does not run the test functions when initTestCase fails.
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
        service_ = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder_.path());
        await(service_->login(devservice_->adminLoginId(), devservice_->adminPassword(), false));
    }
    void cleanupTestCase() {
        // The client goes first, while the service it talks to is still running.
        service_.reset();
        devservice_.reset();
    }

    // Feeds the form untidy input and checks the cleaned values in the table, then on a second
    // page.
    void classIsAddedWithItsSections() {
        LivePage classes(new AcademicsPage(*service_, QStringLiteral("classes")));
        const int before = classes.rows();
        QVERIFY(before > 0);
        QVERIFY(classes.openForm("addAcademicsButton"));
        classes.field(QStringLiteral("Class Name * (e.g. Class 10)"))
            ->setText(QStringLiteral(" Class 13 "));
        // Splitting at the commas gives "Rose", a blank, "Lily" and two more blanks; the blanks
        // must be dropped, leaving two trimmed names.
        classes.field(QStringLiteral("Sections (comma-separated, e.g. A, B, C)"))
            ->setText(QStringLiteral(" Rose, , Lily ,,"));
        // Four parts, one of them empty, so the row must count 3 subjects.
        classes.field<QPlainTextEdit>(QStringLiteral("Subjects (comma-separated)"))
            ->setPlainText(QStringLiteral("Physics, Chemistry,,Biology"));
        // Text that is not a number must not block the form; the row is expected to show 40 all
        // the same.
        classes.field(QStringLiteral("Capacity per Class"))->setText(QStringLiteral("forty"));
        classes.submit();
        QTRY_COMPARE_WITH_TIMEOUT(classes.rows(), before + 1, kWaitMs);
        // The new row can appear before the page has finished its work, so the message and cells
        // are read only once it is idle.
        QVERIFY(classes.waitIdle());
        // The doubled word is right: the message puts "Class" before the name, which itself is
        // "Class 13".
        QCOMPARE(classes.flash(), QStringLiteral("Class Class 13 created."));
        const int row = classes.rowWith(1, QStringLiteral("Class 13"));
        QVERIFY(row >= 0);
        QCOMPARE(classes.cell(row, 2), QStringLiteral("Rose, Lily"));
        QCOMPARE(classes.cell(row, 3), QStringLiteral("3 subjects"));
        QCOMPARE(classes.cell(row, 4), QStringLiteral("40"));

        // A new page loads its own data, which shows that the sections reached the service and not
        // just the first table. The class name is in column 0 here, in column 1 there.
        LivePage sections(new AcademicsPage(*service_, QStringLiteral("sections")));
        const int shown = sections.rowWith(0, QStringLiteral("Class 13"));
        QVERIFY(shown >= 0);
        QCOMPARE(sections.cell(shown, 1), QStringLiteral("Section Rose, Section Lily"));
    }

    void archivedSessionIsActivated() {
        LivePage sessions(new AcademicsPage(*service_, QStringLiteral("sessions")));
        int archived = -1;
        // There is no break, so the last archived row is the one used.
        for (int row = 0; row < sessions.rows(); ++row) {
            if (sessions.cell(row, 3) == u"Archived")
                archived = row;
        }
        QVERIFY2(archived >= 0, "the demo seeds a session that is not current");
        // Kept because the row number may no longer fit after the reload; the session is found
        // again by name.
        const QString name = sessions.cell(archived, 0);
        // Its ISO date-times show as days.
        QVERIFY2(!sessions.cell(archived, 1).contains(u'T'),
                 qPrintable(sessions.cell(archived, 1)));
        // Column 4 holds the row's actions. For an archived session the first one activates it;
        // once active, only editing and deleting remain.
        sessions.clickAction(archived, 4, 0);
        QTRY_VERIFY_WITH_TIMEOUT(sessions.page->flashMessage().has_value(), kWaitMs);
        QVERIFY(sessions.waitIdle());
        QVERIFY2(sessions.flash().contains(name), qPrintable(sessions.flash()));
        const int now = sessions.rowWith(0, name);
        QCOMPARE(sessions.cell(now, 3), QStringLiteral("Active ★"));
        QCOMPARE(sessions.cell(now, 4), QStringLiteral("Edit Session, Delete Session"));
        // Activating one session must also end the former active one, so exactly one row may carry
        // the star.
        int current = 0;
        for (int row = 0; row < sessions.rows(); ++row)
            current += sessions.cell(row, 3) == u"Active ★" ? 1 : 0;
        QCOMPARE(current, 1);
    }

    void noticeIsPublishedAndPinned() {
        // Taken before the notice is made and paired with the date afterwards, so that a run
        // across midnight still passes.
        const QDate before = QDate::currentDate();
        LivePage notices(new NoticesPage(*service_, false));
        // The seeded markup title shows as text.
        QVERIFY(notices.rowWith(0, QStringLiteral("<b>Results</b> of the unit tests")) >= 0);
        QVERIFY(notices.openForm("createNoticeButton"));
        const QString title = QStringLiteral("Science fair on Saturday");
        notices.field(QStringLiteral("Notice Title"))->setText(title);
        notices.field<QPlainTextEdit>(QStringLiteral("Notice Content"))
            ->setPlainText(QStringLiteral("Projects are set up in the hall by nine."));
        auto* audience = notices.template field<QComboBox>(QStringLiteral("Target Audience"));
        const int parents = audience->findText(QStringLiteral("Parents"));
        audience->setCurrentIndex(parents);
        // QComboBox emits activated only when a user picks an entry, not from setCurrentIndex, so
        // the signal is sent by hand to act like a real choice.
        emit audience->activated(parents);
        notices.submit();
        QTRY_VERIFY_WITH_TIMEOUT(notices.rowWith(0, title) >= 0, kWaitMs);
        QVERIFY(notices.waitIdle());
        QCOMPARE(notices.flash(), QStringLiteral("Notice published live."));
        int row = notices.rowWith(0, title);
        QCOMPARE(notices.cell(row, 1), QStringLiteral("General"));
        QCOMPARE(notices.cell(row, 2), QStringLiteral("Parents"));
        const test::DaysAround days{before, QDate::currentDate()};
        // A cell that is not an ISO date gives an invalid QDate here.
        QVERIFY(days.contains(QDate::fromString(notices.cell(row, 3), Qt::ISODate)));
        QCOMPARE(notices.cell(row, 5), QStringLiteral("Pin Notice, Edit Notice, Delete Notice"));

        notices.clickAction(row, 5, 0);
        // The row is looked up again at each poll, since pinning may move the notice. The first
        // action changing from "Pin Notice" to "Unpin Notice" is the sign that the pin took
        // effect.
        QTRY_VERIFY_WITH_TIMEOUT(
            notices.cell(notices.rowWith(0, title), 5).startsWith(u"Unpin Notice"), kWaitMs);
        QVERIFY(notices.waitIdle());
        // The same text as after publishing, so this line alone does not prove the pin; the wait
        // above does.
        QCOMPARE(notices.flash(), QStringLiteral("Notice published live."));
    }

    void examIsScheduled() {
        // The class name comes from the service, so the test does not depend on how the demo data
        // names its classes.
        const JsonValue academics = await(service_->fetchAcademics());
        const QString className = academics["classes"].at(0)["name"].textForm();
        QVERIFY(!className.isEmpty());

        const QDate before = QDate::currentDate();
        LivePage exams(new ExaminationsCrudPage(*service_, false));
        QVERIFY(exams.openForm("createExamButton"));
        const QString name = QStringLiteral("Science Olympiad");
        exams.field(QStringLiteral("Examination Name"))->setText(name);
        exams.field(QStringLiteral("Class (leave blank for All Classes)"))->setText(className);
        exams.field(QStringLiteral("Max Marks"))->setText(QStringLiteral("50"));
        // 60 of at most 50 marks is a contradiction, entered to provoke the refusal.
        exams.field(QStringLiteral("Passing Marks"))->setText(QStringLiteral("60"));
        // The service's check comes back over the dialog, which keeps what was typed.
        exams.submit();
        QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(exams.page.get()) != nullptr, kWaitMs);
        QCOMPARE(ErpToast::current(exams.page.get())->text(),
                 QStringLiteral("Error: The passing marks may not exceed the maximum marks."));
        // The dialog must stay open with its values, because the second attempt corrects one field
        // and submits the same form again.
        QVERIFY(exams.dialog() != nullptr);
        QCOMPARE(exams.field(QStringLiteral("Examination Name"))->text(), name);

        exams.field(QStringLiteral("Passing Marks"))->setText(QStringLiteral("20"));
        exams.submit();
        // Only the accepted attempt creates a row, so waiting for the name is enough to tell that
        // 20 of 50 was taken.
        QTRY_VERIFY_WITH_TIMEOUT(exams.rowWith(0, name) >= 0, kWaitMs);
        QVERIFY(exams.waitIdle());
        QCOMPARE(exams.flash(), QStringLiteral("Examination Science Olympiad created."));
        const int row = exams.rowWith(0, name);
        QCOMPARE(exams.cell(row, 1), className);
        const test::DaysAround days{before, QDate::currentDate()};
        const QDate start = QDate::fromString(exams.cell(row, 2), Qt::ISODate);
        QVERIFY(days.contains(start));
        // The test enters no dates: the start must default to today and the second date to a week
        // later, so a start on the 3rd gives the 10th.
        QCOMPARE(exams.cell(row, 3), start.addDays(7).toString(Qt::ISODate));
        QCOMPARE(exams.cell(row, 4), QStringLiteral("50"));
        QCOMPARE(exams.cell(row, 5), QStringLiteral("Scheduled"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included at the end.
QTEST_MAIN(DevserviceAcademicsTest)
#include "tst_devservice_academics.moc"
