/*
 * Maps each Failure to its enumerator's spelling through a switch with no default, so a compiler
 * that warns about unhandled enumerators can point out a new one. A value outside the enumerators
 * falls through to "?".
 */
#include "outcome.h"

std::string_view failureName(Failure failure)
{
    switch (failure) {
    case Failure::NotADigit: return "NotADigit";
    case Failure::NotANumber: return "NotANumber";
    case Failure::NumberTooLarge: return "NumberTooLarge";
    case Failure::ResultTooLarge: return "ResultTooLarge";
    case Failure::DivisionByZero: return "DivisionByZero";
    case Failure::NegativeBaseFractionalPower: return "NegativeBaseFractionalPower";
    case Failure::SquareRootOfNegative: return "SquareRootOfNegative";
    case Failure::TangentUndefined: return "TangentUndefined";
    case Failure::FactorialOfNegativeWhole: return "FactorialOfNegativeWhole";
    case Failure::GammaFunctionMissing: return "GammaFunctionMissing";
    }
    return "?";
}
