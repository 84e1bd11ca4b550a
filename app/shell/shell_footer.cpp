/*
 * Draws the strip under the page and fills it with two labels. The year is read once, in the
 * constructor, so a footer that stays open over New Year keeps the old one.
 */
#include "shell/shell_footer.h"

#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace erp {

QString footerRightsNotice(int year) {
    return QStringLiteral("© %1 Aulora. All rights reserved.").arg(year);
}

ShellFooter::ShellFooter(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shellFooter"));
    auto* rights = new ErpElidedLabel(footerRightsNotice(QDate::currentDate().year()),
                                      ErpTheme::text(12, ErpTheme::mutedText()));
    rights->setObjectName(QStringLiteral("footerRights"));
    auto* environment = ErpTheme::label(QStringLiteral("Environment: Live Mode | Version: 2.4.0"),
                                        ErpTheme::text(12, ErpTheme::mutedText()));
    environment->setObjectName(QStringLiteral("footerEnvironment"));
    environment->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 9, 24, 9);
    layout->setSpacing(16);
    // The stretch gives the notice all the spare width, while the environment text keeps to its
    // own at the right edge.
    layout->addWidget(rights, 1);
    layout->addWidget(environment);
}

void ShellFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ErpTheme::surface());
    // A line one pixel high along the top edge, painted over the background, parts the footer from
    // the page.
    painter.fillRect(QRect(0, 0, width(), 1), ErpTheme::border());
}

} // namespace erp
