#pragma once

#include <array>
#include <cstddef>

// A table whose row i belongs to enumerator i, so that a row is found by its
// enumerator's number: checked at compile time where the table is written.
template <typename Row, std::size_t Rows, typename Enumeration>
constexpr bool inEnumerationOrder(const std::array<Row, Rows>& table, Enumeration Row::*field, Enumeration last)
{
    for (std::size_t i = 0; i < Rows; ++i)
        if (table[i].*field != static_cast<Enumeration>(i))
            return false;
    return table.back().*field == last;
}
