/*
 * Shows a short message in a rounded bar near the bottom of a window. showMessage reuses the bar
 * that current finds or creates one, then sets its text, places it and restarts the timer, whose
 * timeout deletes the bar. Until then an event filter on the window keeps the bar in position and
 * on top.
 */
#include "theme/erp_toast.h"

#include "theme/erp_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace erp {

namespace {
constexpr int kMaxWidth = 560;
constexpr int kBottomMargin = 24;
} // namespace

ErpToast::ErpToast(QWidget* window)
    : QWidget(window)
    , label_(ErpTheme::label({}, ErpTheme::text(13.5, ErpTheme::onDark(), QFont::DemiBold))) {
    setObjectName(QStringLiteral("erpToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setObjectName(QStringLiteral("toastText"));
    label_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    layout->addWidget(label_);
    timer_.setSingleShot(true);
    timer_.setInterval(kDisplayMs);
    connect(&timer_, &QTimer::timeout, this, &QObject::deleteLater);
    window->installEventFilter(this);
}

ErpToast* ErpToast::showMessage(QWidget* context, const QString& text) {
    QWidget* window = context->window();
    ErpToast* toast = current(window);
    if (!toast)
        toast = new ErpToast(window);
    // The text must be set before place(), because the bar's height follows from how the text
    // wraps.
    toast->label_->setText(text);
    toast->setAccessibleName(text);
    toast->place();
    toast->show();
    toast->raise();
    // Starting a running timer begins its interval again, so a message shown in a reused bar gets
    // the full display time.
    toast->timer_.start();
    return toast;
}

ErpToast* ErpToast::current(QWidget* context) {
    // Direct children only: a dialog parented to this window can hold a bar of its own, which must
    // not be taken for this window's.
    return context->window()->findChild<ErpToast*>(QString(), Qt::FindDirectChildrenOnly);
}

QString ErpToast::text() const {
    return label_->text();
}

void ErpToast::place() {
    const QWidget* window = parentWidget();
    // A window 1220 wide gives a bar of 560 at x = 330; one 400 wide gives 368 at x = 16.
    const int width = qMin(kMaxWidth, window->width() - 32);
    // heightForWidth is -1 when the layout's height does not depend on its width; the size hint
    // serves then.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - kBottomMargin, width,
                height);
}

void ErpToast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ErpTheme::toastBackground());
    painter.drawRoundedRect(rect(), 10, 10);
}

bool ErpToast::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        // ChildAdded arrives while the new child is still being set up, so the raise is queued to
        // run after that.
        if (event->type() == QEvent::Resize)
            place();
        else if (event->type() == QEvent::ChildAdded)
            // A dialog opened after the message stays below it.
            QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace erp
