#pragma once

#include "exact_keys.h"
#include "keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What each byte presses: byte b presses keyOfByte()[b % 64]. The first 30
// slots hold the keys as the seeds in tests/fuzz/corpus/ were written; a key
// the engine's table adds takes the next free slot, in the table's order, so
// that it changes no seed that does not use its byte. Free slots stand for
// common keys till then.
inline const std::array<Key, 64>& keyOfByte()
{
    static const std::array<Key, 64> table = [] {
        // clang-format off
        std::array<Key, 64> slots = {
            Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7,
            Key::Digit8, Key::Digit9, Key::Point, Key::Clear, Key::Backspace,
            Key::Add, Key::Subtract, Key::Multiply, Key::Divide, Key::Power, Key::Remainder, Key::Equals,
            Key::AbsoluteValue, Key::Negate, Key::Square, Key::SquareRoot, Key::Reciprocal, Key::Pi,
            Key::Sine, Key::Cosine, Key::Tangent, Key::Factorial,
            // free slots
            Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7,
            Key::Digit8, Key::Digit9,
            Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7,
            Key::Digit8, Key::Digit9,
            Key::Digit0, Key::Digit5, Key::Digit9, Key::Point, Key::Point, Key::Equals, Key::Equals, Key::Equals,
            Key::Add, Key::Multiply, Key::Divide, Key::Remainder, Key::Power, Key::Negate,
        };
        // clang-format on
        constexpr std::size_t kSeeded = 30;
        const auto seeded = [&](Key key) {
            return std::find(slots.begin(), slots.begin() + kSeeded, key) != slots.begin() + kSeeded;
        };
        std::size_t next = kSeeded;
        for (const KeyInfo& info : allKeys())
            if (next < slots.size() && !seeded(info.key))
                slots[next++] = info.key;
        return slots;
    }();
    return table;
}

inline const KeyInfo& keyOfByte(std::uint8_t byte) { return keyInfo(keyOfByte()[byte % keyOfByte().size()]); }

// The keys of the engine's table that no byte presses or that the exact model
// does not know, one per line with what to do: empty when the fuzzer covers
// every key.
inline std::string keysTheFuzzerMisses()
{
    std::string missed;
    for (const KeyInfo& info : allKeys()) {
        if (std::find(keyOfByte().begin(), keyOfByte().end(), info.key) == keyOfByte().end())
            missed += std::string(info.caption) + ": no byte presses it; the 64 slots are full\n";
        if (!ExactModel::knows(info.key))
            missed += std::string(info.caption)
                      + ": the exact model does not know it; list it in exact_keys.cpp as checked or not\n";
    }
    return missed;
}
