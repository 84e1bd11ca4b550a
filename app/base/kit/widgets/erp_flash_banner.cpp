/*
 * Lays out a green box and a red one, each with icon, text and button, and shows or hides them
 * from one call. setMessages() sets both sides at once, so a message left out is cleared rather
 * than kept. The buttons change nothing here: their clicks are passed on as signals, and the
 * strips stay until the owner calls setMessages() again.
 */
#include "kit/widgets/erp_flash_banner.h"

#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_message_label.h"
#include "kit/widgets/erp_tinted_box.h"
#include "look/erp_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp {

ErpFlashBanner::ErpFlashBanner(QWidget* parent)
    : QWidget(parent)
    , successBox_(new ErpTintedBox(ErpTheme::successBoxBackground(),
                                   ErpTheme::toneBorder(ErpTone::Success)))
    , successText_(
          messageLabel(ErpTheme::text(13.5, ErpTheme::toneText(ErpTone::Success), QFont::DemiBold)))
    , dismiss_(ErpButtons::icon(QStringLiteral("close"), QStringLiteral("Dismiss"),
                                ErpTheme::toneText(ErpTone::Success)))
    , errorBox_(new ErpTintedBox(ErpTheme::toneBackground(ErpTone::Danger),
                                 ErpTheme::toneBorder(ErpTone::Danger)))
    , errorText_(messageLabel(ErpTheme::text(13.5, ErpTheme::toneText(ErpTone::Danger))))
    , retry_(ErpButtons::dangerText(QStringLiteral("Retry"))) {
    setObjectName(QStringLiteral("erpFlashBanner"));
    successBox_->setObjectName(QStringLiteral("flashSuccess"));
    successText_->setObjectName(QStringLiteral("flashSuccessText"));
    dismiss_->setObjectName(QStringLiteral("flashDismiss"));
    dismiss_->setIconSize(QSize(16, 16));
    errorBox_->setObjectName(QStringLiteral("flashError"));
    errorText_->setObjectName(QStringLiteral("flashErrorText"));
    retry_->setObjectName(QStringLiteral("flashRetry"));

    auto* success = new QHBoxLayout(successBox_);
    success->setContentsMargins(14, 8, 8, 8);
    success->setSpacing(10);
    success->addWidget(ErpTheme::iconLabel(QStringLiteral("check_circle"), 20,
                                           ErpTheme::toneText(ErpTone::Success)));
    // Stretch 1 gives the text the spare width, keeping icon and button at the ends.
    success->addWidget(successText_, 1);
    success->addWidget(dismiss_);

    auto* error = new QHBoxLayout(errorBox_);
    error->setContentsMargins(14, 6, 8, 6);
    error->setSpacing(10);
    error->addWidget(
        ErpTheme::iconLabel(QStringLiteral("error"), 20, ErpTheme::toneText(ErpTone::Danger)));
    error->addWidget(errorText_, 1);
    error->addWidget(retry_);

    // The boxes were made without a parent; adding them to this layout makes the banner their
    // owner. Hidden boxes take no room, so the spacing of 10 counts only when both show.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(successBox_);
    layout->addWidget(errorBox_);

    connect(dismiss_, &QPushButton::clicked, this, &ErpFlashBanner::dismissRequested);
    connect(retry_, &QPushButton::clicked, this, &ErpFlashBanner::retryRequested);
    // Starts with both boxes and the banner itself hidden.
    setMessages(std::nullopt, std::nullopt);
}

void ErpFlashBanner::setMessages(const std::optional<QString>& success,
                                 const std::optional<QString>& error, const QString& errorDetail) {
    successText_->setText(success.value_or(QString()));
    // Presence decides, not content: an optional holding an empty string still shows its box.
    successBox_->setVisible(success.has_value());
    errorText_->setText(error.value_or(QString()));
    // The detail is dropped when there is no error, so no old tooltip lingers.
    errorText_->setToolTip(error && !errorDetail.isEmpty() ? ErpTheme::plainToolTip(errorDetail)
                                                           : QString());
    errorBox_->setVisible(error.has_value());
    setVisible(success || error);
}

} // namespace erp
