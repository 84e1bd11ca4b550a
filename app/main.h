#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

namespace erp {

class ErpApiService;

// The root: owns the one service of the process, checks the stored session behind the
// loading screen, then shows the sign-in screen or the workspace shell.
class CampuslineApp : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampuslineApp)

public:
    explicit CampuslineApp(QWidget* parent = nullptr);
    // For tests: a service built with its own configuration.
    explicit CampuslineApp(std::unique_ptr<ErpApiService> service, QWidget* parent = nullptr);
    ~CampuslineApp() override;

    ErpApiService& service() const { return *service_; }
    bool bootstrapping() const { return bootstrapping_; }
    bool signedIn() const { return signedIn_; }
    // The screen shown now (loading screen, sign-in screen or shell).
    QWidget* home() const { return home_; }

private:
    void _bootstrap();
    void onSignedIn();
    void onSignedOut();
    void render();

    std::unique_ptr<ErpApiService> service_;
    bool bootstrapping_ = true;
    bool signedIn_ = false;
    QWidget* home_ = nullptr;
};

// Prepares the application (fonts, theme, locale, title) once per process.
void initializeApplication();

// The entry point the host runs: the arguments are handed over and not used.
CampuslineApp* appMain(const QStringList& arguments, QWidget* parent = nullptr);

} // namespace erp
