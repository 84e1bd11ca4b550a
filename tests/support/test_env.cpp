#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <QtGlobal>

namespace erp::test {

namespace {

std::optional<QByteArray> currentValue(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name);
}

// Texts set just before the picture still wait for their layouts: settle them first, so the
// picture shows what the next frame would (a layout may ask for its children's).
void settleLayouts() {
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool savePicture(QWidget* widget, const QString& path) {
    settleLayouts();
    if (!widget->grab().save(path, "PNG")) {
        qWarning("Cannot save the screenshot %s", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

ScopedEnv::ScopedEnv(const char* name, const QString& value)
    : name_(name)
    , previous_(currentValue(name)) {
    qputenv(name, value.toUtf8());
}

ScopedEnv::ScopedEnv(const char* name)
    : name_(name)
    , previous_(currentValue(name)) {
    qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (previous_) {
        qputenv(name_.constData(), *previous_);
    } else {
        qunsetenv(name_.constData());
    }
}

QString saveScreenshot(QWidget* widget, const QString& name) {
    if (widget == nullptr || qgetenv("CAMPUSLINE_SCREENSHOTS") != "1") {
        return {};
    }
    const QDir folder(QStringLiteral(CAMPUSLINE_TEST_BUILD_DIR "/screenshots"));
    if (!folder.mkpath(QStringLiteral("."))) {
        qWarning("Cannot create the screenshot folder %s", qPrintable(folder.path()));
        return {};
    }
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!savePicture(widget, path))
        return {};
    // A window that can be resized is also drawn at the sizes people use, then given back its
    // own size.
    QWidget* window = widget->window();
    if (!window->isVisible() || window->minimumSize() == window->maximumSize())
        return path;
    const QSize own = window->size();
    for (const QSize size : kScreenshotSizes) {
        window->resize(size);
        savePicture(
            widget,
            folder.filePath(
                QStringLiteral("%1@%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
    }
    window->resize(own);
    settleLayouts();
    return path;
}

} // namespace erp::test
