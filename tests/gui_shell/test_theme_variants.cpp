// The light and dark variants of the theme: every role has both values, text stays readable on
// its background in both, and a screen switched while it is shown looks exactly like the same
// screen built in the variant it was switched to.

#include "../gui_pages/attendance_harness.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_date_field.h"
#include "look/erp_theme.h"
#include "main.h"
#include "page_harness.h"
#include "pages/attendance/student_attendance_register_modal.h"
#include "pages/money/fee_receipt.h"
#include "pages/people/students_page.h"
#include "picture_difference.h"
#include "shell/erp_shell_screen.h"
#include "shell/shell_command_palette.h"
#include "shell_fixture.h"
#include "sign_in/login_screen.h"
#include "test_env.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

using namespace erp;
using erp::test::FakeResponse;

// Lets the enum be a column type in the data tables. The macro has to stand outside any namespace,
// hence the full names.
Q_DECLARE_METATYPE(erp::ErpColorRole)
Q_DECLARE_METATYPE(erp::ErpThemeVariant)

namespace {

// Relative luminance as WCAG defines it: each channel is made linear, then weighted by how bright
// the eye sees it. The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored,
// so callers flatten translucent colours with over() first.
qreal luminance(const QColor& color) {
    const auto channel = [](qreal value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// The order of the two colours does not matter. Black and white give 1.05 / 0.05 = 21, two equal
// colours give 1, and the added 0.05 keeps the divisor above zero.
qreal contrast(const QColor& a, const QColor& b) {
    const qreal one = luminance(a);
    const qreal two = luminance(b);
    return (qMax(one, two) + 0.05) / (qMin(one, two) + 0.05);
}

// A translucent colour as it shows over `below`.
QColor over(const QColor& top, const QColor& below) {
    // `below` is taken as opaque, and so is the result. White at alpha 0.25 over black gives 0.25
    // in each channel; an opaque `top` comes back unchanged.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a),
                            top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// The records differ on purpose in shape: the second has no section and a number as roll number,
// the third has no guardian name. Together they show three statuses and a right-to-left name, so
// more kinds of cell and badge are in the picture.
const QByteArray kStudents = R"({"data":[
{"id":101,"admission_number":"ADM-2024-001","full_name":"Aarav Sharma","class_name":"Class 5",
 "section":"A","roll_number":"12","gender":"Male","guardian_name":"Rohit Sharma",
 "guardian_phone":"+91 98765 43210","status":"active"},
{"id":102,"admission_number":"ADM-2024-002","full_name":"محمد שלום","class_name":"Class 5",
 "roll_number":7,"gender":"Female","guardian_name":"Meena Iyer","guardian_phone":"98450 11223",
 "status":"alumni"},
{"id":103,"admission_number":"ADM-2023-118","full_name":"Kabir Nair","class_name":"Class 8",
 "section":"B","roll_number":"3","gender":"Male","guardian_phone":"99001 22334",
 "status":"transferred"}
]})";

// One screen as a person sees it, built in the variant shown when it is made.
class Scene {
public:
    // Scenes are destroyed through a std::unique_ptr<Scene>, which needs the virtual destructor to
    // reach the members of the derived class.
    virtual ~Scene() = default;
    // The scene keeps ownership; the pointer is good only while the scene lives.
    virtual QWidget* window() const = 0;
};

class SignInScene : public Scene {
public:
    SignInScene() {
        // The empty callback means that nothing follows a sign-in; the scene only shows the
        // screen.
        screen_ = std::make_unique<LoginScreen>(*net_.service, [] {});
        screen_->resize(1366, 820);
        screen_->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
    }
    QWidget* window() const override { return screen_.get(); }

private:
    // Declared before the screen so that it is destroyed after it: the screen was given a
    // reference to this service.
    ShellService net_;
    std::unique_ptr<LoginScreen> screen_;
};

class ShellScene : public Scene {
public:
    // `searching`: the command palette open on a query that finds modules and people.
    explicit ShellScene(QSize size, const QString& searching = {}) {
        // The session and all canned answers have to be in place before the shell is built,
        // because it loads its dashboard without further prompting.
        net_.signIn();
        net_.answerDashboard();
        net_.fake.on("GET", QStringLiteral("/school/students"), FakeResponse::json(200, kStudents));
        net_.fake.on("GET", QStringLiteral("/school/staff"),
                     FakeResponse::json(200,
                                        R"({"data":[{"id":7,"name":"Asha Menon",)"
                                        R"("user_type":"teacher","email":"asha@school.in"}]})"));
        shell_ = std::make_unique<ErpShellScreen>(*net_.service, [] {});
        shell_->resize(size);
        shell_->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell_.get()));
        // A picture taken during loading would depend on timing, and two scenes built alike could
        // differ.
        QTRY_VERIFY(!shell_->dashboardLoading());
        if (!searching.isEmpty()) {
            // Ctrl+K opens the palette, which is then looked up among the shell's children.
            QTest::keyClick(shell_.get(), Qt::Key_K, Qt::ControlModifier);
            auto* palette = shell_->findChild<ShellCommandPalette*>();
            QVERIFY(palette);
            QTest::keyClicks(palette->searchField(), searching);
            // Both lists answered: the people are listed under the modules.
            QTRY_COMPARE(net_.count("GET", QStringLiteral("/school/staff")), 1);
            // Leaves the event loop time to put the answers into the list before a picture is
            // taken.
            QTest::qWait(100);
        }
    }
    // The shell goes first, while the network service it uses still exists. Deferred deletes need
    // the second call, which names their event type: the plain call does not run them outside an
    // event loop. Objects given to deleteLater() are thus gone before net_ is destroyed.
    ~ShellScene() override {
        shell_.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* window() const override { return shell_.get(); }

private:
    ShellService net_;
    std::unique_ptr<ErpShellScreen> shell_;
};

class StudentsScene : public Scene {
public:
    // The harness gets the answer for the students list when it is made, so the page has it from
    // its first request. With `withForm` the scene goes on to open the add form over the list.
    explicit StudentsScene(bool withForm)
        : page_({{"GET", QStringLiteral("/school/students"), FakeResponse::json(200, kStudents)}}) {
        if (withForm) {
            QTest::mouseClick(findNamed<QPushButton>(page_.page.get(), "addStudentButton"),
                              Qt::LeftButton);
            // The form is looked for again while events run; its fields can be reached only once
            // it exists.
            QTRY_VERIFY(page_.form() != nullptr);
            // The form proposes a new admission number each time it opens.
            page_.field(QStringLiteral("Admission Number"))->setText(QStringLiteral("ADM-0001"));
        }
    }
    QWidget* window() const override { return page_.page.get(); }

private:
    PageHarness<StudentsPage> page_;
};

// The register over its window: marked, unmarked and absent students, right-to-left names.
class RegisterScene : public Scene {
public:
    // Builds the answer for twelve students, hands it to the fake backend, then opens the register
    // and waits until it has loaded. The answer must be registered before open(), since loading
    // the register asks for it.
    RegisterScene() {
        QByteArray students;
        const char* const names[] = {"Aarav Sharma", "محمد שלום", "Ananya Krishnamurthy"};
        const char* const marks[] = {"present", "absent", "late", "half_day", "leave"};
        // Names repeat every three students and marks every five, so the pairs vary. Student 1
        // gets names[1] and "absent"; student 5 gets names[2] and "present".
        for (int i = 1; i <= 12; ++i) {
            // %2 stands for the id, the roll number and the ends of the name and the admission
            // number, so all of them match. %1 is a comma for every student but the first, which
            // keeps the JSON array valid. Name and mark are filled in by one arg() call, so a
            // percent sign in the name could not be taken for a placeholder.
            students += QStringLiteral(R"(%1{"id":%2,"full_name":"%3 %2","roll_number":"%2",)"
                                       R"("admission_number":"ADM-%2","status":"%4"})")
                            .arg(i > 1 ? QStringLiteral(",") : QString())
                            .arg(i)
                            .arg(QString::fromUtf8(names[i % 3]), QString::fromUtf8(marks[i % 5]))
                            .toUtf8();
        }
        register_.backend.fake.on("GET", QStringLiteral("/school/attendance/register"),
                                  FakeResponse::json(200, R"({"data":{"students":[)" + students +
                                                              R"(],"has_existing":false}})"));
        // Class, section and date are fixed, so the picture does not depend on the day the test
        // runs.
        register_.open([](QWidget* host, ErpApiService& api) {
            return new StudentAttendanceRegisterModal(
                host, api, jsonList(R"([{"class_name":"Class 5","sections":["A"]}])"),
                QStringLiteral("Class 5"), QStringLiteral("A"), QDate(2025, 3, 7));
        });
        register_.waitLoaded();
    }
    // The host is a direct member, so it is const inside this const method, while callers need a
    // plain QWidget*. Scenes that hold a unique_ptr need no cast.
    QWidget* window() const override { return const_cast<QWidget*>(&register_.host); }

private:
    RegisterHarness<StudentAttendanceRegisterModal> register_;
};

// The date field's picker open over a window.
class DatePickerScene : public Scene {
public:
    // The date and its range are constants, so the picker opens on the same month on any day. The
    // click goes to the field's own button, as a person would open it.
    DatePickerScene() {
        auto* field = new ErpDateField(QStringLiteral("Exam Date"), QDate(2025, 3, 7),
                                       QDate(2024, 1, 1), QDate(2026, 12, 31));
        auto* layout = new QVBoxLayout(&root_);
        layout->setContentsMargins(24, 24, 24, 24);
        // The layout belongs to root_, so adding the field makes root_ its parent and owner;
        // nothing here has to delete it.
        layout->addWidget(field);
        layout->addStretch();
        root_.resize(900, 700);
        root_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root_));
        QTest::mouseClick(field->button(), Qt::LeftButton);
        QTRY_VERIFY(ErpOverlayDialog::openDialog(&root_));
    }
    // Dismisses the dialogs while root_ still exists, then lets pending work finish. The loop ends
    // when openDialog() finds none, so it relies on dismiss() taking a dialog out of what
    // openDialog() returns.
    ~DatePickerScene() override {
        while (ErpOverlayDialog* open = ErpOverlayDialog::openDialog(&root_))
            open->dismiss();
        settle();
    }
    QWidget* window() const override { return const_cast<QWidget*>(&root_); }

private:
    QWidget root_;
};

using SceneMaker = std::function<std::unique_ptr<Scene>()>;

// Also called just to settle a window, with the picture thrown away. The window is drawn with its
// child widgets, and the fixed RGB32 format leaves no alpha or format difference to compare.
QImage settledPicture(QWidget* window) {
    // Layouts and posted updates first; the caret does not blink (see initTestCase).
    for (int i = 0; i < 5; ++i) {
        // Handling one posted event can post another, such as a layout that asks for a repaint, so
        // one round may not be enough. Five rounds wait about 100 ms in all.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(20);
    }
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The current variant is global to the program, so each test sets the one it needs and cleanup()
// restores Light for the next.
class ThemeVariantsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        initializeApplication();
        // Zero turns blinking off. With it on, the caret could be in one picture and not in the
        // other.
        QApplication::setCursorFlashTime(0);
    }
    // Runs after each data row, also after one that failed halfway in the dark variant.
    void cleanup() { ErpTheme::setVariant(ErpThemeVariant::Light); }

    void everyRoleHasBothValues();
    void textIsReadable_data();
    void textIsReadable();
    void aSwitchedScreenMatchesOneBuiltInItsVariant_data();
    void aSwitchedScreenMatchesOneBuiltInItsVariant();
    void aReceiptIsOnWhitePaperInBothVariants();
    void screenshots_data();
    void screenshots();
};

// Checks the table of colours first, then that switching the variant really reaches the theme's
// getters and the application palette.
void ThemeVariantsTest::everyRoleHasBothValues() {
    // The backgrounds and texts that make a screen light must all turn dark.
    const ErpColorRole turning[] = {ErpColorRole::PageBackground, ErpColorRole::Surface,
                                    ErpColorRole::HeadingText,    ErpColorRole::BodyText,
                                    ErpColorRole::MutedText,      ErpColorRole::Border,
                                    ErpColorRole::TableStripe,    ErpColorRole::Divider};
    // Luminance is compared and not the colour itself, so another hue of the same brightness would
    // not pass.
    for (ErpColorRole role : turning) {
        QVERIFY2(luminance(ErpTheme::valueOf(role, ErpThemeVariant::Light)) !=
                     luminance(ErpTheme::valueOf(role, ErpThemeVariant::Dark)),
                 qPrintable(QString::number(int(role))));
    }
    // None and Count are the ends of the enum and not colours. A role added between them is
    // checked here without a change to the test.
    for (int role = int(ErpColorRole::None) + 1; role < int(ErpColorRole::Count); ++role) {
        for (ErpThemeVariant variant : {ErpThemeVariant::Light, ErpThemeVariant::Dark}) {
            const QColor value = ErpTheme::valueOf(ErpColorRole(role), variant);
            QVERIFY(value.isValid());
            // A fully transparent colour is still valid to QColor but would draw nothing.
            // Translucent values are allowed.
            QVERIFY2(value.alpha() > 0, qPrintable(QString::number(role)));
        }
    }
    ErpTheme::setVariant(ErpThemeVariant::Dark);
    QCOMPARE(ErpTheme::surface(), ErpTheme::valueOf(ErpColorRole::Surface, ErpThemeVariant::Dark));
    // Widgets that take their colours from the palette and not from the theme must follow the
    // switch as well.
    QCOMPARE(QApplication::palette().color(QPalette::Base),
             ErpTheme::valueOf(ErpColorRole::Surface, ErpThemeVariant::Dark));
}

void ThemeVariantsTest::textIsReadable_data() {
    QTest::addColumn<ErpColorRole>("text");
    QTest::addColumn<ErpColorRole>("background");
    QTest::addColumn<ErpThemeVariant>("variant");
    QTest::addColumn<qreal>("minimum");
    using R = ErpColorRole;
    struct Pair {
        const char* name;
        R text;
        R background;
    };
    // Text role first, background role second. The name becomes the row's tag and is also the key
    // that looks up the lower limit below.
    const Pair pairs[] = {
        {"heading on surface", R::HeadingText, R::Surface},
        {"body on surface", R::BodyText, R::Surface},
        {"body on page", R::BodyText, R::PageBackground},
        {"body on stripe", R::BodyText, R::TableStripe},
        {"body on row hover", R::BodyText, R::RowHover},
        {"muted on surface", R::MutedText, R::Surface},
        {"muted on page", R::MutedText, R::PageBackground},
        {"muted on stripe", R::MutedText, R::TableStripe},
        {"primary link on surface", R::Primary, R::Surface},
        {"primary on its soft tint", R::Primary, R::PrimarySoft},
        {"heading on primary tint", R::HeadingText, R::PrimarySoft},
        {"on fill over primary", R::OnFill, R::Primary},
        {"on fill over primary hover", R::OnFill, R::PrimaryHover},
        {"on fill over the register band", R::OnFill, R::RegisterTeal},
        {"neutral badge", R::ToneTextNeutral, R::ToneBackgroundNeutral},
        {"primary badge", R::ToneTextPrimary, R::ToneBackgroundPrimary},
        {"success badge", R::ToneTextSuccess, R::ToneBackgroundSuccess},
        {"warning badge", R::ToneTextWarning, R::ToneBackgroundWarning},
        {"danger badge", R::ToneTextDanger, R::ToneBackgroundDanger},
        {"success banner", R::ToneTextSuccess, R::SuccessBoxBackground},
        {"danger text on surface", R::ToneTextDanger, R::Surface},
        {"teal pill", R::TealText, R::TealSoft},
        {"link grey on surface", R::LinkGrey, R::Surface},
        {"toast", R::OnDark, R::ToastBackground},
        {"tooltip", R::OnDark, R::TooltipBackground},
        {"sidebar entry", R::SidebarText, R::SidebarBackground},
        {"sidebar child entry", R::SidebarChildText, R::SidebarBackground},
        {"sidebar active entry", R::OnDark, R::SidebarActive},
        {"showcase title", R::ShowcaseTitle, R::ShowcaseBackground},
        {"showcase text", R::ShowcaseText, R::ShowcaseBackground},
        {"dark blue accent text on its tile", R::AccentDarkBlue, R::AccentSoftBlue},
        {"dark green accent text on its tile", R::AccentDarkGreen, R::AccentSoftGreen},
        {"dark amber accent text on its tile", R::AccentDarkAmber, R::AccentSoftAmber},
        {"dark purple accent text on its tile", R::AccentDarkPurple, R::AccentSoftPurple},
        {"dark rose accent text on its tile", R::AccentDarkRose, R::AccentSoftRose},
        {"dark cyan accent text on its tile", R::AccentDarkCyan, R::AccentSoftCyan},
        {"register band text", R::RegisterBandText, R::RegisterTeal},
        {"present mark", R::OnFill, R::StatusPresent},
        {"leave badge", R::ToneTextViolet, R::StatusLeave},
        {"placeholder hint on a field", R::PlaceholderText, R::Surface},
        {"on fill over teal", R::OnFill, R::Secondary},
        {"on fill over danger", R::OnFill, R::Danger},
        {"on fill over success", R::OnFill, R::SuccessIcon},
    };
    // The light values these pairs are painted in are given colours of the product, kept as
    // they are: hints, filled buttons and solid marks below 4.5 : 1 (2.5 : 1 at least).
    const QSet<QByteArray> givenInLight = {
        "placeholder hint on a field", "on fill over teal", "on fill over danger",
        "on fill over success",        "present mark",      "leave badge"};
    // Each pair gives two rows. "toast" needs 4.5 in both variants, while "leave badge" needs 2.5
    // in light and 4.5 in dark. A pair renamed in one place only falls back to 4.5 in light.
    for (const Pair& pair : pairs) {
        QTest::addRow("light: %s", pair.name)
            << pair.text << pair.background << ErpThemeVariant::Light
            << (givenInLight.contains(pair.name) ? 2.5 : 4.5);
        QTest::addRow("dark: %s", pair.name)
            << pair.text << pair.background << ErpThemeVariant::Dark << 4.5;
    }
}

// Flattens the colours in the order they are painted, card, background, text, and then measures
// the contrast of the two opaque results.
void ThemeVariantsTest::textIsReadable() {
    QFETCH(ErpColorRole, text);
    QFETCH(ErpColorRole, background);
    QFETCH(ErpThemeVariant, variant);
    QFETCH(qreal, minimum);
    // A translucent background shows over a card.
    const QColor below = over(ErpTheme::valueOf(background, variant),
                              ErpTheme::valueOf(ErpColorRole::Surface, variant));
    // The text may be translucent too, so it is laid over the background already flattened. Its
    // ratio is then that of the colour on the screen, not of the raw role.
    const qreal ratio = contrast(over(ErpTheme::valueOf(text, variant), below), below);
    // The message gives the ratio reached, such as "4.31 : 1", which shows how far a colour is
    // from its limit.
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2)));
}

// The rows hold functions that make a scene, not finished scenes, because the test has to choose
// the variant before each one is built.
void ThemeVariantsTest::aSwitchedScreenMatchesOneBuiltInItsVariant_data() {
    QTest::addColumn<SceneMaker>("make");
    QTest::addRow("sign-in") << SceneMaker([] { return std::make_unique<SignInScene>(); });
    QTest::addRow("shell and dashboard")
        << SceneMaker([] { return std::make_unique<ShellScene>(QSize(1366, 820)); });
    QTest::addRow("shell narrow") << SceneMaker(
        [] { return std::make_unique<ShellScene>(QSize(900, 700)); });
    QTest::addRow("students list")
        << SceneMaker([] { return std::make_unique<StudentsScene>(false); });
    QTest::addRow("students form")
        << SceneMaker([] { return std::make_unique<StudentsScene>(true); });
    // The query makes this scene open the palette over the shell; the other shell rows leave it
    // closed.
    QTest::addRow("command palette")
        << SceneMaker([] { return std::make_unique<ShellScene>(QSize(1366, 820), "a"); });
    QTest::addRow("date picker") << SceneMaker([] { return std::make_unique<DatePickerScene>(); });
    QTest::addRow("attendance register")
        << SceneMaker([] { return std::make_unique<RegisterScene>(); });
}

// For each target variant, one scene is built directly in it, and a second is built in the
// opposite variant and switched while shown. Any difference between the pictures is a colour, icon
// or style that did not follow the switch.
void ThemeVariantsTest::aSwitchedScreenMatchesOneBuiltInItsVariant() {
    QFETCH(SceneMaker, make);
    // Both directions are tried, since a widget could follow the switch to dark and still keep
    // something dark on the way back.
    for (ErpThemeVariant target : {ErpThemeVariant::Dark, ErpThemeVariant::Light}) {
        const ErpThemeVariant start =
            target == ErpThemeVariant::Dark ? ErpThemeVariant::Light : ErpThemeVariant::Dark;
        ErpTheme::setVariant(target);
        QImage built;
        {
            // The inner block destroys this scene before the variant changes again, so that only
            // one scene is alive when the switch is tested.
            const std::unique_ptr<Scene> scene = make();
            built = settledPicture(scene->window());
        }
        ErpTheme::setVariant(start);
        const std::unique_ptr<Scene> scene = make();
        // The picture is not needed, but taking it makes the screen lay out and paint in the
        // starting variant. Whatever it keeps from a first painting is then there to be refreshed
        // by the switch.
        settledPicture(scene->window());
        ErpTheme::setVariant(target);
        const QImage switched = settledPicture(scene->window());
        const QString differs = test::pictureDifference(built, switched);
        // Saved before the check, because a failing QVERIFY2 leaves the function at once. The
        // names are fixed, so a later failure overwrites the pictures of an earlier one.
        if (!differs.isEmpty()) {
            const QString folder = QDir::tempPath();
            built.save(folder + QStringLiteral("/theme-built.png"));
            switched.save(folder + QStringLiteral("/theme-switched.png"));
        }
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
}

// Paints the same receipt under each variant and expects equal pictures: paper stays white, so the
// receipt must not take on the dark colours of the screen.
void ThemeVariantsTest::aReceiptIsOnWhitePaperInBothVariants() {
    FeeReceipt receipt;
    receipt.schoolName = QStringLiteral("Green Valley Public School");
    receipt.receiptNumber = QStringLiteral("RCPT-0001");
    receipt.studentName = QStringLiteral("محمد שלום");
    receipt.feeHead = QStringLiteral("Tuition");
    receipt.amount = 1250.5;
    receipt.paymentMode = QStringLiteral("Cash");
    receipt.paymentDate = QStringLiteral("07 Mar 2025");
    // Each call paints on a new sheet filled with white, so nothing of the first print shows in
    // the second.
    const auto print = [&receipt] {
        QImage sheet(842, 595, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        paintFeeReceipt(painter, QRectF(sheet.rect()), receipt);
        return sheet;
    };
    // Light is still in force here, because cleanup() sets it after every test.
    const QImage light = print();
    ErpTheme::setVariant(ErpThemeVariant::Dark);
    const QImage dark = print();
    // Shows that Dark was in force after the second print. Without this, two equal pictures could
    // just mean that the switch had not worked.
    QCOMPARE(ErpTheme::surface(), ErpTheme::valueOf(ErpColorRole::Surface, ErpThemeVariant::Dark));
    const QString differs = test::pictureDifference(light, dark);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Shares the rows of the comparison test, so a scene added there gets its screenshots too.
void ThemeVariantsTest::screenshots_data() {
    aSwitchedScreenMatchesOneBuiltInItsVariant_data();
}

// Compares nothing; it saves each scene in both variants for a person to look at.
void ThemeVariantsTest::screenshots() {
    QFETCH(SceneMaker, make);
    // The row's tag becomes part of the file name, with underscores for spaces: "shell narrow" in
    // dark gives theme_shell_narrow_dark.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    for (ErpThemeVariant variant : {ErpThemeVariant::Light, ErpThemeVariant::Dark}) {
        ErpTheme::setVariant(variant);
        // Built anew for each variant and destroyed at the end of the pass, so these pictures show
        // a freshly built screen and not a switched one.
        const std::unique_ptr<Scene> scene = make();
        settledPicture(scene->window());
        test::saveScreenshot(scene->window(),
                             QStringLiteral("theme_%1_%2")
                                 .arg(name, variant == ErpThemeVariant::Dark ? "dark" : "light"));
    }
}

// The .moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
QTEST_MAIN(ThemeVariantsTest)
#include "test_theme_variants.moc"
