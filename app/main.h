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

signals:
    // The loading screen has been drawn; what the first frame did not need may start.
    void firstFrameDrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _bootstrap();
    void onSignedIn();
    void onSignedOut();
    void render();

    std::unique_ptr<ErpApiService> service_;
    bool bootstrapping_ = true;
    bool signedIn_ = false;
    // The shell shown now began with a stored session, not a sign-in.
    bool resumed_ = false;
    bool checkStarted_ = false;
    QWidget* home_ = nullptr;
};

// Prepares the application (fonts, theme, locale) at once, as tests and benchmarks need it.
void initializeApplication();

// The icon font, registered once per process: in the program, after the first frame.
void registerIconFont();

// The host's word that the user's light or dark mode may have changed: the theme reads the
// system's preference again and follows it.
void systemThemeMayHaveChanged();

// The entry point the host runs: the arguments are handed over and not used. Only what the
// first frame needs is prepared here; the rest follows once it is drawn.
CampuslineApp* appMain(const QStringList& arguments, QWidget* parent = nullptr);

} // namespace erp
