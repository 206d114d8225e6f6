/*
 * Splits a number's text into sign, whole part, fraction and exponent with one regular expression,
 * then rebuilds it from translated phrases, the mantissa and the exponent both passing through
 * spokenDecimal().
 */
#include "spoken_number.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>

namespace {

// Up to hundreds of millions every language's scale words mean the same; past
// them a voice reads billions or milliards, or groups of digits of its own.
constexpr qsizetype kLongestWholeSaidAsOneNumber = 9;

QString digitByDigit(QStringView digits)
{
    QString spaced;
    // Room for n digits and the n - 1 spaces between them.
    spaced.reserve(digits.size() * 2);
    for (QChar digit : digits) {
        if (!spaced.isEmpty())
            spaced += u' ';
        spaced += digit;
    }
    return spaced;
}

QString negative(const QString& magnitude)
{
    return QCoreApplication::translate("SpokenNumber", "minus %1",
                                       "a negative number as said; %1 is the number without its sign")
        .arg(magnitude);
}

// A decimal without an exponent: sign, whole part and any fraction.
QString spokenDecimal(bool minus, QStringView whole, bool point, QStringView fraction)
{
    // Nine digits stay together; ten, as in "1234567890", become "1 2 3 4 5 6 7 8 9 0".
    QString said = whole.size() > kLongestWholeSaidAsOneNumber ? digitByDigit(whole) : whole.toString();
    // Either side of the point may be empty, and trimming drops the space left there: "5." gives
    // "5 point", ".5" gives "point 5".
    if (point)
        said = QCoreApplication::translate(
                   "SpokenNumber", "%1 point %2",
                   "a decimal number as said: %1 is the whole part, %2 the digits after the decimal point, "
                   "one by one; the word is the one this language's voice says for the decimal point")
                   .arg(said, digitByDigit(fraction))
                   .trimmed();
    return minus ? negative(said) : said;
}

} // namespace

QString spokenNumber(const QString& displayText)
{
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d*)(\\.?)(\\d*)(?:E([+-]?)(\\d+))?$"));
    const QRegularExpressionMatch parts = number.match(displayText);
    // Each part of the pattern is optional, so it also matches "", "-", "." and "E5"; a mantissa
    // needs a digit on at least one side of the point.
    if (!parts.hasMatch() || (parts.capturedView(2).isEmpty() && parts.capturedView(4).isEmpty()))
        return displayText;
    const QString mantissa = spokenDecimal(!parts.capturedView(1).isEmpty(), parts.capturedView(2),
                                           !parts.capturedView(3).isEmpty(), parts.capturedView(4));
    if (!parts.hasCaptured(6))
        return mantissa;
    QStringView exponent = parts.capturedView(6);
    // "09" becomes "9", while "00" keeps its last zero.
    while (exponent.size() > 1 && exponent.front() == u'0')
        exponent = exponent.mid(1);
    // A plus sign before the exponent is dropped; only a minus is spoken.
    return QCoreApplication::translate(
               "SpokenNumber", "%1 times ten to the power of %2",
               "a number with an exponent as said: %1 is the number before the exponent, %2 the exponent")
        .arg(mantissa, spokenDecimal(parts.capturedView(5) == u"-", exponent, false, {}));
}
