#pragma once

// ErpCounterGrid: the counter cards at the top of a page, four per line from a width of 960,
// two from 560, else one; 14 between cards and between lines.
//
//   auto* counters = new ErpCounterGrid;
//   counters->setCards({
//       ErpCounter::neutral(QStringLiteral("TOTAL STRENGTH"), QStringLiteral("0"),
//                           QStringLiteral("Enrolled Active Students"), QStringLiteral("groups"),
//                           ErpTheme::secondary()),
//       ErpCounter::tinted(QStringLiteral("PRESENT (SELECTED DATE)"), QStringLiteral("0"),
//                          QStringLiteral("0.0% attendance rate"), QStringLiteral("how_to_reg"),
//                          ErpTheme::successIcon(), /*emphasis*/ true),
//   });
//   counters->card(0)->setValue(QString::number(total));
//
// ErpCounterCard: a white card with a bar in the accent colour along its leading edge, the title
// (small, bold, one line), the value (large, extra bold) with the icon at the trailing side in
// the accent colour on a circle of the accent at 12 %, and the caption (one line; bold in the
// accent colour when emphasised, else light grey). A cut title or caption has its full text as
// tooltip.

#include "kit/layouts/erp_card_grid_layout.h"

#include "look/erp_theme.h"
#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

namespace erp {

class ErpElidedLabel;

struct ErpCounter {
    QString title;
    QString value;
    QString caption;
    // A Material Icons name.
    QString icon;
    ErpColor accent;
    ErpColor titleColor;
    ErpColor valueColor;
    bool emphasis = false;

    // Grey title and near-black value beside the accent bar and icon.
    static ErpCounter neutral(const QString& title, const QString& value, const QString& caption,
                              const QString& icon, ErpColor accent, bool emphasis = false);
    // Title and value in the accent colour too.
    static ErpCounter tinted(const QString& title, const QString& value, const QString& caption,
                             const QString& icon, ErpColor accent, bool emphasis = false);
};

class ErpCounterCard : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpCounterCard)

public:
    explicit ErpCounterCard(const ErpCounter& counter, QWidget* parent = nullptr);

    QString title() const;
    QString value() const;
    QString caption() const;
    void setValue(const QString& value);
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void describe();

    ErpColor accent_;
    ErpElidedLabel* title_;
    QLabel* value_;
    ErpElidedLabel* caption_;
};

class ErpCounterGrid : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpCounterGrid)

public:
    static constexpr int kGap = 14;

    explicit ErpCounterGrid(QWidget* parent = nullptr);

    // Cards per line for the width the grid is given.
    static int columnsFor(int width);
    // Replaces the cards.
    void setCards(const QList<ErpCounter>& counters);
    int count() const { return int(cards_.size()); }
    ErpCounterCard* card(int index) const { return cards_.value(index); }

private:
    ErpCardGridLayout* layout_;
    QList<ErpCounterCard*> cards_;
};

} // namespace erp
