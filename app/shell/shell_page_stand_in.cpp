/*
 * Lays out a header above a card holding an icon and a one-line note, all naming the page through
 * shellPageTitle().
 */
#include "shell/shell_page_stand_in.h"

#include "kit/widgets/erp_card.h"
#include "kit/widgets/erp_page_header.h"
#include "look/erp_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace erp {

ShellPageStandIn::ShellPageStandIn(const ShellPageRoute& route, const QString& entryLabel,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pageStandIn"));
    // A route without an identity, such as the default one, gives an empty string here.
    setProperty("pageIdentity", route.identity.value_or(QString()));
    const QString title = shellPageTitle(route.page);
    setAccessibleName(title);

    auto* note = new QWidget;
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->setContentsMargins(0, 28, 0, 28);
    noteLayout->setSpacing(10);
    noteLayout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("construction"), 36, ErpTheme::mutedText()), 0,
        Qt::AlignHCenter);
    auto* text = ErpTheme::label(title + QStringLiteral(" is not part of this build yet."),
                                 ErpTheme::text(14, ErpTheme::mutedText()));
    text->setObjectName(QStringLiteral("standInText"));
    text->setAlignment(Qt::AlignCenter);
    noteLayout->addWidget(text);

    // Installed on this widget, so the header and card added below become its children and are
    // deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);
    auto* header = new ErpPageHeader(title, entryLabel, {});
    header->setObjectName(QStringLiteral("standInHeader"));
    layout->addWidget(header);
    layout->addWidget(new ErpCard(note, 16));
    // The stretch takes the spare height, which keeps the header and card at the top.
    layout->addStretch();
}

} // namespace erp
