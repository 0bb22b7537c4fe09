// queries/column_sort.cpp: each record's value in a column read once as the column sorts it, the
// comparison of those keys, and the sort of one column of names, numbers or dates by leading
// numbers.
#include "queries/column_sort.h"

#include "common/numbers_first_sort.h"
#include "database/dates/date_node.h"
#include "database/fields/name_node.h"
#include "database/kin/ind_rec.h"
#include "database/nodes/node_prefetch.h"
#include "database/records/record_node.h"
#include "queries/expression.h"
#include "queries/query_def.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

/// Thrown out of a sort once it is cancelled.
struct CSortCancelled {};

/// Every record's value in each column, read once as the column compares it: a path column's
/// node (null: the record has none), with the key of a name or an individual read from it; an
/// expression column's CExprSortKey. Keys of each kind lie in a vector of their own, so that a
/// column compared by its nodes alone takes a few bytes a record.
class CColumnKeys {
public:
    CColumnKeys(std::span<const ColumnOrder> columns, std::size_t records)
        : m_columns(columns), m_entries(columns.size() * records)
    {
    }

    /// Reads the keys of the record of that place. Throws as CExpression::MakeSortKey does.
    void Read(std::size_t place, CRecordNode* record)
    {
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const CQueryColumn& column = *m_columns[c].column;
            Entry& entry = m_entries[place * m_columns.size() + c];
            if (const CDataPath* path = column.m_ref.GetPath()) {
                entry.node = path->FindNode(record);
                if (const auto* name = dynamic_cast<const CNameNode*>(entry.node)) {
                    entry.kind = kName;
                    entry.index = std::uint32_t(Reserved(m_names).size());
                    m_names.push_back(name->GetSortKey(path->GetQualifier()));
                } else if (const auto* person = dynamic_cast<const CIndRec*>(entry.node)) {
                    entry.kind = kPerson;
                    entry.index = std::uint32_t(Reserved(m_people).size());
                    m_people.push_back(person->GetSortKey(path->GetQualifier()));
                } else if (const auto* date = dynamic_cast<const CDateNode*>(entry.node)) {
                    // A field that is not dated (a phrase, nothing) has no number: 0.
                    entry.kind = kDate;
                    entry.index = std::uint32_t(Reserved(m_dates).size());
                    m_dates.push_back(
                        date->GetDate().OrderNumber(path->GetQualifier()).value_or(0));
                }
            } else if (auto* expression =
                           dynamic_cast<CExpression*>(column.m_ref.GetExpression())) {
                entry.kind = kValue;
                entry.index = std::uint32_t(Reserved(m_values).size());
                m_values.push_back(expression->MakeSortKey(record));
            }
        }
    }

    /// Below, at or above zero as column c orders the records of the two places (records
    /// without the field first; the column's way not applied).
    int Compare(std::size_t c, std::size_t a, std::size_t b) const
    {
        const Entry& first = m_entries[a * m_columns.size() + c];
        const Entry& second = m_entries[b * m_columns.size() + c];
        if (first.kind == kValue && second.kind == kValue)
            return CExpression::CompareSortKeys(m_values[first.index], m_values[second.index]);
        const CDataPath* path = m_columns[c].column->m_ref.GetPath();
        if (!path)
            return 0;
        if (!first.node || !second.node)
            return first.node ? 1 : second.node ? -1 : 0;
        if (first.kind == kName && second.kind == kName)
            return CNameNode::CompareSortKeys(m_names[first.index], m_names[second.index]);
        if (first.kind == kPerson && second.kind == kPerson)
            return CIndRec::CompareSortKeys(m_people[first.index], m_people[second.index]);
        return first.node->Compare(second.node, path->GetQualifier());
    }

    /// For the first column, for each place two numbers that order as the column compares
    /// wherever they differ (numbers that are equal say nothing); records without the field
    /// have zeros. For names that compare by surname and then by their kept form: the
    /// surname's first eight bytes and, after a shorter surname, the kept form's first eight;
    /// for numbers, no value below every number; for dates, their order numbers, the fields not
    /// dated (compared by their texts) having zeros. None for other keys, and for names compared
    /// by their formatted text, by a surname lead that is not their surname's start, or
    /// holding a zero byte in their surname.
    std::optional<std::vector<SortNumbers>> Prefixes() const
    {
        std::vector<SortNumbers> prefixes(m_entries.size() / m_columns.size());
        for (std::size_t place = 0; place < prefixes.size(); ++place) {
            const Entry& entry = m_entries[place * m_columns.size()];
            if (entry.kind == kValue) {
                const CExprSortKey& value = m_values[entry.index];
                if (value.m_resultType != ERT_NUMBER || value.m_ownOrder)
                    return std::nullopt;
                if (value.m_number)
                    prefixes[place][0] =
                        std::uint64_t(std::int64_t(*value.m_number) - INT32_MIN + 1);
                continue;
            }
            if (!entry.node)
                continue;
            if (entry.kind == kDate) {
                prefixes[place][0] = m_dates[entry.index];
                continue;
            }
            if (entry.kind != kName)
                return std::nullopt;
            const CNameNode::SortKey& name = m_names[entry.index];
            if (name.formatted || (name.hasSlash && !CNameNode::LeadStartsSurname(name)) ||
                name.surname.find('\0') != std::string::npos)
                return std::nullopt;
            prefixes[place] = {LeadingBytes(name.surname),
                               name.surname.size() < 8 ? LeadingBytes(name.kept) : 0};
        }
        return prefixes;
    }

private:
    enum Kind : std::uint32_t { kNode, kName, kPerson, kValue, kDate };
    struct Entry {
        const CDataNode* node = nullptr;
        Kind kind = kNode;
        std::uint32_t index = 0; // in the vector of its kind
    };

    /// keys, given room for a key of every entry when the first comes.
    template <class Key> std::vector<Key>& Reserved(std::vector<Key>& keys)
    {
        if (keys.empty())
            keys.reserve(m_entries.size());
        return keys;
    }

    std::span<const ColumnOrder> m_columns;
    std::vector<Entry> m_entries; // a record's entries together, in column order
    std::vector<CNameNode::SortKey> m_names;
    std::vector<CIndRec::SortKey> m_people;
    std::vector<CExprSortKey> m_values;
    std::vector<std::uint64_t> m_dates;
};

/// Whether the record of place a goes before that of place b by the columns, in turn. Throws
/// CSortCancelled once cancelled (when given) is set.
auto ColumnsBefore(std::span<const ColumnOrder> columns, const CColumnKeys& keys,
                   const std::atomic<bool>* cancelled)
{
    return [columns, &keys, cancelled](std::size_t a, std::size_t b) {
        if (cancelled && cancelled->load(std::memory_order_relaxed))
            throw CSortCancelled();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int order = keys.Compare(c, a, b);
            if (order != 0)
                return (columns[c].descending ? -order : order) < 0;
        }
        return false;
    };
}

} // namespace

std::optional<std::vector<std::size_t>> OrderByColumns(std::span<CRecordNode* const> records,
                                                       std::span<const ColumnOrder> columns,
                                                       const std::atomic<bool>* cancelled)
{
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    if (columns.empty() || records.size() < 2)
        return order;
    try {
        CColumnKeys keys(columns, records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (cancelled && cancelled->load(std::memory_order_relaxed))
                return std::nullopt;
            // The records ahead are asked for while this one's keys are read.
            if (i + 8 < records.size())
                PrefetchNode(records[i + 8]);
            keys.Read(i, records[i]);
        }
        const auto before = ColumnsBefore(columns, keys, cancelled);
        const std::optional<std::vector<SortNumbers>> prefixes =
            columns.size() == 1 ? keys.Prefixes() : std::nullopt;
        if (!prefixes) {
            std::stable_sort(order.begin(), order.end(), before);
            return order;
        }
        // By the numbers first (the column's way), then each run of equal numbers by the keys.
        const std::uint64_t flip = columns[0].descending ? ~std::uint64_t(0) : 0;
        SortNumbersFirst(
            order,
            [&](std::size_t place) {
                const SortNumbers& numbers = (*prefixes)[place];
                return SortNumbers{numbers[0] ^ flip, numbers[1] ^ flip};
            },
            before, false);
        return order;
    } catch (const CSortCancelled&) {
        return std::nullopt;
    }
}
