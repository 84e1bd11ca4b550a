#pragma once

// RupeeAmount: a sum of money to the paisa, as a receipt writes it: in figures with the Indian
// grouping and in words in Indian English (lakh and crore).
//
//   const RupeeAmount paid = RupeeAmount::of(1234567.5);
//   paid.figures();   // "₹ 12,34,567.50"
//   paid.words();     // "Rupees Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven and
//                     //  Fifty Paise Only"

#include <QString>

namespace erp {

class RupeeAmount {
public:
    // Rounded to the paisa; a value that is not finite counts as 0. Any size works: the whole
    // rupees are kept as their decimal digits.
    static RupeeAmount of(double amount);

    QString figures() const;
    QString words() const;

    bool negative() const { return negative_; }
    // The whole rupees as decimal digits without leading zeros ("0" for none).
    const QString& rupees() const { return rupees_; }
    int paise() const { return paise_; }

private:
    QString rupees_ = QStringLiteral("0");
    int paise_ = 0;
    bool negative_ = false;
};

} // namespace erp
