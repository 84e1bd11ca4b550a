/*
 * Rounds a sum once, to a string of whole rupees, a paise count and a sign, and writes it out from
 * those parts. of() is where rounding happens; figures() and words() only format, so they cannot
 * disagree. Words are built from the right: the last seven digits go to belowCrore(), and whatever
 * stands before them is worded the same way as a count of crores.
 */
#include "pages/money/rupee_amount.h"

#include "kit/table/erp_cell_text.h"

#include <QStringList>

#include <cmath>

namespace erp {

namespace {

// The empty entry for 0 is what lets a zero part drop out of the words.
const char* const kOnes[] = {"",        "One",     "Two",       "Three",    "Four",
                             "Five",    "Six",     "Seven",     "Eight",    "Nine",
                             "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                             "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// The first two entries are not reached: belowHundred() takes numbers under 20 from kOnes.
const char* const kTens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                             "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// 0 to 99; empty for 0.
QString belowHundred(int n) {
    if (n < 20)
        return QString::fromLatin1(kOnes[n]);
    QString words = QString::fromLatin1(kTens[n / 10]);
    if (n % 10)
        words += u' ' + QString::fromLatin1(kOnes[n % 10]);
    return words;
}

// 0 to 99,99,999 in lakh, thousand and hundred; empty for 0.
QString belowCrore(int n) {
    // 1234567 splits into 12 lakh, 34 thousand, 5 hundred and 67; a part that is 0 adds nothing,
    // not even a space.
    QStringList parts;
    if (const int lakh = n / 100000)
        parts << belowHundred(lakh) + QStringLiteral(" Lakh");
    if (const int thousand = n / 1000 % 100)
        parts << belowHundred(thousand) + QStringLiteral(" Thousand");
    if (const int hundred = n / 100 % 10)
        parts << belowHundred(hundred) + QStringLiteral(" Hundred");
    if (const int rest = n % 100)
        parts << belowHundred(rest);
    return parts.join(u' ');
}

// Decimal digits of any length; empty for zero. Above a crore the crores are themselves
// counted in lakh and thousand ("Twelve Thousand Crore").
QString digitsInWords(QStringView digits) {
    // Seven digits are the most below a crore, and they fit an int. "120000000000" splits into
    // "12000" and seven zeros, giving "Twelve Thousand Crore".
    if (digits.size() <= 7)
        return belowCrore(digits.isEmpty() ? 0 : digits.toInt());
    const QString crores = digitsInWords(digits.left(digits.size() - 7));
    const QString rest = belowCrore(digits.right(7).toInt());
    QString words = crores.isEmpty() ? QString() : crores + QStringLiteral(" Crore");
    if (!rest.isEmpty())
        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
    return words;
}

} // namespace

RupeeAmount RupeeAmount::of(double amount) {
    RupeeAmount result;
    if (!std::isfinite(amount))
        return result;
    // The 'f' form is the exact decimal expansion rounded to two places, however large.
    const QString text = QString::number(std::fabs(amount), 'f', 2);
    const qsizetype point = text.indexOf(u'.');
    QString rupees = text.left(point);
    // The last digit always stays, so zero is "0", which the sign test below compares with.
    while (rupees.size() > 1 && rupees.startsWith(u'0'))
        rupees.remove(0, 1);
    result.rupees_ = rupees;
    result.paise_ = text.mid(point + 1).toInt();
    // The sign is decided after rounding: -0.004 becomes 0.00 and is not negative.
    result.negative_ = amount < 0 && (rupees != u"0" || result.paise_ > 0);
    return result;
}

QString RupeeAmount::figures() const {
    // Paise are padded to two digits, so 5 paise print as ".05".
    return QStringLiteral("₹ ") + (negative_ ? QStringLiteral("-") : QString()) +
           indianGrouping(rupees_) + u'.' + QStringLiteral("%1").arg(paise_, 2, 10, QChar(u'0'));
}

QString RupeeAmount::words() const {
    const QString rupees = digitsInWords(rupees_);
    const QString paise = belowHundred(paise_);
    QString words;
    // Zero rupees and zero paise both come back as empty text, so emptiness picks the wording.
    if (rupees.isEmpty() && paise.isEmpty())
        words = QStringLiteral("Rupees Zero Only");
    else if (paise.isEmpty())
        words = QStringLiteral("Rupees ") + rupees + QStringLiteral(" Only");
    else if (rupees.isEmpty())
        words = paise + QStringLiteral(" Paise Only");
    else
        words = QStringLiteral("Rupees ") + rupees + QStringLiteral(" and ") + paise +
                QStringLiteral(" Paise Only");
    return negative_ ? QStringLiteral("Minus ") + words : words;
}

} // namespace erp
