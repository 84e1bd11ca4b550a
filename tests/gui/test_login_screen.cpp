// The sign-in screen driven through its widgets against the fake service.

#include "gui_fixture.h"
#include "kit/widgets/erp_spinner.h"
#include "layout_checks.h"
#include "look/erp_theme.h"
#include "sign_in/login_screen.h"
#include "sign_in/login_screen_showcase.h"

#include <QImage>

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <cmath>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// A complete sign-in answer. The token under "data" is what makes it a success: the "no token" row
// below gets status 200 as well and still fails. rememberDecidesTheSessionFile compares with
// "tok-81", so the two change together.
const QByteArray kSignedIn = R"({"data":{"token":"tok-81","user":{"id":3,"name":"Asha Rao",
"email":"asha@greenvalley.edu.in","user_type":"school_admin","school_id":7},
"school":{"id":7,"name":"Green Valley Public School","slug":"green-valley"}}})";

// Receives the addresses the screen hands to the OS.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this method by its name through the meta-object system, so it has to
    // be a slot and keep the name given to setUrlHandler.
    void open(const QUrl& url) { opened.append(url); }
};

// A shown sign-in screen with a fake service of its own. The screen is declared last so that it is
// destroyed first, while the service and the counter it refers to still exist.
struct LoginHarness {
    ServiceFixture backend;
    int signedIn = 0;
    std::unique_ptr<LoginScreen> screen;

    explicit LoginHarness(QSize size = {1366, 820}) {
        // The callback holds the address of this harness, so the harness must stay where it was
        // built. It counts calls instead of setting a flag, so that a sign-in reported twice would
        // show.
        screen = std::make_unique<LoginScreen>(*backend.service, [this] { ++signedIn; });
        screen->resize(size);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }

    QLineEdit* login() const { return findNamed<QLineEdit>(screen.get(), "loginField"); }
    QLineEdit* password() const { return findNamed<QLineEdit>(screen.get(), "passwordField"); }
    QPushButton* signIn() const { return findNamed<QPushButton>(screen.get(), "signInButton"); }
    QLabel* label(const char* name) const { return findNamed<QLabel>(screen.get(), name); }
    QCheckBox* remember() const {
        return findNamed<QCheckBox>(screen.get(), "rememberWorkstation");
    }
    QWidget* errorBox() const { return findNamed(screen.get(), "signInErrorBox"); }

    // setText puts the texts in without key events and leaves the focus alone. Tests that are
    // about typing or focus use keyClicks on the fields instead.
    void type(const QString& login, const QString& password) const {
        this->login()->setText(login);
        this->password()->setText(password);
    }
    // Counts what the fake has received so far. Straight after a click the request may still be on
    // its way, so tests first wait for its outcome.
    qsizetype signInRequests() const {
        return backend.requests("POST", QStringLiteral("/auth/login")).size();
    }
    // With nothing sent this is an empty object whose values read as empty strings, so a
    // comparison fails normally instead of reading from an empty list.
    QJsonObject lastBody() const {
        const auto sent = backend.requests("POST", QStringLiteral("/auth/login"));
        return sent.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(sent.last().body).object();
    }
};

// QLineEdit makes a tool button for each action added to it but does not hand that button out. It
// is found through its default action; the result is null when the action is not on this field.
QToolButton* actionButton(QLineEdit* edit, QAction* action) {
    for (QToolButton* button : edit->findChildren<QToolButton*>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

} // namespace

// Each test builds its own service and screen, so no session or typed text passes from one to the
// next. A slot with a "_data" partner runs once for each row.
class TestLoginScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void fieldChecksRunOnSubmitOnly_data();
    void fieldChecksRunOnSubmitOnly();
    void blankPasswordIsSentAsTyped();
    void failuresShowTheirText_data();
    void failuresShowTheirText();
    void unreachableServerIsAConnectionError();
    void rememberDecidesTheSessionFile_data();
    void rememberDecidesTheSessionFile();
    void enterMovesToPasswordThenSubmits();
    void busyWhileSigningIn();
    void eyeButtonFlipsThePassword();
    void showcaseFromTheWideLayoutOn_data();
    void showcaseFromTheWideLayoutOn();
    void showcaseIsMadeAfterTheForm();
    void showcaseIsMadeOnlyOnceShown();
    void websitePagesOpenThroughTheOs();
    void gridLinesDependOnTheSizeOnly_data();
    void gridLinesDependOnTheSizeOnly();
    void layoutHoldsAtEverySize_data();
    void layoutHoldsAtEverySize();
    void screenshots();
};

// The login is judged without its outer blanks, so three spaces count as empty. The last two rows
// have one fault each, which shows that the two messages are independent.
void TestLoginScreen::fieldChecksRunOnSubmitOnly_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("loginMessage");
    QTest::addColumn<bool>("passwordMessage");
    QTest::newRow("both empty") << QString() << QString() << true << true;
    QTest::newRow("login of spaces")
        << QStringLiteral("   ") << QStringLiteral("secret") << true << false;
    QTest::newRow("password empty") << QStringLiteral("admin") << QString() << false << true;
}

void TestLoginScreen::fieldChecksRunOnSubmitOnly() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, loginMessage);
    QFETCH(bool, passwordMessage);
    LoginHarness harness;
    // A good answer is ready although no request is expected: if one slipped through, it would
    // succeed and raise signedIn as well as the request count.
    harness.backend.fake.on("POST", QStringLiteral("/auth/login"),
                            FakeResponse::json(200, kSignedIn));
    // Real key clicks, because the point is that editing a field does not start its check. An
    // empty string sends no keys and leaves the field untouched.
    QTest::keyClicks(harness.login(), login);
    QTest::keyClicks(harness.password(), password);
    // Typing alone shows nothing.
    QVERIFY(harness.label("loginMessage")->isHidden());
    QVERIFY(harness.label("passwordMessage")->isHidden());

    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    // Gives a request sent by mistake time to reach the fake, so that the zero below means that
    // none was sent.
    settle(200);
    QCOMPARE(harness.label("loginMessage")->isVisible(), loginMessage);
    QCOMPARE(harness.label("passwordMessage")->isVisible(), passwordMessage);
    // The text is compared only where the message is expected; a hidden label may hold anything.
    if (loginMessage)
        QCOMPARE(harness.label("loginMessage")->text(),
                 QStringLiteral("Please enter your email or login ID"));
    if (passwordMessage)
        QCOMPARE(harness.label("passwordMessage")->text(),
                 QStringLiteral("Please enter your password"));
    QCOMPARE(harness.signInRequests(), 0);
    QCOMPARE(harness.signedIn, 0);
    // The first field to correct takes the focus.
    QCOMPARE(QApplication::focusWidget(), loginMessage ? harness.login() : harness.password());
}

// Only the login is trimmed. A password of three blanks counts as filled in and goes out as three
// blanks, since blanks can be part of a password.
void TestLoginScreen::blankPasswordIsSentAsTyped() {
    LoginHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/auth/login"),
                            FakeResponse::json(200, kSignedIn));
    harness.type(QStringLiteral("  asha@greenvalley.edu.in "), QStringLiteral("   "));
    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    // Once the callback has run, the request has been received and answered, so lastBody() has
    // something to read.
    QTRY_COMPARE(harness.signedIn, 1);
    QCOMPARE(harness.lastBody().value(u"login").toString(),
             QStringLiteral("asha@greenvalley.edu.in"));
    QCOMPARE(harness.lastBody().value(u"password").toString(), QStringLiteral("   "));
}

// An expected text that ends in ": " is a beginning only: what follows it comes from the error
// itself and is not fixed here.
void TestLoginScreen::failuresShowTheirText_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    // Of the three texts in this answer the first error of "login" is the one to show, not the
    // general message and not the "x" of the password.
    QTest::newRow("422 with validation errors")
        << 422
        << QByteArray(R"({"message":"The given data was invalid.","errors":{"login":)"
                      R"(["These credentials do not match our records."],"password":["x"]}})")
        << QStringLiteral("These credentials do not match our records.");
    QTest::newRow("no token") << 200 << QByteArray(R"({"data":{"user":{"id":1}}})")
                              << QStringLiteral("No authentication token returned by server.");
    // The tags must reach the user as typed characters, not as bold text.
    QTest::newRow("service text is plain")
        << 403 << QByteArray(R"({"message":"<b>Account</b> suspended"})")
        << QStringLiteral("<b>Account</b> suspended");
    QTest::newRow("wrong-shaped answer") << 200 << QByteArray(R"({"data":["not","an","object"]})")
                                         << QStringLiteral("Connection error: ");
}

void TestLoginScreen::failuresShowTheirText() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    LoginHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/auth/login"),
                            FakeResponse::json(status, body));
    harness.type(QStringLiteral("admin"), QStringLiteral("pw"));
    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    QTRY_VERIFY(harness.errorBox()->isVisible());
    QLabel* error = harness.label("signInError");
    // QLabel returns the same text() whether or not it renders the tags, so comparing texts cannot
    // show this; the format has to be checked as well.
    QCOMPARE(error->textFormat(), Qt::PlainText);
    // Something must follow the prefix: "Connection error: " is 18 characters long, so a text of
    // exactly 18 fails.
    if (shown.endsWith(u": "))
        QVERIFY2(error->text().startsWith(shown) && error->text().size() > shown.size(),
                 qPrintable(error->text()));
    else
        QCOMPARE(error->text(), shown);
    // The box can appear before the button is usable again, hence a second wait.
    QTRY_VERIFY(harness.signIn()->isEnabled());
    // What was typed stays for the next try.
    QCOMPARE(harness.login()->text(), QStringLiteral("admin"));
    QCOMPARE(harness.password()->text(), QStringLiteral("pw"));
    QCOMPARE(harness.signedIn, 0);
}

void TestLoginScreen::unreachableServerIsAConnectionError() {
    // The fake picks a port and is destroyed at the end of the block, which leaves a port where
    // nothing listens. The number has to be read while the fake still exists.
    quint16 closedPort = 0;
    {
        erp::test::FakeService gone;
        closedPort = gone.port();
    }
    // Only the session folder of this harness is used. The screen under test is a second one,
    // built on a service that points at the closed port.
    LoginHarness harness;
    ErpApiService::Config config;
    config.baseAddress = QStringLiteral("https://127.0.0.1:%1/api/v1").arg(closedPort);
    config.extraCaCertificates = erp::test::FakeService::caCertificates();
    config.tokenStore = std::make_shared<MemoryTokenStore>();
    config.sessionFolder = harness.backend.folder.path();
    ErpApiService unreachable(config);
    // Declared before the screen, whose callback refers to it.
    int signedIn = 0;
    LoginScreen screen(unreachable, [&signedIn] { ++signedIn; });
    screen.resize(900, 700);
    screen.show();
    findNamed<QLineEdit>(&screen, "loginField")->setText(QStringLiteral("admin"));
    findNamed<QLineEdit>(&screen, "passwordField")->setText(QStringLiteral("pw"));
    QTest::mouseClick(findNamed<QPushButton>(&screen, "signInButton"), Qt::LeftButton);
    QLabel* error = findNamed<QLabel>(&screen, "signInError");
    // A refused connection can take longer to be reported than the default wait allows, so this
    // one gets ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!error->text().isEmpty(), 10000);
    QVERIFY2(error->text().startsWith(QStringLiteral("Connection error: ")) &&
                 error->text().size() > QStringLiteral("Connection error: ").size(),
             qPrintable(error->text()));
    QCOMPARE(signedIn, 0);
}

void TestLoginScreen::rememberDecidesTheSessionFile_data() {
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembered") << true;
    QTest::newRow("not remembered") << false;
}

void TestLoginScreen::rememberDecidesTheSessionFile() {
    QFETCH(bool, remember);
    LoginHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/auth/login"),
                            FakeResponse::json(200, kSignedIn));
    // Remembering is the starting state, so only the "not remembered" row has to click. The click
    // has a position of its own because a QCheckBox reacts on its mark and text, which the middle
    // of a wide box can miss.
    QVERIFY(harness.remember()->isChecked());
    if (!remember)
        QTest::mouseClick(harness.remember(), Qt::LeftButton, {}, QPoint(60, 8));
    QCOMPARE(harness.remember()->isChecked(), remember);
    harness.type(QStringLiteral("asha@greenvalley.edu.in"), QStringLiteral("Crew#4471"));
    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    QTRY_COMPARE(harness.signedIn, 1);
    // The choice decides what outlives the program: the session file and the stored token. The
    // running service holds the token in both rows.
    QCOMPARE(QFile::exists(harness.backend.sessionFile()), remember);
    QCOMPARE(harness.backend.tokens->stored.has_value(), remember);
    QCOMPARE(harness.backend.service->token().value_or(QString()), QStringLiteral("tok-81"));
}

void TestLoginScreen::enterMovesToPasswordThenSubmits() {
    LoginHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/auth/login"),
                            FakeResponse::json(200, kSignedIn));
    // The screen gives the login field the focus by itself, but the window may become active only
    // later, so this waits. After Return the focus has moved by the time keyClick returns.
    QTRY_VERIFY(harness.login()->hasFocus());
    QTest::keyClicks(harness.login(), QStringLiteral("admin"));
    QTest::keyClick(harness.login(), Qt::Key_Return);
    QVERIFY(harness.password()->hasFocus());
    QCOMPARE(harness.signInRequests(), 0);
    QTest::keyClicks(harness.password(), QStringLiteral("pw"));
    QTest::keyClick(harness.password(), Qt::Key_Return);
    QTRY_COMPARE(harness.signedIn, 1);
    QCOMPARE(harness.signInRequests(), 1);
}

void TestLoginScreen::busyWhileSigningIn() {
    LoginHarness harness;
    // The delay of 400 ms keeps the first sign-in open while the busy state is checked and the
    // second click is made.
    harness.backend.fake.on("POST", QStringLiteral("/auth/login"),
                            FakeResponse::json(401, R"({"message":"Invalid credentials."})")
                                .withDelay(std::chrono::milliseconds(400)));
    harness.type(QStringLiteral("admin"), QStringLiteral("pw"));
    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    QVERIFY(harness.screen->submitting());
    QVERIFY(!harness.signIn()->isEnabled());
    QVERIFY(harness.signIn()->findChild<ErpSpinner*>()->isVisible());
    // The disabled button cannot start a second sign-in.
    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    QTRY_VERIFY(harness.signIn()->isEnabled());
    QVERIFY(!harness.signIn()->findChild<ErpSpinner*>()->isVisible());
    QCOMPARE(harness.label("signInError")->text(), QStringLiteral("Invalid credentials."));
    QCOMPARE(harness.signInRequests(), 1);
    // The focus the disabled button handed on comes back to it.
    QCOMPARE(QApplication::focusWidget(), harness.signIn());

    // Unless the user moved it meanwhile.
    QTest::mouseClick(harness.signIn(), Qt::LeftButton);
    // The 401 answer is still in place, so this is a full second attempt and the count of requests
    // ends at 2.
    QVERIFY(harness.screen->submitting());
    QTest::mouseClick(harness.password(), Qt::LeftButton);
    QTRY_VERIFY(harness.signIn()->isEnabled());
    QCOMPARE(harness.signInRequests(), 2);
    QCOMPARE(QApplication::focusWidget(), harness.password());
}

void TestLoginScreen::eyeButtonFlipsThePassword() {
    LoginHarness harness;
    auto* eye = harness.password()->findChild<QAction*>(QStringLiteral("passwordEye"));
    QVERIFY(eye);
    // The tooltip belongs to the action and the accessible name to its button. Both have to follow
    // the state, or a screen reader would announce the wrong one.
    QToolButton* button = actionButton(harness.password(), eye);
    QVERIFY(button);
    QCOMPARE(harness.password()->echoMode(), QLineEdit::Password);
    QCOMPARE(eye->toolTip(), QStringLiteral("Show password"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Show password"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(harness.password()->echoMode(), QLineEdit::Normal);
    QCOMPARE(eye->toolTip(), QStringLiteral("Hide password"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Hide password"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(harness.password()->echoMode(), QLineEdit::Password);
}

// 959 and 960 are the two sides of the limit: one pixel decides whether the showcase is there.
void TestLoginScreen::showcaseFromTheWideLayoutOn_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("showcase");
    QTest::newRow("959") << 959 << false;
    QTest::newRow("960") << 960 << true;
    QTest::newRow("1366") << 1366 << true;
}

void TestLoginScreen::showcaseFromTheWideLayoutOn() {
    QFETCH(int, width);
    QFETCH(bool, showcase);
    LoginHarness harness(QSize(width, 760));
    QWidget* hero = findNamed(harness.screen.get(), "heroShowcase");
    QCOMPARE(hero->isVisible(), showcase);
    QCOMPARE(harness.screen->showcaseShown(), showcase);
    // Without the showcase the form sits on a card on the light background.
    QWidget* pane = findNamed<QWidget>(harness.screen.get(), "signInPane");
    const QImage shown = harness.screen->grab().toImage();
    // A point just inside the pane's corner shows its background and not the form.
    const QColor background = shown.pixelColor(pane->geometry().topLeft() + QPoint(4, 4));
    QCOMPARE(background, showcase ? ErpTheme::surface() : ErpTheme::pageBackground());
    // The showcase and the pane share the width as 115 to 95. At 1366 that is about 748 and 618:
    // 748 * 95 / (618 * 115) is 0.9999, within the one percent left for rounding.
    if (showcase)
        QVERIFY(qAbs(hero->width() * 95.0 / (pane->width() * 115.0) - 1.0) < 0.01);
    QVERIFY(findNamed(harness.screen.get(), "signInForm")->width() <= 460);
}

void TestLoginScreen::showcaseIsMadeAfterTheForm() {
    // The form takes keys as soon as the screen is shown; the showcase's texts and cards
    // follow on later turns of the event loop.
    ServiceFixture backend;
    // No LoginHarness here: it waits for the window to be exposed, which runs the event loop and
    // could make the showcase before the first checks.
    LoginScreen screen(*backend.service, [] {});
    screen.resize(1366, 820);
    screen.show();
    auto* hero = findNamed<HeroShowcaseSide>(&screen, "heroShowcase");
    QVERIFY(!hero->contentReady());
    QVERIFY(hero->findChildren<HeroFeatureCard*>().isEmpty());
    QLineEdit* login = findNamed<QLineEdit>(&screen, "loginField");
    QTest::keyClicks(login, QStringLiteral("asha"));
    QCOMPARE(login->text(), QStringLiteral("asha"));
    QTRY_VERIFY(hero->contentReady());
    QCOMPARE(hero->findChildren<HeroFeatureCard*>().size(), 4);
    QVERIFY(findNamed(&screen, "heroContent")->isVisible());
    // Making the showcase must not clear or change what was typed meanwhile.
    QCOMPARE(login->text(), QStringLiteral("asha"));
    settle();
    QVERIFY2(layoutFaults(&screen).isEmpty(), qPrintable(layoutFaults(&screen).join(u'\n')));
}

void TestLoginScreen::showcaseIsMadeOnlyOnceShown() {
    // 900 is below the limit of 960, so the showcase is hidden, and after settling it must still
    // be unmade.
    LoginHarness harness(QSize(900, 700));
    settle();
    auto* hero = findNamed<HeroShowcaseSide>(harness.screen.get(), "heroShowcase");
    QVERIFY(!hero->isVisible());
    QVERIFY(!hero->contentReady());
    // Widened, the showcase appears and is made.
    harness.screen->resize(1366, 820);
    QTRY_VERIFY(hero->contentReady());
    QVERIFY(hero->isVisible());
    // A screen gone while its showcase is being made takes the remaining steps with it.
    {
        ServiceFixture backend;
        LoginScreen gone(*backend.service, [] {});
        gone.resize(1366, 820);
        gone.show();
        // Lets the event loop turn so that the making can begin, then the block ends and destroys
        // the screen before its service.
        QCoreApplication::processEvents();
    }
    // A step left over from the destroyed screen would run here.
    settle();
}

void TestLoginScreen::websitePagesOpenThroughTheOs() {
    LoginHarness harness;
    UrlCatcher catcher;
    // Takes every https address of this process away from the browser. The site's address
    // therefore has to begin with https for the clicks to arrive here.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QTest::mouseClick(findNamed<QPushButton>(harness.screen.get(), "forgotPassword"),
                      Qt::LeftButton);
    QTest::mouseClick(findNamed<QPushButton>(harness.screen.get(), "publicWebsite"),
                      Qt::LeftButton);
    // Done before the comparisons: a failing one returns at once and would leave the handler
    // pointing at a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const QString site = harness.backend.service->websiteAddress();
    QCOMPARE(catcher.opened.size(), 2);
    QCOMPARE(catcher.opened[0], QUrl(site + QStringLiteral("/forgot-password")));
    QCOMPARE(catcher.opened[1], QUrl(site));
    QCOMPARE(harness.signInRequests(), 0);
}

// Lines stand at 0.5, 40.5, 80.5 and so on while below the size. A width of 80 takes 0.5 and 40.5,
// so 2; a width of 81 also takes 80.5, so 3. A height of 40 takes 0.5 only.
void TestLoginScreen::gridLinesDependOnTheSizeOnly_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QTest::newRow("100 x 85") << QSize(100, 85) << 3 << 3;
    QTest::newRow("80 x 40: edges excluded") << QSize(80, 40) << 2 << 1;
    QTest::newRow("81 x 41") << QSize(81, 41) << 3 << 2;
    QTest::newRow("empty") << QSize(0, 0) << 0 << 0;
}

void TestLoginScreen::gridLinesDependOnTheSizeOnly() {
    QFETCH(QSize, size);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    const QList<QLineF> lines = GridBackdropPainter::lines(size);
    int verticals = 0;
    for (const QLineF& line : lines) {
        // Equal x at both ends marks a vertical line, and the rest count as horizontal. The
        // position to check is then its x or its y.
        const bool isVertical = line.x1() == line.x2();
        verticals += isVertical ? 1 : 0;
        const qreal at = isVertical ? line.x1() : line.y1();
        // Every 40 px from 0, on the pixel (the half offset keeps a 1 px line crisp).
        QCOMPARE(std::fmod(at - 0.5, 40.0), 0.0);
        QVERIFY(at < (isVertical ? size.width() : size.height()));
    }
    QCOMPARE(verticals, vertical);
    QCOMPARE(int(lines.size()) - verticals, horizontal);
}

void TestLoginScreen::layoutHoldsAtEverySize_data() {
    QTest::addColumn<QSize>("size");
    for (const QSize size : erp::test::kScreenshotSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
            << size;
}

void TestLoginScreen::layoutHoldsAtEverySize() {
    // A short window scrolls the showcase and the form; nothing is squeezed over its neighbour.
    QFETCH(QSize, size);
    LoginHarness harness(size);
    settle();
    // A content minimum larger than the window would make it grow. This proves that the faults are
    // looked for at the size of the row.
    QCOMPARE(harness.screen->size(), size);
    QVERIFY2(layoutFaults(harness.screen.get()).isEmpty(),
             qPrintable(layoutFaults(harness.screen.get()).join(u'\n')));
}

void TestLoginScreen::screenshots() {
    {
        LoginHarness wide(QSize(1366, 820));
        settle();
        QVERIFY2(controlsWithoutName(wide.screen.get()).isEmpty(),
                 qPrintable(controlsWithoutName(wide.screen.get()).join(QStringLiteral(", "))));
        erp::test::saveScreenshot(wide.screen.get(), QStringLiteral("sign_in_1366x820"));
    }
    LoginHarness narrow(QSize(900, 700));
    // Signing in with empty fields brings up the check messages for the second picture without
    // sending a request.
    QTest::mouseClick(narrow.signIn(), Qt::LeftButton);
    settle();
    QVERIFY(narrow.label("loginMessage")->isVisible());
    erp::test::saveScreenshot(narrow.screen.get(), QStringLiteral("sign_in_900x700_checks"));
    // Only the third picture needs an answer from the service.
    narrow.backend.fake.on(
        "POST", QStringLiteral("/auth/login"),
        FakeResponse::json(422, R"({"message":"x","errors":{"login":)"
                                R"(["These credentials do not match our records."]}})"));
    narrow.type(QStringLiteral("principal@greenvalley.edu.in"), QStringLiteral("wrong-password"));
    QTest::mouseClick(narrow.signIn(), Qt::LeftButton);
    QTRY_VERIFY(narrow.errorBox()->isVisible());
    erp::test::saveScreenshot(narrow.screen.get(), QStringLiteral("sign_in_900x700_refused"));
}

// Supplies main(). The moc output follows because the Q_OBJECT classes are defined in this source
// file and not in a header.
QTEST_MAIN(TestLoginScreen)
#include "test_login_screen.moc"
