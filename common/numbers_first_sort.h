// common/numbers_first_sort.h: the stable sort of many rows by small numbers first. Each row's
// two numbers are read once and sorted with the row's place, a few bytes a row; rows are
// compared whole only among equal numbers, which is what sorts a million rows in a fraction of
// a second.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

/// Two numbers that order a row among the others, the first before the second.
using SortNumbers = std::array<std::uint64_t, 2>;

/// Eight bytes of text from start (zeros past its end) as a big-endian number: two texts whose
/// numbers differ order as these bytes do.
inline std::uint64_t LeadingBytes(std::string_view text, std::size_t start = 0)
{
    std::uint64_t number = 0;
    for (std::size_t i = start; i < start + 8; ++i)
        number = number << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return number;
}

/// Sorts rows stably: by numbersOf(row) and, among equal numbers, by before(a, b), which must
/// order rows as their numbers do wherever those differ. With exact, rows of equal numbers are
/// equal and keep their order. A run of equal numbers already in order (the rows of one value,
/// the most usual run) is looked through, not sorted. Whatever before throws goes on to the
/// caller, the rows as they were.
template <class Row, class NumbersOf, class Before>
void SortNumbersFirst(std::vector<Row>& rows, NumbersOf numbersOf, Before before, bool exact)
{
    struct Keyed {
        SortNumbers numbers;
        std::size_t place;
        bool operator<(const Keyed& other) const
        {
            return std::tie(numbers, place) < std::tie(other.numbers, other.place);
        }
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (std::size_t place = 0; place < rows.size(); ++place)
        keyed.push_back({numbersOf(rows[place]), place});
    std::sort(keyed.begin(), keyed.end());
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const Keyed& row : keyed)
        sorted.push_back(rows[row.place]);
    for (std::size_t run = 0; !exact && run < keyed.size();) {
        std::size_t end = run + 1;
        while (end < keyed.size() && keyed[end].numbers == keyed[run].numbers)
            ++end;
        const auto first = sorted.begin() + std::ptrdiff_t(run);
        const auto last = sorted.begin() + std::ptrdiff_t(end);
        if (end - run > 1 && !std::is_sorted(first, last, before))
            std::stable_sort(first, last, before);
        run = end;
    }
    rows.swap(sorted);
}
