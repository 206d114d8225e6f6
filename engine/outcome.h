#pragma once

#include <span>
#include <string_view>

// Why a key could not act. The window turns each into words for the user.
enum class Failure : unsigned char {
    NotADigit,
    NotANumber,
    NumberTooLarge,
    ResultTooLarge,
    DivisionByZero,
    NegativeBaseFractionalPower,
    SquareRootOfNegative,
    TangentUndefined,
    FactorialOfNegativeWhole,
    GammaFunctionMissing, // the gamma function's module is not installed
};

// The failure's name in the code, for tests and the fuzzer's reports.
std::string_view failureName(Failure failure);

// Every failure, in the order of the enumeration.
std::span<const Failure> allFailures();

// What a key did, for the window to show. A failure and the notice have
// changed nothing.
struct [[nodiscard]] Outcome {
    enum class Kind {
        Done,
        Notice,  // the calculator's one message box, with its own text and title
        Failure, // the key could not act, for the reason in `failure`
    };

    static constexpr std::string_view kNoticeText = "R U Dumb?";
    static constexpr std::string_view kNoticeTitle = "Fuck!";

    Kind kind = Kind::Done;
    Failure failure = Failure::NotANumber; // meaningful for a failure only

    static constexpr Outcome done() { return {}; }
    static constexpr Outcome notice() { return {Kind::Notice}; }
    static constexpr Outcome failed(Failure why) { return {Kind::Failure, why}; }

    constexpr bool isDone() const { return kind == Kind::Done; }
    constexpr bool isNotice() const { return kind == Kind::Notice; }
    constexpr bool isFailure() const { return kind == Kind::Failure; }

    bool operator==(const Outcome&) const = default;
};
