/*
 * Builds the sign-in form and runs the sign-in. The button and the Return key in the password
 * field both lead to submit, which awaits the service's login. Success calls onSignedIn_, while a
 * failure is shown in the error label, hidden until then.
 */
#include "screens/login_screen.h"

#include "services/api_service.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace erp {

LoginScreen::LoginScreen(ErpApiService& service, std::function<void()> onSignedIn, QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , onSignedIn_(std::move(onSignedIn))
    , login_(new QLineEdit)
    , password_(new QLineEdit)
    , error_(new QLabel)
    , submitButton_(new QPushButton(QStringLiteral("Sign In"))) {
    setObjectName(QStringLiteral("loginScreen"));
    login_->setObjectName(QStringLiteral("loginField"));
    password_->setObjectName(QStringLiteral("passwordField"));
    password_->setEchoMode(QLineEdit::Password);
    error_->setObjectName(QStringLiteral("loginError"));
    // The label may show text from the service, which must not be read as markup.
    error_->setTextFormat(Qt::PlainText);
    error_->hide();
    submitButton_->setObjectName(QStringLiteral("signInButton"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Email or Login ID"), login_);
    form->addRow(QStringLiteral("Password"), password_);
    form->addRow(error_);
    form->addRow(submitButton_);
    connect(submitButton_, &QPushButton::clicked, this, &LoginScreen::submit);
    connect(password_, &QLineEdit::returnPressed, this, &LoginScreen::submit);
}

void LoginScreen::submit() {
    // The guarded pointer travels as a parameter because the coroutine frame keeps parameters,
    // while captures would end with the temporary lambda.
    [](QPointer<LoginScreen> self) -> QCoro::Task<> {
        QString failure;
        try {
            co_await self->service_.login(self->login_->text(), self->password_->text(), true);
        } catch (const ApiException& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            // Failures other than ApiException get this prefix, to tell them from messages shown
            // as they came.
            failure = QStringLiteral("Connection error: ") + errorText(error);
        }
        // The screen may have been deleted during the wait, so no member is touched before this
        // test.
        if (!self)
            co_return;
        if (failure.isEmpty()) {
            self->onSignedIn_();
            co_return;
        }
        self->error_->setText(failure);
        self->error_->show();
    }(this);
}

} // namespace erp
