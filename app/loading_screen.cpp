#include "loading_screen.h"

#include "kit/widgets/erp_spinner.h"

#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace erp {

namespace {
const QColor kBackground(0x06, 0x09, 0x12);
const QColor kSpinner(0x2D, 0xD4, 0xBF);
const QColor kText(0xCB, 0xD5, 0xE1);
// About one line of the text's font: the spinner stands where it will stay once the text shows.
constexpr int kTextLine = 20;
} // namespace

LoadingScreen::LoadingScreen(const QString& hostName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("loadingScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);

    auto* spinner = new ErpSpinner(kSpinner, 36, this);
    auto* label = new QLabel(QStringLiteral("Connecting to ") + hostName + QStringLiteral("..."));
    text_ = label;
    label->setObjectName(QStringLiteral("loadingText"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // Sizes are logical pixels; Qt fonts take points (72 per 96 logical pixels).
    font.setPointSizeF(13.5 * 72.0 / 96.0);
    label->setFont(font);
    QPalette textPalette = label->palette();
    textPalette.setColor(QPalette::WindowText, kText);
    label->setPalette(textPalette);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    // The text shows from the second frame: laying it out needs the system's fonts read, and
    // the first frame does not wait for them.
    // The layout's spacing comes with the text (a hidden widget takes none).
    textRoom_ = new QSpacerItem(0, kTextLine + qMax(layout->spacing(), 0), QSizePolicy::Minimum,
                                QSizePolicy::Fixed);
    layout->addSpacerItem(textRoom_);
    label->hide();
    layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void LoadingScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, &LoadingScreen::showText);
    }
}

void LoadingScreen::showText() {
    textRoom_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    text_->show();
    layout()->invalidate();
}

} // namespace erp
