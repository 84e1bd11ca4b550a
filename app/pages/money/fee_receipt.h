#pragma once

// FeeReceipt: one fee payment as the paper a parent takes home: half an A4 sheet (A5 across)
// with the school's name and address, the receipt number, the student, the fee head and the
// amount in figures and in words. The same drawing serves the PDF, the printer and a picture.
//
//   const FeeReceipt receipt = FeeReceipt::from(row, service.school());
//   const QString path = saveFeeReceiptPdf(receipt, documentsFolder);   // throws on failure
//   paintFeeReceipt(painter, page, receipt);

#include "models/erp_models.h"
#include "models/json_value.h"

#include <QPageLayout>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace erp {

struct FeeReceipt {
    QString schoolName;
    QString schoolAddress;
    QString receiptNumber;
    QString studentName;
    QString admissionNumber;
    QString feeHead;
    double amount = 0;
    QString paymentMode;
    // The day of payment as "dd MMM yyyy" when it reads as one, else as received.
    QString paymentDate;

    // A receipt row of the fee counter with the school of the session (none: no heading).
    static FeeReceipt from(const JsonValue& row, const std::optional<SchoolInfo>& school);
};

// Half an A4 sheet: A5 in landscape, without margins (the drawing keeps its own).
QPageLayout feeReceiptPageLayout();

// Draws the receipt at the top left of `page`, as large as it fits in the proportions of half an
// A4 sheet (a full A4 page takes it on its upper half).
void paintFeeReceipt(QPainter& painter, const QRectF& page, const FeeReceipt& receipt);

// Draws the receipt on one page of `device` (a printer or a PDF writer); false when the device
// cannot be painted on.
bool printFeeReceipt(QPagedPaintDevice& device, const FeeReceipt& receipt);

// "Fee-Receipt-" and the receipt number kept to letters, digits, "-" and "_" (each run of
// anything else becomes one "-"), at most 60 of them, then ".pdf".
QString feeReceiptFileName(const QString& receiptNumber);

// Writes the receipt as a one-page PDF into `folder` (made when missing) under its file name,
// numbered "-2", "-3"... beside a file of that name; gives the path written. Throws ErpError with
// a sentence for the user when the folder or the file cannot be written.
QString saveFeeReceiptPdf(const FeeReceipt& receipt, const QString& folder);

} // namespace erp
