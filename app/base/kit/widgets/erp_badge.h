#pragma once

// ErpBadge: a small rounded label with bold size-11 text on a tinted background.
//
//   layout->addWidget(ErpBadge::success(QStringLiteral("Active")));
//   layout->addWidget(ErpBadge::primary(className));      // service text: shown as plain text
//
// The table delegate draws badges with ErpBadge::paint/sizeFor, so a badge in a table cell and a
// badge widget look the same.

#include "look/erp_theme.h"

#include <QWidget>

namespace erp {

class ErpBadge : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpBadge)

public:
    ErpBadge(ErpTone tone, const QString& text, QWidget* parent = nullptr);

    static ErpBadge* neutral(const QString& text, QWidget* parent = nullptr);
    static ErpBadge* primary(const QString& text, QWidget* parent = nullptr);
    static ErpBadge* success(const QString& text, QWidget* parent = nullptr);
    static ErpBadge* warning(const QString& text, QWidget* parent = nullptr);
    static ErpBadge* danger(const QString& text, QWidget* parent = nullptr);

    ErpTone tone() const { return tone_; }
    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QFont badgeFont();
    // Size of a badge showing `text`.
    static QSize sizeFor(const QString& text);
    // Draws a badge with its top-left corner at `origin`.
    static void paint(QPainter& painter, QPoint origin, ErpTone tone, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErpTone tone_;
    QString text_;
};

} // namespace erp
