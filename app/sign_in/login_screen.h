#pragma once

// LoginScreen: the signed-out half of the program. The showcase on the left (windows at least
// 960 px wide), the sign-in form on the right; signs in through the service and hands over to
// the shell through onSignedIn.

#include <QColor>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace erp {

class ErpApiService;
class ErpCheckBox;
class HeroShowcaseSide;
class SignInPanel;
class SignInButton;

class LoginScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginScreen)

public:
    static constexpr int kShowcaseMinWidth = 960;

    LoginScreen(ErpApiService& service, std::function<void()> onSignedIn,
                QWidget* parent = nullptr);
    ~LoginScreen() override;

    bool showcaseShown() const;
    // White beside the showcase, the light page colour when the form stands alone on its card.
    QColor paneBackground() const;
    bool submitting() const { return submitting_; }
    const std::optional<QString>& errorText() const { return errorText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildForm();
    QCoro::Task<> _submit();
    static void _openExternalUrl(const QString& address);
    void render();

    ErpApiService& service_;
    std::function<void()> onSignedIn_;

    bool obscurePassword_ = true;
    bool submitting_ = false;
    std::optional<QString> errorText_;
    // The technical text behind errorText_, as its tooltip.
    QString errorDetail_;
    std::optional<QString> loginMessage_;
    std::optional<QString> passwordMessage_;

    HeroShowcaseSide* showcase_ = nullptr;
    QScrollArea* pane_ = nullptr;
    SignInPanel* panel_ = nullptr;
    QWidget* errorBox_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLabel* loginMessageLabel_ = nullptr;
    QLineEdit* password_ = nullptr;
    QAction* eye_ = nullptr;
    QLabel* passwordMessageLabel_ = nullptr;
    ErpCheckBox* remember_ = nullptr;
    SignInButton* signIn_ = nullptr;
};

} // namespace erp
