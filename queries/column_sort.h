// queries/column_sort.h: the order of records by query columns, as a query's run sorts its result
// and a click on a result column's title sorts the rows.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct CQueryColumn;
class CRecordNode;

/// A column to sort by, and the way.
struct ColumnOrder {
    const CQueryColumn* column = nullptr;
    bool descending = false;
};

/// The places of records in the order of the columns, in turn (a record without the field
/// first); records that compare equal keep their order. Each record's value in a column is read
/// once, and a sort by one column of names, numbers or dates orders them by numbers (a name's
/// first letters) before it compares their texts or fields, so that a million records sort in
/// a fraction of a second. None when cancelled (when given) was set meanwhile. Throws as
/// CExpression::MakeSortKey does.
std::optional<std::vector<std::size_t>> OrderByColumns(std::span<CRecordNode* const> records,
                                                       std::span<const ColumnOrder> columns,
                                                       const std::atomic<bool>* cancelled);
