// The cost of one key press, by kind of key, and of each key that reads the
// display as it grows.
#include "calculator.h"
#include "keys.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace {

Calculator prepared(std::string_view setup)
{
    Calculator calculator;
    std::istringstream captions{std::string(setup)};
    for (std::string caption; captions >> caption;)
        (void)press(calculator, *keyFromCaption(caption));
    return calculator;
}

// Every press starts from a copy of the same prepared calculator. The copy is
// timed with it (pausing the timer would cost more than most keys do); the
// "copy_only" rows show what it adds.
void measureKey(benchmark::State& state, const Calculator& start, std::optional<Key> key)
{
    for (auto _ : state) {
        Calculator calculator = start;
        if (key)
            benchmark::DoNotOptimize(press(calculator, *key));
        benchmark::DoNotOptimize(calculator);
    }
}

struct KeyCase {
    const char* name;
    const char* setup;
    const char* key;
};

// What each kind of key is pressed after, so that every key of the table is
// timed at a short display; "=" once after each operator, with 6.7 (so X^Y
// gives 12.345 X^Y 6.7, a power with an exponent that is not dyadic).
const char* shortSetup(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Digit:
    case KeyKind::Point:
    case KeyKind::Clear:
    case KeyKind::Backspace: return "1 2 3";
    case KeyKind::Operator: return "1 2 3 4 . 5";
    case KeyKind::Equals: return "1 2 . 3 4 5";
    case KeyKind::Function: return "1 2 . 3 4 5";
    }
    return "";
}

// Beyond the table's own: the cases that cost most or take another path.
constexpr KeyCase kShortDisplay[] = {
    {"copy_only", "1 2 3 4 5", nullptr},
    {"equals_power_dyadic", "2 X^Y . 5", "="},
    {"equals_power_of_1.0001_to_12345.6789", "1 . 0 0 0 1 X^Y 1 2 3 4 5 . 6 7 8 9", "="},
    {"reciprocal_notice", "0", "1/X"},
    {"sin_huge_angle", "1 0 X^Y 3 0 0 =", "SIN"},
    {"tan_45", "4 5", "TAN"},
    {"factorial_170", "1 7 0", "X!"},
    {"factorial_gamma_below_one", ". 5 +<>-", "X!"},
    {"factorial_gamma_negative", "2 . 7 +<>-", "X!"},
    {"factorial_gamma_near_a_tie", ". 3 4 5 6 7 8 9 1", "X!"},
    {"factorial_gamma_far_negative", "1 7 0 . 3 +<>-", "X!"},
    {"factorial_gamma_near_a_pole", "2 . 0 0 0 0 0 0 0 0 0 1 +<>-", "X!"},
    {"factorial_gamma_negative_between_poles", "7 . 3 +<>-", "X!"},
};

// "0.123456789123…" of `length` characters.
std::string longFraction(std::size_t length)
{
    std::string digits = "0.";
    for (std::size_t i = digits.size(); i < length; ++i)
        digits += static_cast<char>('1' + i % 9);
    return digits;
}

// Types the text's digits and points; '^' presses X^Y.
Calculator typedAfter(Calculator calculator, std::string_view text)
{
    for (const char c : text) {
        if (c == '.')
            (void)calculator.appendPoint();
        else if (c == '^')
            (void)press(calculator, Key::Power);
        else
            (void)calculator.EnterDigit(c - '0');
    }
    return calculator;
}

void registerAll()
{
    const auto registerCase = [](const std::string& name, const Calculator& start, std::optional<Key> key) {
        return benchmark::RegisterBenchmark(name.c_str(),
                                            [start, key](benchmark::State& state) { measureKey(state, start, key); });
    };
    for (const KeyInfo& info : allKeys()) {
        if (info.kind == KeyKind::Equals)
            continue;
        registerCase("key/" + std::string(info.caption), prepared(shortSetup(info.kind)), info.key);
        if (info.kind == KeyKind::Operator) {
            const std::string setup = std::string(shortSetup(KeyKind::Equals)) + " " + std::string(info.caption) + " 6 . 7";
            registerCase("key/= after " + std::string(info.caption), prepared(setup), Key::Equals);
        }
    }
    for (const KeyCase& c : kShortDisplay)
        registerCase(std::string("key/") + c.name, prepared(c.setup),
                     c.key ? keyFromCaption(c.key) : std::nullopt);

    // Every key that reads the display reads all of it: "0." followed by
    // digits, so it stays in range, with "1 +" pending for "=", and as either
    // operand of X^Y.
    for (const std::size_t length : {10u, 1000u, 20000u, 100000u, 1000000u}) {
        const std::string suffix = "_at_display_length/" + std::to_string(length);
        const auto registerKey = [&](const std::string& name, const Calculator& start, std::optional<Key> key) {
            registerCase(name + suffix, start, key)
                ->Unit(length >= 100000 ? benchmark::kMillisecond : benchmark::kMicrosecond);
        };
        const std::string digits = longFraction(length);
        const Calculator pending = typedAfter(prepared("1 +"), digits);
        registerKey("copy_only", pending, std::nullopt);
        for (const KeyInfo& info : allKeys())
            if (info.kind == KeyKind::Function || info.kind == KeyKind::Equals)
                registerKey(std::string(info.caption), pending, info.key);
        registerKey("power_of_long_base", typedAfter(typedAfter(Calculator(), digits), "^2.5"), Key::Equals);
        registerKey("power_of_long_exponent", typedAfter(prepared("2 X^Y"), digits), Key::Equals);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
