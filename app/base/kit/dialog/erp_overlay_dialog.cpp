/*
 * Lays a barrier over the whole window with a centred panel on it, and keeps mouse, keys and focus
 * inside while it is open. Cancel, Escape and a click on the barrier go through requestClose(),
 * which asks first when there are unsaved changes and then calls dismiss(); a click on the primary
 * button and Enter go through triggerPrimary(). Every close ends in closeDialog(), which restores
 * the focus and deletes the dialog later. The content and buttons are set before open(), which
 * lays out the panel; each resize of the window lays it out again.
 */
#include "kit/dialog/erp_overlay_dialog.h"

#include "kit/async/detached_task.h"
#include "kit/dialog/confirm_delete_dialog.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace erp {

namespace {

constexpr int kPanelPadding = 24;
constexpr int kPanelRadius = 16;
constexpr int kWindowMargin = 24;
constexpr int kScrollBarGap = 6;

class DialogPanel : public QFrame {
public:
    explicit DialogPanel(QWidget* parent)
        : QFrame(parent) {
        setObjectName(QStringLiteral("erpDialogPanel"));
        // Clicks on the panel are the panel's own, never a click on the barrier.
        setAttribute(Qt::WA_NoMousePropagation);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ErpTheme::border(), 1));
        painter.setBrush(ErpTheme::surface());
        // The half-pixel inset centres the one-pixel line on whole pixels: a panel 400 wide is
        // outlined from 0.5 to 399.5, filling columns 0 and 399 without blur.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius,
                                kPanelRadius);
    }
};

bool isMultiLine(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// Buttons that Enter should press. Check boxes and radio buttons are left out, so Enter on them
// goes on to the primary action.
bool isPushLike(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) &&
           !qobject_cast<const QCheckBox*>(widget) && !qobject_cast<const QRadioButton*>(widget);
}

} // namespace

// The parent is the window of `context`, not `context` itself, so the barrier covers the whole
// window and dialogs opened from one another are siblings.
ErpOverlayDialog::ErpOverlayDialog(QWidget* context, const QString& title, Options options)
    : QWidget(context->window())
    , options_(options)
    , panel_(new DialogPanel(this))
    , title_(ErpTheme::label(title, ErpTheme::heading(options.titleSize)))
    , scroll_(new QScrollArea)
    , actions_(new QHBoxLayout) {
    setObjectName(QStringLiteral("erpOverlayDialog"));
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    title_->setObjectName(QStringLiteral("dialogTitle"));
    title_->setWordWrap(true);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the fields; the area follows the focused one.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);

    actions_->setSpacing(10);
    actions_->addStretch();

    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(kPanelPadding, kPanelPadding - 2, kPanelPadding, kPanelPadding - 4);
    layout->setSpacing(18);
    layout->addWidget(title_);
    layout->addWidget(scroll_, 1);
    layout->addLayout(actions_);
    // A panel without a title (the command palette) starts with its content. Only once the
    // title has its parent: shown before, it would open as a window of its own and take the
    // activation from the real one.
    title_->setVisible(!title.isEmpty());

    // No layout manages the overlay, so it follows the window's size through this filter.
    parentWidget()->installEventFilter(this);
    // An explicitly hidden child stays hidden when its parent is shown later.
    hide();
}

ErpOverlayDialog::~ErpOverlayDialog() = default;

// Switches to a panel of fixed size without title or padding. A valid frameSize_ is what
// layoutPanel() goes by; `margins` is the least gap to the window's edge on each side.
void ErpOverlayDialog::setFramed(QSize size, QSize margins) {
    frameSize_ = size;
    frameMargins_ = margins;
    title_->hide();
    panel_->layout()->setContentsMargins(0, 0, 0, 0);
    panel_->layout()->setSpacing(0);
    if (open_)
        layoutPanel();
}

void ErpOverlayDialog::setContent(QWidget* content) {
    content_ = content;
    // The scroll area takes ownership, and a later call deletes the content set before.
    scroll_->setWidget(content_);
    // The scroll area fills its widget by default; the panel's white shows through instead.
    content_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    if (open_)
        layoutPanel();
}

QPushButton* ErpOverlayDialog::addCancelButton(const QString& text) {
    auto* cancel = ErpButtons::text(text);
    cancel->setObjectName(QStringLiteral("dialogCancel"));
    connect(cancel, &QPushButton::clicked, this, &ErpOverlayDialog::requestClose);
    actions_->addWidget(cancel);
    return cancel;
}

void ErpOverlayDialog::setPrimaryButton(QPushButton* button) {
    primary_ = button;
    primary_->setObjectName(QStringLiteral("dialogPrimary"));
    connect(primary_, &QPushButton::clicked, this, &ErpOverlayDialog::triggerPrimary);
    actions_->addWidget(primary_);
}

QRect ErpOverlayDialog::panelGeometry() const {
    // The panel's geometry is relative to the overlay; adding pos() gives it in the window's
    // coordinates.
    return panel_->geometry().translated(pos());
}

void ErpOverlayDialog::open() {
    open_ = true;
    // Remembered before show() and setFocus() can move the focus; closeDialog() gives it back.
    previousFocus_ = QApplication::focusWidget();
    setGeometry(parentWidget()->rect());
    layoutPanel();
    show();
    raise();
    const QList<QWidget*> focusable = focusableChildren();
    QWidget* first = nullptr;
    for (QWidget* widget : focusable) {
        if (content_ && content_->isAncestorOf(widget)) {
            first = widget;
            break;
        }
    }
    // Without a field in the content, the primary button gets the focus, then whatever else can
    // take it. The overlay itself comes last, so that Escape still arrives here.
    if (!first)
        first = primary_ ? primary_ : (focusable.isEmpty() ? nullptr : focusable.front());
    if (first)
        first->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
    onOpened();
}

void ErpOverlayDialog::dismiss() {
    if (!open_)
        return;
    // Both notices go out while the dialog still counts as open; closeDialog() ends that.
    onDismissed();
    emit dismissed();
    closeDialog();
}

void ErpOverlayDialog::requestClose() {
    // While the question is open above, it answers first.
    if (!open_ || openDialog(this) != this)
        return;
    if (!hasUnsavedChanges()) {
        dismiss();
        return;
    }
    startDetached(askToDiscard());
}

QCoro::Task<> ErpOverlayDialog::askToDiscard() {
    // The dialog may be closed and deleted by other code while the question waits for its answer.
    QPointer<ErpOverlayDialog> self(this);
    const bool discard = co_await confirmDiscardDialog(this);
    if (self && discard)
        self->dismiss();
}

void ErpOverlayDialog::triggerPrimary() {
    // Enter reaches this without passing the button, so the enabled state has to be tested here.
    if (open_ && primary_ && primary_->isEnabled())
        emit primaryTriggered();
}

void ErpOverlayDialog::closeDialog() {
    if (!open_)
        return;
    // Cleared at once, so that further close requests and primary presses do nothing until the
    // deferred deletion.
    open_ = false;
    // Focus leaves before the panel hides, so that the window keeps a focused widget.
    QWidget* focused = QApplication::focusWidget();
    // A focus that has already moved outside the dialog is left where it is.
    if (!focused || isAncestorOf(focused) || focused == this) {
        if (previousFocus_ && !isAncestorOf(previousFocus_))
            previousFocus_->setFocus(Qt::PopupFocusReason);
        else
            parentWidget()->setFocus(Qt::PopupFocusReason);
    }
    hide();
    // Deferred, because the call often comes from a click or key handler of the dialog's own
    // widgets.
    deleteLater();
}

ErpOverlayDialog* ErpOverlayDialog::openDialog(QWidget* context) {
    // Qt keeps sibling widgets in stacking order and open() raises its dialog, so the search from
    // the back meets the topmost open one first. Closed dialogs awaiting deletion are passed over.
    const QList<ErpOverlayDialog*> dialogs =
        context->window()->findChildren<ErpOverlayDialog*>(Qt::FindDirectChildrenOnly);
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        if ((*it)->isOpen())
            return *it;
    }
    return nullptr;
}

void ErpOverlayDialog::layoutFramedPanel() {
    const QSize room(qMax(200, width() - 2 * frameMargins_.width()),
                     qMax(160, height() - 2 * frameMargins_.height()));
    // An overlay of 1000 by 700 with margins of 40 leaves 920 by 620; a frame of 1100 by 500
    // becomes 920 by 500, placed at 40, 100.
    const QSize size = frameSize_.boundedTo(room);
    if (content_)
        content_->setFixedSize(size);
    scroll_->setFixedHeight(size.height());
    panel_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
}

void ErpOverlayDialog::layoutPanel() {
    if (frameSize_.isValid()) {
        layoutFramedPanel();
        return;
    }
    const int maxWidth = qMax(200, width() - 2 * kWindowMargin);
    // For a content width of 380 in a window 800 wide, the panel is 428 wide and starts at 186. A
    // window 400 wide limits the panel to 352 and the content to 304.
    int panelWidth = qMin(options_.contentWidth + 2 * kPanelPadding, maxWidth);
    int contentWidth = panelWidth - 2 * kPanelPadding;
    // Measuring also fixes the content's width, so the last call decides the width it keeps.
    const auto contentHeightAt = [this](int width) {
        if (!content_)
            return 0;
        content_->setFixedWidth(width);
        return content_->hasHeightForWidth() ? content_->heightForWidth(width)
                                             : content_->sizeHint().height();
    };
    int contentHeight = contentHeightAt(contentWidth);
    // A missing title or an actions row without buttons takes no room, nor its spacing.
    const int titleHeight =
        title_->isVisibleTo(panel_) ? title_->heightForWidth(contentWidth) + 18 : 0;
    const int actionsHeight = actions_->isEmpty() ? 0 : actions_->sizeHint().height() + 18;
    // These paddings and the 18 above repeat the margins and spacing set in the constructor; both
    // places must change together.
    const int chrome = (kPanelPadding - 2) + titleHeight + actionsHeight + (kPanelPadding - 4);
    const int maxHeight = qMax(160, height() - 2 * kWindowMargin);
    // In a window 600 high the panel may take 552. With a chrome of 138 there are 414 left, so
    // content 500 high scrolls and the panel's top lies at 24.
    if (contentHeight > maxHeight - chrome) {
        // The scroll bar gets a lane of its own beside the fields, never over them: the panel
        // widens by it, or where the window is too narrow, the fields give it their room.
        const int lane = scroll_->verticalScrollBar()->sizeHint().width() + kScrollBarGap;
        if (panelWidth + lane <= maxWidth) {
            panelWidth += lane;
        } else {
            contentWidth -= lane;
            // Narrower content may wrap onto more lines, so its height is measured again.
            contentHeight = contentHeightAt(contentWidth);
        }
    }
    // The chrome alone can exceed the height of a very low window; the area then gets 0, not a
    // negative height.
    const int scrollHeight = qMax(0, qMin(contentHeight, maxHeight - chrome));
    scroll_->setFixedHeight(scrollHeight);
    const int panelHeight = chrome + scrollHeight;
    panel_->setGeometry((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth,
                        panelHeight);
}

QList<QWidget*> ErpOverlayDialog::focusableChildren() const {
    QList<QWidget*> result;
    // The focus chain gives the tab order; keep the widgets that live in the panel.
    QWidget* widget = panel_->nextInFocusChain();
    const QWidget* start = widget;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at its
    // start.
    do {
        if (panel_->isAncestorOf(widget) && widget->isVisibleTo(panel_) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            result.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget && widget != start);
    return result;
}

void ErpOverlayDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ErpTheme::barrier());
}

void ErpOverlayDialog::mousePressEvent(QMouseEvent* event) {
    // Accepted wherever it lands, so that the page behind never gets the click.
    event->accept();
    if (options_.dismissOnBarrierClick && !panel_->geometry().contains(event->position().toPoint()))
        requestClose();
}

void ErpOverlayDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        requestClose();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        QWidget* focused = QApplication::focusWidget();
        // Enter in a text area belongs to the text and must not send the form.
        if (focused && isAncestorOf(focused) && isMultiLine(focused))
            return;
        // Enter on another button, such as Cancel, presses that one; the primary button goes on to
        // the check below.
        if (focused && isAncestorOf(focused) && isPushLike(focused) && focused != primary_) {
            if (!event->isAutoRepeat())
                static_cast<QAbstractButton*>(focused)->click();
            return;
        }
        // A held Enter acts once: its repeats, also of a press begun before the dialog opened
        // (the key that opened it), never trigger the primary action.
        if (options_.enterTriggersPrimary && !event->isAutoRepeat())
            triggerPrimary();
        return;
    }
    // Keys stop here: the page behind the barrier gets none of them.
    event->accept();
}

bool ErpOverlayDialog::focusNextPrevChild(bool next) {
    const QList<QWidget*> focusable = focusableChildren();
    // True even with nothing to focus: false would let Qt carry the focus on to the page behind.
    if (focusable.isEmpty())
        return true;
    const qsizetype current = focusable.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    if (current < 0)
        target = next ? 0 : focusable.size() - 1;
    else
        target = (current + (next ? 1 : focusable.size() - 1)) % focusable.size();
    focusable[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ErpOverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && open_) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    }
    // The resize is only observed; the window still handles it itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace erp
