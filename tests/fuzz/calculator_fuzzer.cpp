// Presses one key per input byte on a fresh calculator and checks, after every
// key, the promises that calculator.h, outcome.h and number_text.h make, and
// every rational result against a slower exact computation.
#include "calculator.h"
#include "exact_keys.h"
#include "fuzz_keys.h"
#include "keys.h"
#include "number_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A run of digits makes every later key read a long text; past this the input
// teaches nothing new and only slows the run down.
constexpr std::size_t kMaxKeys = 4096;

// Set once at start-up and read for each key. The caption is printed before the key is pressed, so
// a key that crashes is the last one named.
bool g_trace = false;

// In the report, an empty string stands for no pending operator.
std::string pendingSymbol(const CalculatorState& state)
{
    return state.PendingOperator ? std::string(operatorSymbol(*state.PendingOperator)) : std::string();
}

const char* kindName(Outcome::Kind kind)
{
    switch (kind) {
    case Outcome::Kind::Done:
        return "done";
    case Outcome::Kind::Notice:
        return "notice";
    case Outcome::Kind::Failure:
        return "failure";
    }
    return "?";
}

// Prints the captions of the first `pressed` bytes, the last being the key that broke the promise,
// then aborts, which libFuzzer takes as a crash and so keeps the input. It never returns, so the
// code after a check can rely on the condition that was ruled out.
[[noreturn]] void violation(const char* what, const std::uint8_t* data, std::size_t pressed,
                            const CalculatorState& before, const CalculatorState& after, const Outcome& outcome)
{
    std::string sequence;
    for (std::size_t i = 0; i < pressed; ++i) {
        if (i > 0)
            sequence += ' ';
        sequence += keyOfByte(data[i]).caption;
    }
    std::fprintf(stderr,
                 "\ncalculator_fuzzer: %s\n"
                 "  keys:      %s\n"
                 "  outcome:   %s %s\n"
                 "  before:    display \"%s\", operator \"%s\", stored %s\n"
                 "  after:     display \"%s\", operator \"%s\", stored %s\n",
                 what, sequence.c_str(), kindName(outcome.kind), outcome.isFailure() ? std::string(failureName(outcome.failure)).c_str() : "", before.display.c_str(),
                 pendingSymbol(before).c_str(), FormatNumber(before.StoredOperand).c_str(), after.display.c_str(),
                 pendingSymbol(after).c_str(), FormatNumber(after.StoredOperand).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Set when replaying a finding, to see which key it stopped on.
    g_trace = std::getenv("CALVORA_FUZZ_TRACE") != nullptr;
    // A key that no byte presses would never be fuzzed.
    if (const std::string missed = keysTheFuzzerMisses(); !missed.empty()) {
        std::fprintf(stderr, "calculator_fuzzer: keys it does not cover:\n%s", missed.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxKeys)
        return -1; // keep it out of the corpus

    Calculator calculator;
    ExactModel model;
    for (std::size_t i = 0; i < size; ++i) {
        const KeyInfo& info = keyOfByte(data[i]);
        // A copy, since the press changes the calculator and the checks below need both states.
        const CalculatorState before = calculator.state();
        if (g_trace)
            std::fprintf(stderr, "%s ", std::string(info.caption).c_str());

        // Asked before the press and before the model follows it: "=" has to be computed with the
        // operand parked by earlier keys, not with the one this press parks.
        const std::optional<ExpectedPress> expected = model.expect(before, info.key);
        const Outcome outcome = info.press(calculator);
        const CalculatorState& after = calculator.state();
        const std::size_t pressed = i + 1;
        // Runs for each key, checked or not, or the model's stored operand would fall behind the
        // calculator's. It takes the state before the press because the number parked is the one
        // then on display.
        model.pressed(before, info.key, outcome);

        // Without an expectation this check is skipped; those further down still apply.
        if (expected && !(expected->outcome == outcome && expected->display == after.display)) {
            std::fprintf(stderr, "\nexpected: %s \"%s\"", kindName(expected->outcome.kind),
                         expected->display.c_str());
            if (expected->outcome.isFailure())
                std::fprintf(stderr, " (%s)", std::string(failureName(expected->outcome.failure)).c_str());
            violation("the key differs from its exact computation", data, pressed, before, after, outcome);
        }

        if (outcome.isFailure() && !(after == before))
            violation("a failing key changed the state", data, pressed, before, after, outcome);
        if (outcome.isNotice() && !(after == before))
            violation("a notice changed the state", data, pressed, before, after, outcome);

        // Text that is a number but past the range is let through here, as a long run of typed
        // digits can produce it, say 400 nines. Computed results get no such leave below.
        const Result shown = ReadNumber(after.display);
        if (!shown && shown.failure != Failure::NumberTooLarge)
            violation("the display is not one number", data, pressed, before, after, outcome);

        // "=" with no pending operator computes nothing and leaves the text as typed, which need
        // not be in FormatNumber's form.
        const bool computed = (info.kind == KeyKind::Equals && before.PendingOperator) || info.kind == KeyKind::Function;
        if (computed && outcome.isDone()) {
            if (!shown)
                violation("a computed result does not read back", data, pressed, before, after, outcome);
            // Formatting the value read back must give the very same characters, so a result does
            // not drift when a later key reads it.
            if (FormatNumber(*shown.value) != after.display)
                violation("a computed result is not shown as FormatNumber writes it", data, pressed, before, after,
                          outcome);
        }
    }
    if (g_trace)
        std::fprintf(stderr, "\n");
    return 0;
}
