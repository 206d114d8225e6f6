/*
 * Turns a failure code into the sentence shown to the user, by taking the English text from a
 * constant table and translating it at the moment of the call.
 */
#include "failure_text.h"

#include "enumeration_table.h"

#include <QCoreApplication>

#include <array>

namespace {

struct FailureText {
    // Read only by the compile-time order check; the lookup itself goes by row position.
    Failure failure;
    const char* english; // translated in the "Failure" context
};

// clang-format off
constexpr auto kTexts = std::to_array<FailureText>({
    {Failure::NotADigit,                   QT_TRANSLATE_NOOP("Failure", "Not a digit")},
    {Failure::NotANumber,                  QT_TRANSLATE_NOOP("Failure", "Not a number")},
    {Failure::NumberTooLarge,              QT_TRANSLATE_NOOP("Failure", "Number is too large")},
    {Failure::ResultTooLarge,              QT_TRANSLATE_NOOP("Failure", "Result is too large")},
    {Failure::DivisionByZero,              QT_TRANSLATE_NOOP("Failure", "Cannot divide by zero")},
    {Failure::NegativeBaseFractionalPower, QT_TRANSLATE_NOOP("Failure", "Negative number to a fractional power")},
    {Failure::SquareRootOfNegative,        QT_TRANSLATE_NOOP("Failure", "Square root of a negative number")},
    {Failure::TangentUndefined,            QT_TRANSLATE_NOOP("Failure", "Tangent is undefined at this angle")},
    {Failure::FactorialOfNegativeWhole,    QT_TRANSLATE_NOOP("Failure", "No factorial of a negative whole number")},
    {Failure::GammaFunctionMissing,        QT_TRANSLATE_NOOP("Failure", "The gamma function is not installed")},
});
// clang-format on

static_assert(inEnumerationOrder(kTexts, &FailureText::failure), "every failure has its words");

} // namespace

QString failureText(Failure failure)
{
    // The enumerator's value is the row index, so DivisionByZero, in the fifth row, must have the
    // value 4. The subscript is unchecked: failure must be a listed enumerator. The context must
    // match the one in the table's QT_TRANSLATE_NOOP marks, or Qt finds no translation and returns
    // the English.
    return QCoreApplication::translate("Failure", kTexts[static_cast<std::size_t>(failure)].english);
}
