/*
 * Declares the sign-in widget, which keeps its input fields, error label and button as members so
 * that submit can reach them after construction.
 */
#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QLabel;
class QPushButton;

namespace erp {

class ErpApiService;

// Sign-in form: login and password, then the root's onSignedIn.
class LoginScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginScreen)

public:
    LoginScreen(ErpApiService& service, std::function<void()> onSignedIn,
                QWidget* parent = nullptr);

private:
    void submit();

    // Held by reference: the service must outlive the screen.
    ErpApiService& service_;
    std::function<void()> onSignedIn_;
    QLineEdit* login_;
    QLineEdit* password_;
    QLabel* error_;
    QPushButton* submitButton_;
};

} // namespace erp
