#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Whether Value is a named enumerator of its enumeration. GCC and Clang name
// the template's argument in the function's name, an unnamed value as a cast:
// "[with auto Value = Key::Factorial]" but "[with auto Value = (Key)30]".
template <auto Value>
constexpr bool isNamedEnumerator()
{
    const std::string_view name = __PRETTY_FUNCTION__;
    constexpr std::string_view argument = "Value = ";
    const std::size_t at = name.rfind(argument);
    return at != std::string_view::npos && at + argument.size() < name.size() && name[at + argument.size()] != '(';
}

// A table whose row i belongs to enumerator i, so that a row is found by its
// enumerator's number: checked at compile time where the table is written,
// down to an enumerator added after the last row.
template <typename Row, std::size_t Rows, typename Enumeration>
constexpr bool inEnumerationOrder(const std::array<Row, Rows>& table, Enumeration Row::*field)
{
    for (std::size_t i = 0; i < Rows; ++i)
        if (table[i].*field != static_cast<Enumeration>(i))
            return false;
    return !isNamedEnumerator<static_cast<Enumeration>(Rows)>();
}
