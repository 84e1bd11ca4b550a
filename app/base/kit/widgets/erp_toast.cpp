#include "kit/widgets/erp_toast.h"

#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_message_label.h"
#include "look/erp_theme.h"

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
    , label_(messageLabel(ErpTheme::text(13.5, ErpTheme::onDark(), QFont::DemiBold))) {
    setObjectName(QStringLiteral("erpToast"));
    // Clicks go to what lies under the bar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setObjectName(QStringLiteral("toastText"));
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
    toast->label_->setText(text);
    toast->setAccessibleName(text);
    toast->place();
    toast->show();
    toast->raise();
    toast->timer_.start();
    return toast;
}

ErpToast* ErpToast::current(QWidget* context) {
    return context->window()->findChild<ErpToast*>(QString(), Qt::FindDirectChildrenOnly);
}

QString ErpToast::text() const {
    return label_->text();
}

void ErpToast::place() {
    const QWidget* window = parentWidget();
    const int width = qMin(kMaxWidth, window->width() - 32);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    QRect spot((window->width() - width) / 2, window->height() - height - kBottomMargin, width,
               height);
    // Over an open dialog the bar keeps off its buttons at the panel's foot: above the panel
    // where there is room, else at the top of the window, over the panel's title.
    if (const ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(parentWidget())) {
        const QRect panel = dialog->panelGeometry();
        if (spot.intersects(panel))
            spot.moveTop(qMax(kBottomMargin, panel.top() - height - kBottomMargin));
    }
    setGeometry(spot);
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
        if (event->type() == QEvent::Resize) {
            // Once more when an open dialog has laid itself out for the new size.
            place();
            QMetaObject::invokeMethod(this, &ErpToast::place, Qt::QueuedConnection);
        } else if (event->type() == QEvent::ChildAdded) {
            // A dialog opened after the message stays below it, and the message off its
            // buttons.
            QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
            QMetaObject::invokeMethod(this, &ErpToast::place, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace erp
