/*
 * Shows one of three pages in a tinted box: a spinner, a grid of cards or a text. setCards() and
 * setLoading() only change the state and then call render(), which picks the page from it. A press
 * on a card's button comes out as openRequested() with that card's position in the list.
 */
#include "pages/attendance/attendance_matrix.h"

#include "kit/layouts/erp_card_grid_layout.h"
#include "kit/widgets/erp_spinner.h"
#include "kit/widgets/erp_tinted_box.h"
#include "look/erp_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace erp {

// Members initialise in the order of their declaration, so grid_ must stay declared before
// gridLayout_, which is built on it.
AttendanceMatrix::AttendanceMatrix(const QString& emptyText, QWidget* parent)
    : QWidget(parent)
    , body_(new QVBoxLayout)
    , busy_(new QWidget)
    , grid_(new QWidget)
    , gridLayout_(new ErpCardGridLayout(&AttendanceMatrix::cardsPerLine, kGap, grid_))
    , empty_(ErpTheme::label(emptyText, ErpTheme::text(13.5, ErpTheme::mutedText()))) {
    setObjectName(QStringLiteral("attendanceMatrix"));
    auto* tint = new ErpTintedBox(ErpTheme::pageBackground(), ErpTheme::border(), 12);
    auto* tintLayout = new QVBoxLayout(tint);
    tintLayout->setContentsMargins(16, 16, 16, 16);
    tintLayout->addLayout(body_);

    busy_->setObjectName(QStringLiteral("matrixBusy"));
    busy_->setAccessibleName(QStringLiteral("Loading"));
    busy_->setMinimumHeight(140);
    auto* busyLayout = new QVBoxLayout(busy_);
    busyLayout->addWidget(new ErpSpinner(ErpTheme::registerTeal(), 34), 0, Qt::AlignCenter);
    body_->addWidget(busy_);

    grid_->setObjectName(QStringLiteral("matrixCards"));
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(grid_);

    empty_->setObjectName(QStringLiteral("matrixEmptyText"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setMinimumHeight(90);
    body_->addWidget(empty_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->addWidget(tint);
    // Comes last: a page made visible while it still had no parent would open as a window of its
    // own.
    render();
}

// Tested from the widest down, so a lower bound is enough: 1059 fails the first test and gives 3,
// 479 fails them all and gives 1.
int AttendanceMatrix::cardsPerLine(int width) {
    if (width >= 1060)
        return 4;
    if (width >= 760)
        return 3;
    if (width >= 480)
        return 2;
    return 1;
}

// Replaces the whole list, so pointers taken earlier from cards() are dead afterwards. During a
// load the new cards stay hidden until setLoading(false).
void AttendanceMatrix::setCards(const QList<AttendanceMatrixCard::Look>& looks) {
    qDeleteAll(cards_);
    cards_.clear();
    for (int index = 0; index < looks.size(); ++index) {
        auto* card = new AttendanceMatrixCard(looks[index]);
        connect(card, &AttendanceMatrixCard::openRequested, this,
                [this, index] { emit openRequested(index); });
        gridLayout_->addWidget(card);
        cards_.append(card);
    }
    render();
}

void AttendanceMatrix::setLoading(bool loading) {
    loading_ = loading;
    render();
}

QWidget* AttendanceMatrix::shown() const {
    // isHidden() tells what render() chose even before the window is on screen, when isVisible()
    // is false for all three.
    for (QWidget* page : {busy_, grid_, static_cast<QWidget*>(empty_)}) {
        if (!page->isHidden())
            return page;
    }
    return nullptr;
}

void AttendanceMatrix::render() {
    // Loading wins over cards, and cards win over the empty text.
    QWidget* shown = empty_;
    if (loading_)
        shown = busy_;
    else if (!cards_.isEmpty())
        shown = grid_;
    // Only the shown one takes room: the body is as tall as what it shows.
    busy_->setVisible(shown == busy_);
    grid_->setVisible(shown == grid_);
    empty_->setVisible(shown == empty_);
}

} // namespace erp
