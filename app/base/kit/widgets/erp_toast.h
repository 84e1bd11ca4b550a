#pragma once

// ErpToast: the transient message bar at the bottom of the window, drawn above every overlay.
//
//   ErpToast::showMessage(this, QStringLiteral("Error: ") + errorText(error));
//
// A new message replaces the one shown; the bar goes away by itself after a few seconds. The
// text is plain text. Over an open dialog whose panel reaches the window's foot, the bar moves
// above the panel (or to the window's top) so that it never covers the dialog's buttons.

#include <QTimer>
#include <QWidget>

class QLabel;

namespace erp {

class ErpToast : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpToast)

public:
    static constexpr int kDisplayMs = 4000;

    // Shows `text` over `context`'s window.
    static ErpToast* showMessage(QWidget* context, const QString& text);
    // The bar shown over `context`'s window, if any.
    static ErpToast* current(QWidget* context);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ErpToast(QWidget* window);
    void place();

    QLabel* label_;
    QTimer timer_;
};

} // namespace erp
