/*
 * Ties each failure to its name through one table laid out in the enumeration's order, so an
 * enumerator's value is its row index. The list of all failures is built from the same table at
 * compile time, and the span handed out refers to that static array.
 */
#include "outcome.h"

#include "enumeration_table.h"

#include <array>

namespace {

struct FailureRow {
    Failure failure;
    std::string_view name;
};

// clang-format off
constexpr auto kFailures = std::to_array<FailureRow>({
    {Failure::NotADigit,                   "NotADigit"},
    {Failure::NotANumber,                  "NotANumber"},
    {Failure::NumberTooLarge,              "NumberTooLarge"},
    {Failure::ResultTooLarge,              "ResultTooLarge"},
    {Failure::DivisionByZero,              "DivisionByZero"},
    {Failure::NegativeBaseFractionalPower, "NegativeBaseFractionalPower"},
    {Failure::SquareRootOfNegative,        "SquareRootOfNegative"},
    {Failure::TangentUndefined,            "TangentUndefined"},
    {Failure::FactorialOfNegativeWhole,    "FactorialOfNegativeWhole"},
    {Failure::GammaFunctionMissing,        "GammaFunctionMissing"},
});
// clang-format on

static_assert(inEnumerationOrder(kFailures, &FailureRow::failure),
              "failureName() indexes the table by Failure; every failure has a row");

constexpr auto kAllFailures = [] {
    std::array<Failure, kFailures.size()> failures{};
    for (std::size_t i = 0; i < kFailures.size(); ++i)
        failures[i] = kFailures[i].failure;
    return failures;
}();

} // namespace

// There is no bounds check: the argument must be a real enumerator, as 10 cast to Failure would
// index past the ten rows.
std::string_view failureName(Failure failure) { return kFailures[static_cast<std::size_t>(failure)].name; }

std::span<const Failure> allFailures() { return kAllFailures; }
