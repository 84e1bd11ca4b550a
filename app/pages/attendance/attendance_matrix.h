#pragma once

// AttendanceMatrix: the tinted body of a class or scope matrix: a progress indicator while a
// load runs, otherwise the cards in lines of equal width (four from a width of 1060, three from
// 760, two from 480, else one; 14 between cards and lines), otherwise the empty text.
//
//   auto* matrix = new AttendanceMatrix(QStringLiteral("No classes configured yet."));
//   matrix->setCards(looks);        // one AttendanceMatrixCard per look, in order
//   matrix->setLoading(true);
//   connect(matrix, &AttendanceMatrix::openRequested, this, [this](int card) { ... });

#include "pages/attendance/attendance_matrix_card.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace erp {

class ErpCardGridLayout;

class AttendanceMatrix : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AttendanceMatrix)

public:
    static constexpr int kGap = 14;

    explicit AttendanceMatrix(const QString& emptyText, QWidget* parent = nullptr);

    // Cards per line in a width.
    static int cardsPerLine(int width);

    void setCards(const QList<AttendanceMatrixCard::Look>& looks);
    void setLoading(bool loading);
    bool loading() const { return loading_; }
    const QList<AttendanceMatrixCard*>& cards() const { return cards_; }
    QLabel* emptyLabel() const { return empty_; }
    // What shows now: the progress indicator, the cards or the empty text.
    QWidget* shown() const;

signals:
    // The button of card `index` was pressed.
    void openRequested(int index);

private:
    void render();

    bool loading_ = true;
    QVBoxLayout* body_;
    QWidget* busy_;
    QWidget* grid_;
    ErpCardGridLayout* gridLayout_;
    QLabel* empty_;
    QList<AttendanceMatrixCard*> cards_;
};

} // namespace erp
