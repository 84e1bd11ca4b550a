#include "sign_in/login_screen.h"

#include "kit/async/detached_task.h"
#include "kit/layouts/erp_ends_layout.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_check_box.h"
#include "kit/widgets/erp_spinner.h"
#include "kit/widgets/erp_tinted_box.h"
#include "look/erp_theme.h"
#include "services/api_service.h"
#include "sign_in/login_screen_showcase.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace erp {

namespace {

constexpr int kFormMaxWidth = 460;
constexpr int kCardPadding = 36;
constexpr int kShadow = 14;
const QString kLoginHint = QStringLiteral("principal@greenvalley.edu.in or admin email");

QLabel* caption(const QString& text) {
    ErpTextStyle style = ErpTheme::text(11.5, ErpTheme::linkGrey(), QFont::Bold);
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return ErpTheme::label(text, style);
}

QLabel* fieldMessage(const QString& objectName) {
    QLabel* label = ErpTheme::label({}, ErpTheme::text(12.5, ErpTheme::toneText(ErpTone::Danger)));
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->hide();
    return label;
}

QLineEdit* field(const QString& objectName, const QString& accessibleName, const QString& icon) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    edit->setMinimumHeight(48);
    edit->addAction(ErpTheme::icon(icon, ErpTheme::placeholderText()), QLineEdit::LeadingPosition);
    return edit;
}

void setInvalid(QLineEdit* edit, bool invalid) {
    if (edit->property("erpInvalid").toBool() == invalid)
        return;
    edit->setProperty("erpInvalid", invalid);
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
}

void showMessage(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

} // namespace

// The form's frame: on narrow windows a white card with rounded corners and a soft shadow,
// beside the showcase nothing but the form.
class SignInPanel : public QWidget {
public:
    explicit SignInPanel(QWidget* form) {
        setObjectName(QStringLiteral("signInPanel"));
        layout_ = new QVBoxLayout(this);
        layout_->addWidget(form);
        setCard(false);
    }

    void setCard(bool card) {
        card_ = card;
        const int margin = card ? kCardPadding + kShadow : 0;
        layout_->setContentsMargins(margin, card ? kCardPadding + kShadow - 6 : 0, margin,
                                    card ? kCardPadding + kShadow + 4 : 0);
        setMaximumWidth(kFormMaxWidth + 2 * margin);
        update();
    }
    bool isCard() const { return card_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!card_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        painter.setPen(Qt::NoPen);
        QColor shadow = ErpTheme::shadow();
        for (int step = kShadow; step > 0; step -= 2) {
            shadow.setAlphaF(ErpTheme::shadow().alphaF() * 0.35 * (kShadow - step + 2) / kShadow);
            painter.setBrush(shadow);
            painter.drawRoundedRect(card.adjusted(-step, -step + 4, step, step + 4), 20 + step,
                                    20 + step);
        }
        painter.setBrush(ErpTheme::surface());
        painter.setPen(QPen(ErpTheme::border(), 1));
        painter.drawRoundedRect(card, 20, 20);
    }

private:
    QVBoxLayout* layout_;
    bool card_ = false;
};

// The full-width sign-in button: a teal gradient, its label with an arrow, or a small white
// spinner while a sign-in runs.
class SignInButton : public QPushButton {
public:
    SignInButton()
        : QPushButton(QStringLiteral("Sign In to Portal"))
        , spinner_(new ErpSpinner(ErpTheme::onDark(), 22, this)) {
        setObjectName(QStringLiteral("signInButton"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(50);
        setAutoDefault(false);
        setFont(ErpTheme::font(15, QFont::DemiBold));
        spinner_->hide();
    }

    void setBusy(bool busy) {
        // Disabling hands the focus on to the next control; it comes back afterwards unless the
        // user has moved it meanwhile.
        const bool focused = hasFocus();
        setEnabled(!busy);
        if (busy && focused) {
            refocus_ = true;
            focusHandedTo_ = QApplication::focusWidget();
        }
        if (!busy && std::exchange(refocus_, false) &&
            QApplication::focusWidget() == focusHandedTo_)
            setFocus(Qt::OtherFocusReason);
        spinner_->setVisible(busy);
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
        gradient.setColorAt(0, ErpTheme::signInButtonStart());
        gradient.setColorAt(1, underMouse() && isEnabled() ? ErpTheme::signInButtonHover()
                                                           : ErpTheme::signInButtonEnd());
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        if (hasFocus()) {
            painter.setPen(QPen(ErpTheme::tealBorder(), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
        }
        if (spinner_->isVisible())
            return;
        const QFontMetrics metrics(font());
        const int arrow = 20;
        const int gap = 8;
        const int total = metrics.horizontalAdvance(text()) + gap + arrow;
        const int left = (width() - total) / 2;
        painter.setPen(ErpTheme::onDark());
        painter.setFont(font());
        painter.drawText(QRect(left, 0, total - gap - arrow, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
        painter.setFont(ErpTheme::iconFont(arrow));
        painter.drawText(QRect(left + total - arrow, 0, arrow, height()), Qt::AlignCenter,
                         QStringLiteral("arrow_forward"));
    }

private:
    ErpSpinner* spinner_;
    bool refocus_ = false;
    QPointer<QWidget> focusHandedTo_;
};

LoginScreen::LoginScreen(ErpApiService& service, std::function<void()> onSignedIn, QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , onSignedIn_(std::move(onSignedIn)) {
    setObjectName(QStringLiteral("loginScreen"));
    showcase_ = new HeroShowcaseSide;
    showcase_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    panel_ = new SignInPanel(buildForm());
    auto* paneContent = new QWidget;
    paneContent->setObjectName(QStringLiteral("signInPaneContent"));
    auto* centring = new QHBoxLayout;
    centring->addStretch(1);
    centring->addWidget(panel_, 100);
    centring->addStretch(1);
    auto* paneLayout = new QVBoxLayout(paneContent);
    paneLayout->setContentsMargins(24, 20, 24, 20);
    paneLayout->addStretch(1);
    paneLayout->addLayout(centring);
    paneLayout->addStretch(1);

    pane_ = new QScrollArea;
    pane_->setObjectName(QStringLiteral("signInPane"));
    // The fields take the focus; the pane follows them.
    pane_->setFocusPolicy(Qt::NoFocus);
    pane_->setWidgetResizable(true);
    pane_->setFrameShape(QFrame::NoFrame);
    pane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane_->setWidget(paneContent);
    pane_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The screen paints the pane's background behind its transparent scroll area.
    pane_->viewport()->setAutoFillBackground(false);
    paneContent->setAutoFillBackground(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(showcase_, 115);
    layout->addWidget(pane_, 95);
    render();
}

LoginScreen::~LoginScreen() = default;

QWidget* LoginScreen::buildForm() {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("signInForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* pill = new ErpTintedBox(ErpTheme::tealSoft(), ErpTheme::tealBorder(), -1);
    auto* pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(10, 5, 12, 5);
    pillLayout->setSpacing(6);
    pillLayout->addWidget(ErpTheme::iconLabel(QStringLiteral("shield"), 14, ErpTheme::tealText()));
    ErpTextStyle pillText = ErpTheme::text(11, ErpTheme::tealText(), QFont::Bold);
    pillText.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    pillLayout->addWidget(ErpTheme::label(QStringLiteral("UNIFIED PORTAL ACCESS"), pillText));
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(pill, 0, Qt::AlignLeft);
    layout->addSpacing(18);

    QLabel* heading =
        ErpTheme::label(QStringLiteral("Sign In to Your Account"),
                        ErpTheme::heading(30, ErpTheme::headingText(), QFont::ExtraBold));
    heading->setObjectName(QStringLiteral("signInHeading"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addSpacing(8);
    QLabel* intro = ErpTheme::label(
        QStringLiteral("Single Unified Portal Sign In for institutional administrators, faculty, "
                       "students & guardians."),
        ErpTheme::text(14.5, ErpTheme::mutedText()));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(26);

    // The red box and the gap below it come and go together.
    errorBox_ = new QWidget;
    errorBox_->setObjectName(QStringLiteral("signInErrorBox"));
    auto* errorHolder = new QVBoxLayout(errorBox_);
    errorHolder->setContentsMargins(0, 0, 0, 20);
    auto* errorTint = new ErpTintedBox(ErpTheme::toneBackground(ErpTone::Danger),
                                       ErpTheme::toneBorder(ErpTone::Danger), 10);
    errorHolder->addWidget(errorTint);
    auto* errorLayout = new QHBoxLayout(errorTint);
    errorLayout->setContentsMargins(14, 12, 14, 12);
    errorLayout->setSpacing(10);
    errorLayout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("error"), 20, ErpTheme::toneText(ErpTone::Danger)), 0,
        Qt::AlignTop);
    errorLabel_ = ErpTheme::label(
        {}, ErpTheme::text(13.5, ErpTheme::toneText(ErpTone::Danger), QFont::DemiBold));
    errorLabel_->setObjectName(QStringLiteral("signInError"));
    errorLabel_->setWordWrap(true);
    errorLayout->addWidget(errorLabel_, 1);
    layout->addWidget(errorBox_);

    layout->addWidget(caption(QStringLiteral("EMAIL ADDRESS OR LOGIN ID")));
    layout->addSpacing(8);
    login_ = field(QStringLiteral("loginField"), QStringLiteral("Email address or login ID"),
                   QStringLiteral("mail_outline"));
    login_->setPlaceholderText(kLoginHint);
    login_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(login_);
    loginMessageLabel_ = fieldMessage(QStringLiteral("loginMessage"));
    layout->addSpacing(4);
    layout->addWidget(loginMessageLabel_);
    layout->addSpacing(16);

    layout->addWidget(caption(QStringLiteral("PASSWORD")));
    layout->addSpacing(8);
    password_ = field(QStringLiteral("passwordField"), QStringLiteral("Password"),
                      QStringLiteral("lock_outline"));
    password_->setPlaceholderText(QStringLiteral("Enter your secret password"));
    password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                   Qt::ImhNoPredictiveText);
    eye_ = password_->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye_->setObjectName(QStringLiteral("passwordEye"));
    layout->addWidget(password_);
    passwordMessageLabel_ = fieldMessage(QStringLiteral("passwordMessage"));
    layout->addSpacing(4);
    layout->addWidget(passwordMessageLabel_);
    layout->addSpacing(14);

    remember_ = new ErpCheckBox(QStringLiteral("Remember this workstation"), ErpTheme::secondary());
    remember_->setObjectName(QStringLiteral("rememberWorkstation"));
    remember_->setChecked(true);
    ErpTheme::applyStyle(remember_, ErpTheme::text(13.5, ErpTheme::bodyText()));
    QPushButton* forgot =
        ErpButtons::link(QStringLiteral("Forgot Password?"), ErpTheme::tealText(), {}, true);
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    auto* rememberRow = new QWidget;
    rememberRow->setLayout(new ErpEndsLayout(remember_, forgot));
    layout->addWidget(rememberRow);
    layout->addSpacing(22);

    signIn_ = new SignInButton;
    layout->addWidget(signIn_);
    layout->addSpacing(26);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    ErpTheme::fillBackground(divider, ErpTheme::border());
    layout->addWidget(divider);
    layout->addSpacing(16);

    QPushButton* website = ErpButtons::link(QStringLiteral("Public Website"), ErpTheme::linkGrey(),
                                            QStringLiteral("arrow_back"));
    website->setObjectName(QStringLiteral("publicWebsite"));
    auto* scoped = new QWidget;
    auto* scopedLayout = new QHBoxLayout(scoped);
    scopedLayout->setContentsMargins(0, 0, 0, 0);
    scopedLayout->setSpacing(6);
    scopedLayout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("verified_user"), 16, ErpTheme::successIcon()));
    scopedLayout->addWidget(ErpTheme::label(QStringLiteral("Scoped Isolation"),
                                            ErpTheme::text(13, ErpTheme::mutedText())));
    auto* footer = new QWidget;
    footer->setLayout(new ErpEndsLayout(website, scoped));
    layout->addWidget(footer);

    connect(login_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, [this] { startDetached(_submit()); });
    connect(signIn_, &QPushButton::clicked, this, [this] { startDetached(_submit()); });
    connect(eye_, &QAction::triggered, this, [this] {
        obscurePassword_ = !obscurePassword_;
        render();
    });
    connect(forgot, &QPushButton::clicked, this, [this] {
        _openExternalUrl(service_.websiteAddress() + QStringLiteral("/forgot-password"));
    });
    connect(website, &QPushButton::clicked, this,
            [this] { _openExternalUrl(service_.websiteAddress()); });
    return form;
}

bool LoginScreen::showcaseShown() const {
    return !showcase_->isHidden();
}

void LoginScreen::render() {
    const bool wide = width() >= kShowcaseMinWidth;
    showcase_->setVisible(wide);
    panel_->setCard(!wide);
    update();

    errorLabel_->setText(errorText_.value_or(QString()));
    errorLabel_->setToolTip(
        errorText_ && !errorDetail_.isEmpty() ? ErpTheme::plainToolTip(errorDetail_) : QString());
    errorBox_->setVisible(errorText_.has_value());
    showMessage(loginMessageLabel_, loginMessage_);
    showMessage(passwordMessageLabel_, passwordMessage_);
    setInvalid(login_, loginMessage_.has_value());
    setInvalid(password_, passwordMessage_.has_value());

    password_->setEchoMode(obscurePassword_ ? QLineEdit::Password : QLineEdit::Normal);
    const QString eyeText =
        obscurePassword_ ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    eye_->setIcon(ErpTheme::icon(obscurePassword_ ? QStringLiteral("visibility")
                                                  : QStringLiteral("visibility_off"),
                                 ErpTheme::mutedText()));
    eye_->setText(eyeText);
    eye_->setToolTip(eyeText);
    for (QToolButton* button : password_->findChildren<QToolButton*>()) {
        if (button->defaultAction() == eye_) {
            button->setAccessibleName(eyeText);
            button->setCursor(Qt::PointingHandCursor);
        }
    }
    signIn_->setBusy(submitting_);
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((width() >= kShowcaseMinWidth) != showcaseShown())
        render();
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, login_, [login = login_] { login->setFocus(Qt::OtherFocusReason); });
}

QColor LoginScreen::paneBackground() const {
    return showcaseShown() ? ErpTheme::surface() : ErpTheme::pageBackground();
}

void LoginScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ErpTheme::signInBackdrop());
    painter.fillRect(pane_->geometry(), paneBackground());
}

QCoro::Task<> LoginScreen::_submit() {
    // The checks run only now, never while typing.
    loginMessage_.reset();
    passwordMessage_.reset();
    if (login_->text().trimmed().isEmpty())
        loginMessage_ = QStringLiteral("Please enter your email or login ID");
    if (password_->text().isEmpty())
        passwordMessage_ = QStringLiteral("Please enter your password");
    if (loginMessage_ || passwordMessage_) {
        render();
        (loginMessage_ ? login_ : password_)->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    submitting_ = true;
    errorText_.reset();
    errorDetail_.clear();
    render();

    const QString login = login_->text().trimmed();
    const QString password = password_->text();
    const bool remember = remember_->isChecked();
    QPointer<LoginScreen> self(this);
    std::optional<QString> failure;
    QString detail;
    try {
        co_await service_.login(login, password, remember);
    } catch (const ApiException& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QStringLiteral("Connection error: ") + erp::errorText(error);
        detail = erp::errorDetail(error);
    }
    if (!self)
        co_return;
    if (failure) {
        self->errorText_ = failure;
        self->errorDetail_ = detail;
    } else
        self->onSignedIn_();
    if (!self)
        co_return;
    self->submitting_ = false;
    self->render();
}

void LoginScreen::_openExternalUrl(const QString& address) {
    // Handed to the OS as one address: no command interpreter sees it. Failures stay silent.
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace erp
