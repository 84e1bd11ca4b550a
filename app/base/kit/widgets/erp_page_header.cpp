/*
 * Places a title block and an actions block side by side by hand, without a layout of its own.
 * actionsWidth() splits the width, and both heightForWidth() and arrange() use that split, so the
 * height promised to the parent layout fits what resizeEvent() then places. Each block's own
 * layout wraps its contents within its share.
 */
#include "kit/widgets/erp_page_header.h"

#include "kit/layouts/erp_flow_layout.h"
#include "look/erp_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace erp {

namespace {
constexpr int kGap = 24;
constexpr int kMinTitleWidth = 260;
} // namespace

ErpPageHeader::ErpPageHeader(const QString& title, const QString& subtitle,
                             const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
    , titleBlock_(new QWidget(this))
    , title_(ErpTheme::label(title, ErpTheme::heading(22)))
    , subtitle_(ErpTheme::label(subtitle, ErpTheme::text(13, ErpTheme::mutedText())))
    , actions_(new QWidget(this)) {
    setObjectName(QStringLiteral("erpPageHeader"));
    title_->setObjectName(QStringLiteral("pageTitle"));
    subtitle_->setObjectName(QStringLiteral("pageSubtitle"));
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    auto* titleLayout = new QVBoxLayout(titleBlock_);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(4);
    titleLayout->addWidget(title_);
    titleLayout->addWidget(subtitle_);

    auto* flow = new ErpFlowLayout(actions_, Qt::AlignRight, 10);
    for (QWidget* action : actions)
        flow->addWidget(action);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Matches hasHeightForWidth(): the preferred height depends on the width given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ErpPageHeader::setTitle(const QString& title) {
    title_->setText(title);
    // A new title may wrap to another number of lines, so the blocks are placed again at once and
    // the parent is told that the height may differ.
    arrange();
    updateGeometry();
}

int ErpPageHeader::actionsWidth(int width) const {
    const int natural = actions_->layout()->sizeHint().width();
    if (natural == 0)
        return 0;
    // At width 1000 the title keeps 260, leaving 1000 - 24 - 260 = 716 for the actions; at 400 it
    // keeps half, 200, leaving 176. The floor is the actions layout's minimum width, the cap its
    // natural width.
    const int available = qMax(actions_->layout()->minimumSize().width(),
                               width - kGap - qMin(kMinTitleWidth, width / 2));
    return qMin(natural, available);
}

int ErpPageHeader::titleHeight(int width) const {
    return titleBlock_->layout()->hasHeightForWidth()
               ? titleBlock_->layout()->totalHeightForWidth(width)
               : titleBlock_->sizeHint().height();
}

int ErpPageHeader::heightForWidth(int width) const {
    const int actions = actionsWidth(width);
    const int titleWidth = actions > 0 ? width - actions - kGap : width;
    return qMax(titleHeight(titleWidth), actions_->layout()->heightForWidth(actions));
}

QSize ErpPageHeader::sizeHint() const {
    const int width =
        titleBlock_->sizeHint().width() + kGap + actions_->layout()->sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize ErpPageHeader::minimumSizeHint() const {
    return {actions_->layout()->minimumSize().width(), 0};
}

void ErpPageHeader::resizeEvent(QResizeEvent*) {
    arrange();
}

void ErpPageHeader::arrange() {
    const int actions = actionsWidth(width());
    // Without actions the gap goes too, and the title takes the full width.
    const int titleWidth = actions > 0 ? width() - actions - kGap : width();
    titleBlock_->setGeometry(0, 0, titleWidth, titleHeight(titleWidth));
    actions_->setGeometry(width() - actions, 0, actions,
                          actions_->layout()->heightForWidth(actions));
}

} // namespace erp
