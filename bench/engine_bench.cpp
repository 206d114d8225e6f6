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

constexpr KeyCase kShortDisplay[] = {
    {"copy_only", "1 2 3 4 5", nullptr},
    {"digit", "1 2 3 4 5", "6"},
    {"point", "1 2 3", "."},
    {"clear", "1 2 3", "ON/C"},
    {"backspace", "1 2 3", "<---"},
    {"operator", "1 2 3 4 . 5", "+"},
    {"equals_add", "1 2 3 4 . 5 + 6 7 . 8", "="},
    {"equals_divide", "1 / 3", "="},
    {"equals_power", "2 X^Y . 5", "="},
    {"equals_remainder", "1 0 0 % 7", "="},
    {"abs", "1 2 3 4 +<>-", "ABS"},
    {"negate", "1 2 3 4", "+<>-"},
    {"square", "1 2 . 5", "X^2"},
    {"sqrt", "2", "sqrt"},
    {"reciprocal", "3", "1/X"},
    {"reciprocal_notice", "0", "1/X"},
    {"pi", "0", "PI"},
    {"sin", "3 0", "SIN"},
    {"sin_huge_angle", "1 0 X^Y 3 0 0 =", "SIN"},
    {"cos", "6 0", "COS"},
    {"tan", "4 5", "TAN"},
    {"factorial_170", "1 7 0", "X!"},
    {"factorial_gamma", "2 . 5", "X!"},
    {"factorial_gamma_below_one", ". 5 +<>-", "X!"},
    {"factorial_gamma_negative", "2 . 7 +<>-", "X!"},
    {"factorial_gamma_near_a_tie", ". 3 4 5 6 7 8 9 1", "X!"},
    {"factorial_gamma_far_negative", "1 7 0 . 3 +<>-", "X!"},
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
    for (const KeyCase& c : kShortDisplay) {
        const Calculator start = prepared(c.setup);
        const std::optional<Key> key = c.key ? keyFromCaption(c.key) : std::nullopt;
        benchmark::RegisterBenchmark((std::string("key/") + c.name).c_str(),
                                     [start, key](benchmark::State& state) { measureKey(state, start, key); });
    }
    // Every key that reads the display reads all of it: "0." followed by
    // digits, so it stays in range, with "1 +" pending for "=", and as either
    // operand of X^Y.
    constexpr std::pair<const char*, Key> kReadingKeys[] = {
        {"equals", Key::Equals}, {"abs", Key::AbsoluteValue}, {"negate", Key::Negate},
        {"square", Key::Square}, {"sqrt", Key::SquareRoot},   {"reciprocal", Key::Reciprocal},
        {"sin", Key::Sine},      {"cos", Key::Cosine},        {"tan", Key::Tangent},
        {"factorial", Key::Factorial},
    };
    for (const std::size_t length : {10u, 1000u, 20000u, 100000u, 1000000u}) {
        const std::string suffix = "_at_display_length/" + std::to_string(length);
        const auto registerKey = [&](const std::string& name, const Calculator& start, std::optional<Key> key) {
            benchmark::RegisterBenchmark((name + suffix).c_str(),
                                         [start, key](benchmark::State& state) { measureKey(state, start, key); })
                ->Unit(length >= 100000 ? benchmark::kMillisecond : benchmark::kMicrosecond);
        };
        const std::string digits = longFraction(length);
        const Calculator pending = typedAfter(prepared("1 +"), digits);
        registerKey("copy_only", pending, std::nullopt);
        for (const auto& [name, key] : kReadingKeys)
            registerKey(name, pending, key);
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
