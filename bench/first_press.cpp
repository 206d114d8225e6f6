// The time of one key press near a rounding tie in a fresh process, where
// nothing is cached yet: each row of near_ties.h in a process of its own.
//
//   first_press          every row, one process each
//   first_press NAME     that row, in this process
#include "calculator.h"
#include "keys.h"
#include "near_ties.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string_view>

extern char** environ;

namespace {

// Digits and the point only: a typed display is never negative.
void type(Calculator& calculator, std::string_view number)
{
    for (const char c : number) {
        if (c == '.')
            (void)calculator.appendPoint();
        else if (c >= '0' && c <= '9')
            (void)calculator.EnterDigit(c - '0');
    }
}

int timeRow(const NearTie& row)
{
    Calculator calculator;
    type(calculator, row.display);
    Key last = *keyFromCaption(row.key);
    if (row.exponent) {
        (void)press(calculator, Key::Power);
        type(calculator, row.exponent);
        last = Key::Equals;
    }
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = press(calculator, last);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const bool right = outcome.isDone() && calculator.display() == row.shows;
    std::printf("%-36s %8.1f ms%s\n", row.name, took.count(), right ? "" : "  (shows the wrong value)");
    return right ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2) {
        for (const NearTie& row : kSpeedNearTies)
            if (std::string_view(row.name) == argv[1])
                return timeRow(row);
        std::fprintf(stderr, "first_press: no row %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (const NearTie& row : kSpeedNearTies) {
        char* const arguments[] = {argv[0], const_cast<char*>(row.name), nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) != 0
            || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
