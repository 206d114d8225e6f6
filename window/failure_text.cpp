/*
 * Turns a Failure into a sentence for the user in two steps: a switch picks a fixed English
 * literal, which is then the key for looking up its translation at the time of the call.
 */
#include "failure_text.h"

#include <QCoreApplication>

namespace {

// The macro only marks each literal for lupdate and yields it unchanged; its context must match
// the one passed to translate() below, or the lookup misses and English is shown.
const char* englishText(Failure failure)
{
    switch (failure) {
    case Failure::NotADigit: return QT_TRANSLATE_NOOP("Failure", "Not a digit");
    case Failure::NotANumber: return QT_TRANSLATE_NOOP("Failure", "Not a number");
    case Failure::NumberTooLarge: return QT_TRANSLATE_NOOP("Failure", "Number is too large");
    case Failure::ResultTooLarge: return QT_TRANSLATE_NOOP("Failure", "Result is too large");
    case Failure::DivisionByZero: return QT_TRANSLATE_NOOP("Failure", "Cannot divide by zero");
    case Failure::NegativeBaseFractionalPower:
        return QT_TRANSLATE_NOOP("Failure", "Negative number to a fractional power");
    case Failure::SquareRootOfNegative: return QT_TRANSLATE_NOOP("Failure", "Square root of a negative number");
    case Failure::TangentUndefined: return QT_TRANSLATE_NOOP("Failure", "Tangent is undefined at this angle");
    case Failure::FactorialOfNegativeWhole:
        return QT_TRANSLATE_NOOP("Failure", "No factorial of a negative whole number");
    case Failure::GammaFunctionMissing: return QT_TRANSLATE_NOOP("Failure", "The gamma function is not installed");
    }
    // Reached by a value no case names; with no default label, compilers can warn of an enumerator
    // left out.
    return QT_TRANSLATE_NOOP("Failure", "The key could not act");
}

} // namespace

QString failureText(Failure failure)
{
    return QCoreApplication::translate("Failure", englishText(failure));
}
