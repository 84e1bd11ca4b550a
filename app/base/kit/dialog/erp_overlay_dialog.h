#pragma once

// ErpOverlayDialog: a modal dialog drawn inside the window: a dimming barrier over the whole
// window and a centred white panel with a title, a content area of fixed width (scrolling when
// it does not fit) and actions at the bottom right.
//
// Keys: Escape closes as Cancel does (asking first while there are unsaved changes); Enter presses the focused button, or else triggers the primary action
// (never from a multi-line field, never by the repeats of a held key, and not when
// Options::enterTriggersPrimary is false); Tab stays inside the panel. A click on the barrier
// dismisses unless Options::dismissOnBarrierClick is off.
//
// Dialogs never run a nested event loop. A dialog with a result derives from ErpResultDialog<T>:
//
//   class RemarkDialog : public ErpResultDialog<std::optional<QString>> {
//   public:
//       explicit RemarkDialog(QWidget* context)
//           : ErpResultDialog(context, QStringLiteral("Add Remark"), {}, std::nullopt) {
//           auto* remark = new QLineEdit;
//           setContent(remark);
//           addCancelButton();
//           setPrimaryButton(ErpButtons::primary(QStringLiteral("Save Remark")));
//           connect(this, &ErpOverlayDialog::primaryTriggered, this,
//                   [this, remark] { closeWith(remark->text()); });
//       }
//   };
//
// and is awaited:
//
//   auto* dialog = new RemarkDialog(this);
//   dialog->open();
//   std::optional<QString> result = co_await dialog->result();
//   if (!self) co_return;                       // the page may be gone by now
//
// The dialog deletes itself once closed; the awaited result stays valid.

#include "kit/async/erp_outcome.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace erp {

class ErpOverlayDialog : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpOverlayDialog)

public:
    struct Options {
        bool dismissOnBarrierClick = true;
        // Width of the content area in logical pixels.
        int contentWidth = 440;
        bool enterTriggersPrimary = true;
        qreal titleSize = 18;
    };

    // The dialog covers `context`'s window.
    ErpOverlayDialog(QWidget* context, const QString& title, Options options);
    ~ErpOverlayDialog() override;

    // A framed panel (a register with many rows): the content fills the panel, which then has
    // no title row, padding or actions of its own and takes the window's room up to `size`,
    // kept `margins` (left and right, top and bottom) from the window's edges.
    void setFramed(QSize size, QSize margins);
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    // A text button that dismisses the dialog.
    QPushButton* addCancelButton(const QString& text = QStringLiteral("Cancel"));
    // Adds the primary button at the right end; its click emits primaryTriggered.
    void setPrimaryButton(QPushButton* button);
    QPushButton* primaryButton() const { return primary_; }
    // Where the white panel sits, in the window's coordinates.
    QRect panelGeometry() const;

    void open();
    bool isOpen() const { return open_; }
    // Closes without a result, asking nothing.
    void dismiss();
    // Closes as Escape, a click on the barrier and Cancel do: at once, or, while there are
    // unsaved changes, once the user chose to discard them.
    void requestClose();
    // Emits primaryTriggered when the primary button is there and enabled.
    void triggerPrimary();

    // The dialog open over `context`'s window, if any (the topmost when several are stacked).
    static ErpOverlayDialog* openDialog(QWidget* context);

signals:
    void primaryTriggered();
    void dismissed();

protected:
    // Hides the dialog and deletes it once control returns to the event loop.
    void closeDialog();
    virtual void onDismissed() {}
    // Called once open() has shown the dialog.
    virtual void onOpened() {}
    // What requestClose() asks about before it closes.
    virtual bool hasUnsavedChanges() { return false; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPanel();
    void layoutFramedPanel();
    QList<QWidget*> focusableChildren() const;
    QCoro::Task<> askToDiscard();

    Options options_;
    QWidget* panel_;
    QLabel* title_;
    QScrollArea* scroll_;
    QWidget* content_ = nullptr;
    QHBoxLayout* actions_;
    QPushButton* primary_ = nullptr;
    // Valid for a framed panel.
    QSize frameSize_;
    QSize frameMargins_;
    QPointer<QWidget> previousFocus_;
    bool open_ = false;
};

// A dialog that resolves one value: `dismissedValue` when it closes without a result.
template <typename T> class ErpResultDialog : public ErpOverlayDialog {
public:
    ErpResultDialog(QWidget* context, const QString& title, Options options, T dismissedValue)
        : ErpOverlayDialog(context, title, options)
        , dismissedValue_(std::move(dismissedValue)) {}
    ~ErpResultDialog() override { outcome_.resolve(dismissedValue_); }

    ErpOutcome<T> result() const { return outcome_; }

    void closeWith(T value) {
        outcome_.resolve(std::move(value));
        closeDialog();
    }

protected:
    void onDismissed() override { outcome_.resolve(dismissedValue_); }

private:
    T dismissedValue_;
    ErpOutcome<T> outcome_;
};

} // namespace erp
