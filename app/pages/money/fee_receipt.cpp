/*
 * Draws one fee payment as a receipt on a fixed 595.3 by 419.5 sheet, scaled to the page it is
 * given, and writes it to a printer or a PDF. Data goes one way: FeeReceipt::from turns a JSON row
 * into strings and an amount, and paintFeeReceipt lays them out from top to bottom with a running
 * y. Text passes through FittedText, whose measured height decides where the next thing goes.
 * saveFeeReceiptPdf picks a free file name, sets up the writer and calls printFeeReceipt, which
 * opens the painter and hands over to paintFeeReceipt.
 */
#include "pages/money/fee_receipt.h"

#include "kit/table/erp_cell_text.h"
#include "look/erp_theme.h"
#include "models/api_errors.h"
#include "pages/money/rupee_amount.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace erp {

namespace {

// The drawing is made on an A5 sheet across, half of an A4 one, measured in points.
constexpr qreal kSheetWidth = 595.3;
constexpr qreal kSheetHeight = 419.5;
constexpr qreal kMargin = 26;
constexpr qreal kGap = 9;
// A value that needs more lines than it may take is set smaller, down to this share of its size,
// before its last line is cut.
constexpr qreal kSmallestShare = 0.72;
constexpr int kLongestFileStem = 60;

struct TextBlock {
    QString text;
    qreal px;
    QFont::Weight weight = QFont::Normal;
    QColor color = ErpTheme::bodyText();
    Qt::Alignment align = Qt::AlignLeft;
    // Blocks that leave this out are held to one line: they shrink first and are then cut.
    int maxLines = 1;
};

// A block of text laid out in one width: wrapped, set smaller where it needs more lines than it
// may take, and cut with an ellipsis only when even that is not enough.
class FittedText {
public:
    FittedText(const TextBlock& block, qreal width)
        : block_(block)
        , width_(width) {
        // Sizes go down in steps of 0.5 and the first that fits stays in layout_. A 17 block is
        // tried at 17, 16.5 and so on to 12.5; 12.24 is its floor, used only for the cut below.
        for (qreal px = block.px; px >= block.px * kSmallestShare; px -= 0.5) {
            if (layOut(block.text, px) <= block.maxLines)
                return;
        }
        const qreal px = block.px * kSmallestShare;
        layOut(block.text, px);
        // The lines that fit, then the rest of the text cut on the last one.
        const int keep = block.maxLines - 1;
        const int restStart = keep > 0 ? lines_[std::size_t(keep)].start : 0;
        const QFontMetricsF metrics(font(px));
        // simplified() folds line breaks and runs of blanks into single spaces, so the rest is
        // measured as one line.
        const QString last =
            metrics.elidedText(block.text.mid(restStart).simplified(), Qt::ElideRight, width);
        layOut(block.text.left(restStart) + last, px);
    }

    qreal height() const { return lines_.empty() ? 0 : lines_.back().bottom; }

    void draw(QPainter& painter, QPointF topLeft) const {
        painter.setPen(block_.color);
        layout_->draw(&painter, topLeft);
    }

private:
    // `start` is the line's first character in the laid out text, used to find where to cut;
    // `bottom` is the running height down to its lower edge.
    struct Line {
        int start;
        qreal bottom;
    };

    QFont font(qreal px) const {
        QFont font = ErpTheme::font(px, block_.weight);
        // Outlines, not screen hinting: the receipt is made for paper.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    // Replaces layout_ and lines_ together and returns the line count. The last call decides what
    // draw() paints and what height() reports.
    int layOut(const QString& text, qreal px) {
        layout_ = std::make_unique<QTextLayout>(text, font(px));
        QTextOption option(block_.align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // An English document: a right-to-left name keeps its own order inside the line.
        option.setTextDirection(Qt::LeftToRight);
        layout_->setTextOption(option);
        lines_.clear();
        qreal y = 0;
        layout_->beginLayout();
        // Each line needs its width before the next is created, because the next one begins where
        // this one's text stopped. createLine() gives an invalid line once the text is used up.
        for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
            line.setLineWidth(width_);
            line.setPosition(QPointF(0, y));
            y += line.height();
            lines_.push_back({line.textStart(), y});
        }
        layout_->endLayout();
        return int(lines_.size());
    }

    TextBlock block_;
    qreal width_;
    std::unique_ptr<QTextLayout> layout_;
    std::vector<Line> lines_;
};

// Draws a block at `y` across `width` from `x`; gives the height it took.
qreal drawBlock(QPainter& painter, const TextBlock& block, qreal x, qreal y, qreal width) {
    // An empty block takes no height, so a receipt without a school or an address closes up
    // instead of leaving a hole.
    if (block.text.isEmpty())
        return 0;
    const FittedText text(block, width);
    text.draw(painter, QPointF(x, y));
    return text.height();
}

// A caption over its value; gives the height taken.
qreal drawField(QPainter& painter, const QString& caption, const QString& value, int maxLines,
                qreal x, qreal y, qreal width) {
    // The caption is drawn even when the value is empty; the field then takes only the caption's
    // height plus 2.
    qreal height = drawBlock(
        painter, {caption.toUpper(), 8.5, QFont::DemiBold, ErpTheme::mutedText()}, x, y, width);
    height += 2;
    height += drawBlock(
        painter, {value, 12, QFont::DemiBold, ErpTheme::headingText(), Qt::AlignLeft, maxLines}, x,
        y + height, width);
    return height;
}

QString receiptDate(const JsonValue& value) {
    const QString text = dateCellText(value);
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        return text;
    // A fixed English locale keeps the month name the same on every computer: 2024-07-05 becomes
    // 05 Jul 2024. The ISO parse above decides what is reformatted; other text is printed
    // unchanged.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(day, QStringLiteral("dd MMM yyyy"));
}

} // namespace

FeeReceipt FeeReceipt::from(const JsonValue& row, const std::optional<SchoolInfo>& school) {
    FeeReceipt receipt;
    // Without a school both heading strings stay empty, and drawBlock then skips them.
    if (school) {
        receipt.schoolName = school->name;
        receipt.schoolAddress = school->address.value_or(QString());
    }
    receipt.receiptNumber = cellText(row["receipt_number"]);
    receipt.studentName = cellText(row["student_name"]);
    receipt.admissionNumber = cellText(row["admission_number"]);
    receipt.feeHead = cellText(row["fee_head"]);
    receipt.amount = realOrZero(row["amount_paid"]);
    receipt.paymentMode = textOr(row["payment_mode"], QStringLiteral("Cash"));
    receipt.paymentDate = receiptDate(row["payment_date"]);
    return receipt;
}

QPageLayout feeReceiptPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF());
}

void paintFeeReceipt(QPainter& painter, const QRectF& page, const FeeReceipt& receipt) {
    const ErpPaperColors paper;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(page.topLeft());
    // The smaller ratio keeps the whole sheet on the page without distortion. An A5 sheet across
    // at 300 dpi is about 2480 dots wide, giving a scale near 4.17; everything below is in sheet
    // units.
    const qreal scale = qMin(page.width() / kSheetWidth, page.height() / kSheetHeight);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, kSheetWidth, kSheetHeight), ErpTheme::surface());

    const qreal width = kSheetWidth - 2 * kMargin;
    qreal y = kMargin;
    y += drawBlock(
        painter,
        {receipt.schoolName, 17, QFont::Bold, ErpTheme::headingText(), Qt::AlignHCenter, 2},
        kMargin, y, width);
    // The address starts 2 lower than y, but only its own height is added, so 6 of the 8 that
    // follow remain between it and the rule.
    y += drawBlock(
        painter,
        {receipt.schoolAddress, 10, QFont::Normal, ErpTheme::mutedText(), Qt::AlignHCenter, 2},
        kMargin, y + 2, width);
    y += 8;
    painter.setPen(QPen(ErpTheme::fieldBorder(), 0.8));
    painter.drawLine(QPointF(kMargin, y), QPointF(kSheetWidth - kMargin, y));
    y += 8;
    y += drawBlock(
        painter,
        {QStringLiteral("FEE RECEIPT"), 12, QFont::Bold, ErpTheme::primary(), Qt::AlignHCenter},
        kMargin, y, width);
    y += 8;

    // Two columns of fields: the wider one for the names.
    const qreal wide = width * 0.62;
    // The text width of 543.3 splits into about 336.8 and 197.5 with a gap of 9, so the narrow
    // column ends exactly at the right margin.
    const qreal narrowX = kMargin + wide + kGap;
    const qreal narrow = width - wide - kGap;
    // Captures y by reference and moves it on by the taller of the two fields, so a student name
    // on two lines pushes the next row down on both sides.
    const auto row = [&](const QString& leftCaption, const QString& leftValue, int leftLines,
                         const QString& rightCaption, const QString& rightValue) {
        const qreal left =
            drawField(painter, leftCaption, leftValue, leftLines, kMargin, y, wide - kGap);
        const qreal right = drawField(painter, rightCaption, rightValue, 1, narrowX, y, narrow);
        y += qMax(left, right) + kGap;
    };
    row(QStringLiteral("Receipt No."), receipt.receiptNumber, 1, QStringLiteral("Date"),
        receipt.paymentDate);
    row(QStringLiteral("Student"), receipt.studentName, 2, QStringLiteral("Admission No."),
        receipt.admissionNumber);
    row(QStringLiteral("Fee Head"), receipt.feeHead, 2, QStringLiteral("Payment Mode"),
        receipt.paymentMode);

    // The amount in a tinted box under the names, its words below the figures; the signature
    // beside it, level with its foot.
    const RupeeAmount amount = RupeeAmount::of(receipt.amount);
    const qreal boxTop = y + 2;
    const qreal padding = 10;
    const qreal boxWidth = wide - kGap;
    const qreal boxInner = boxWidth - 2 * padding;
    // The three texts are laid out before anything is painted: the box needs their heights, and it
    // has to be drawn first or its fill would cover them.
    const FittedText caption(
        {QStringLiteral("AMOUNT PAID"), 8.5, QFont::DemiBold, ErpTheme::toneText(ErpTone::Success)},
        boxInner);
    const FittedText figures(
        {amount.figures(), 18, QFont::Bold, ErpTheme::toneText(ErpTone::Success)}, boxInner);
    const FittedText words({QStringLiteral("In words: ") + amount.words(), 9.5, QFont::DemiBold,
                            ErpTheme::bodyText(), Qt::AlignLeft, 3},
                           boxInner);
    const qreal boxHeight =
        padding + caption.height() + 2 + figures.height() + 4 + words.height() + padding;
    painter.setPen(QPen(ErpTheme::toneBorder(ErpTone::Success), 0.8));
    painter.setBrush(ErpTheme::toneBackground(ErpTone::Success));
    painter.drawRoundedRect(QRectF(kMargin, boxTop, boxWidth, boxHeight), 6, 6);
    qreal inner = boxTop + padding;
    caption.draw(painter, QPointF(kMargin + padding, inner));
    inner += caption.height() + 2;
    figures.draw(painter, QPointF(kMargin + padding, inner));
    inner += figures.height() + 4;
    words.draw(painter, QPointF(kMargin + padding, inner));

    const FittedText signature({QStringLiteral("Authorised Signatory"), 9, QFont::Normal,
                                ErpTheme::mutedText(), Qt::AlignHCenter},
                               narrow);
    // Worked back from the foot of the box: line, gap of 3 and signature height together end at
    // boxTop + boxHeight.
    const qreal lineY = boxTop + boxHeight - signature.height() - 3;
    painter.setPen(QPen(ErpTheme::mutedText(), 0.6));
    painter.drawLine(QPointF(narrowX, lineY), QPointF(narrowX + narrow, lineY));
    signature.draw(painter, QPointF(narrowX, lineY + 3));
    painter.restore();
}

bool printFeeReceipt(QPagedPaintDevice& device, const FeeReceipt& receipt) {
    QPainter painter;
    // begin() is called by hand rather than through the constructor, so that a device that cannot
    // be opened is reported as false.
    if (!painter.begin(&device))
        return false;
    paintFeeReceipt(painter, QRectF(0, 0, device.width(), device.height()), receipt);
    return painter.end();
}

QString feeReceiptFileName(const QString& receiptNumber) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]+"));
    QString stem = receiptNumber;
    stem.replace(unsafe, QStringLiteral("-"));
    // Cutting comes before the trimming of dashes, so a cut that happens to end on a dash is
    // tidied too. "REC/2024/001" gives "Fee-Receipt-REC-2024-001.pdf"; a number with no usable
    // character gives "Fee-Receipt.pdf".
    stem = stem.left(kLongestFileStem);
    while (stem.startsWith(u'-'))
        stem.remove(0, 1);
    while (stem.endsWith(u'-'))
        stem.chop(1);
    return QStringLiteral("Fee-Receipt") + (stem.isEmpty() ? QString() : u'-' + stem) +
           QStringLiteral(".pdf");
}

QString saveFeeReceiptPdf(const FeeReceipt& receipt, const QString& folder) {
    // The empty folder is refused first, so the receipt does not land in the current directory.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw ErpError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    const QDir dir(folder);
    const QString name = feeReceiptFileName(receipt.receiptNumber);
    QString path = dir.filePath(name);
    // chopped(4) takes off ".pdf" so the number goes before it: Fee-Receipt-12.pdf, then
    // Fee-Receipt-12-2.pdf. Each try starts from `name`, so suffixes do not pile up.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(name.chopped(4) + QStringLiteral("-%1.pdf").arg(copy));
    QPdfWriter writer(path);
    // Layout and resolution are set before painting starts, since printFeeReceipt takes the
    // drawing area from the device's width and height.
    writer.setPageLayout(feeReceiptPageLayout());
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Fee Receipt ") + receipt.receiptNumber);
    writer.setCreator(QStringLiteral("Campusline"));
    if (!printFeeReceipt(writer, receipt))
        throw ErpError(QStringLiteral("The receipt could not be written to %1.").arg(path));
    return QDir::toNativeSeparators(path);
}

} // namespace erp
