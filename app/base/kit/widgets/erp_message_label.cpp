#include "kit/widgets/erp_message_label.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextOption>

namespace erp {

QLabel* messageLabel(const ErpTextStyle& style) {
    QLabel* label = ErpTheme::label({}, style);
    label->setWordWrap(true);
    // A selectable label lays its text out in a document of its own (made with its first text,
    // kept through later ones) whose direction otherwise follows the text's first strong letter.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setText(QStringLiteral(" "));
    if (auto* document = label->findChild<QTextDocument*>()) {
        QTextOption option = document->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document->setDefaultTextOption(option);
    }
    label->setText(QString());
    return label;
}

} // namespace erp
