#pragma once

#include <QByteArray>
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

// When CAMPUSLINE_SCREENSHOTS=1, saves the widget's current look as
// <build folder>/screenshots/<name>.png and returns that path; otherwise returns an empty string
// and saves nothing. Screenshots are for people to look at, never compared.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace erp::test
