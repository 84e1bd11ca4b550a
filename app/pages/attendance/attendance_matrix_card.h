#pragma once

// AttendanceMatrixCard: one card of a class or scope matrix: a white card with a bar along its
// left edge (green when the register is taken, amber while it is pending), a top line with an
// icon, the title and a small grey chip, a badge (with a figure at its right on a marked
// class), and a full-width teal button that opens the register.
//
//   AttendanceMatrixCard::Look look;
//   look.icon = QStringLiteral("school");
//   look.title = className;
//   look.chip = QStringLiteral("42 Students");
//   look.marked = true;
//   look.badge = {ErpTone::Success, QStringLiteral("✓ Marked (40 P • 2 A)")};
//   look.figure = QStringLiteral("95%");
//   look.buttonLabel = QStringLiteral("View / Edit in Popup");
//   look.outlined = true;
//   auto* card = new AttendanceMatrixCard(look);
//   connect(card, &AttendanceMatrixCard::openRequested, this, [this] { ... });

#include "kit/table/erp_table_cells.h"

#include <QFrame>

class QPushButton;

namespace erp {

class AttendanceMatrixCard : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceMatrixCard)

public:
    struct Look {
        QString icon;
        QString title;
        QString chip;
        bool marked = false;
        ErpCellBadge badge{ErpTone::Neutral, {}};
        // Shown in green at the right of the badge; none when empty.
        QString figure;
        QString buttonLabel;
        QString buttonIcon;
        bool outlined = false;
    };

    explicit AttendanceMatrixCard(const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    QPushButton* button() const { return button_; }

signals:
    void openRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QPushButton* button_;
};

} // namespace erp
