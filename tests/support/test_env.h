#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace erp::test {

// Sets (or unsets) an environment variable for its lifetime, then restores the earlier value,
// including its absence.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value);
    // Unsets the variable.
    explicit ScopedEnv(const char* name);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> previous_;
};

// The window sizes every screen is also drawn at.
inline constexpr QSize kScreenshotSizes[] = {{900, 700}, {1366, 620}, {1366, 820}};

// When CAMPUSLINE_SCREENSHOTS=1, saves the widget's current look as
// <build folder>/screenshots/<name>.png and returns that path; otherwise returns an empty string
// and saves nothing. When its window can be resized, the widget is also saved as
// <name>@900x700.png, <name>@1366x620.png and <name>@1366x820.png, each drawn with its window at
// that size; the window gets its own size back. Screenshots are for people to look at, never
// compared.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace erp::test
