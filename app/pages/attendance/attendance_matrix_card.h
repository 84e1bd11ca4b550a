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
//   look.showTaken(cls);        // "✓ Marked (40 P • 2 A)", "View / Edit in Popup", outlined
//   look.figure = QStringLiteral("95%");
//   auto* card = new AttendanceMatrixCard(look);
//   connect(card, &AttendanceMatrixCard::openRequested, this, [this] { ... });

#include "kit/table/erp_table_cells.h"
#include "models/json_value.h"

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

        // A register taken: its "present_count" and "absent_count" in a green badge, an
        // outlined "View / Edit in Popup".
        void showTaken(const JsonValue& counts);
        // A register still to take: `pending` in an amber badge, "Take Attendance".
        void showPending(const QString& pending);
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
