// queries/window/qry_result_grid_edit.cpp: what the user does to a result set in the grid: sorting
// by a column, deleting the fields or records behind cells, and saving it to a text file.
#include "queries/window/qry_result_grid.h"

#include "common/abort.h"
#include "database/dictionary/field_def.h"
#include "database/nodes/change_tracking.h"
#include "database/records/record_node.h"
#include "platform/base/abandon.h"
#include "platform/base/prompt.h"
#include "platform/base/text.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/windows/cmd_ui.h"
#include "queries/column_sort.h"
#include "queries/expression.h"
#include "queries/query_eval.h"
#include "queries/window/qry_save_to_file_dlg.h"
#include "queries/window/result_set_file.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

// Per the class comment, each grid row value holds a record pointer; this turns the value back
// into that pointer with no check.
CRecordNode* RecordOf(std::uintptr_t value)
{
    return reinterpret_cast<CRecordNode*>(value);
}

} // namespace

void CQryResultGrid::SortByColumn(const CQueryColumn* column)
{
    std::vector<std::uintptr_t>& rows = Rows();
    // There is nothing to reorder with fewer than two rows. A column with neither a path nor a
    // CExpression gives no sort key, so the sort stops here.
    if (!column || rows.size() < 2 ||
        (!column->m_ref.GetPath() && !dynamic_cast<CExpression*>(column->m_ref.GetExpression())))
        return;
    CWaitCursor wait;
    // The records are collected in row order, so index i of records and of rows name the same row.
    // This lets the index order that comes back be applied straight to rows.
    std::vector<CRecordNode*> records;
    records.reserve(rows.size());
    for (const std::uintptr_t row : rows)
        records.push_back(RecordOf(row));
    try {
        // A single sort key on this column; the false flag is the ascending direction, which is
        // what the header promises.
        const ColumnOrder ascending[] = {{column, false}};
        const std::optional<std::vector<std::size_t>> order =
            OrderByColumns(records, ascending, nullptr);
        std::vector<std::uintptr_t> sorted;
        sorted.reserve(rows.size());
        // The order holds indices into records, and so into rows. For example, order {2,0,1} over
        // rows r0,r1,r2 rebuilds them as r2,r0,r1.
        for (const std::size_t index : *order)
            sorted.push_back(rows[index]);
        // Rows() gives a reference, so the swap replaces the grid's own row list in place.
        rows.swap(sorted);
    } catch (const COperationAborted&) {
        // A value of the wrong type stops the sort; the rows keep their order.
        EndAbandonedOperation();
    }
    // The repaint and the resorted flag happen even after an aborted sort. SaveResultSet uses the
    // flag to offer a fresh run that restores the query's order.
    GetCells().Invalidate();
    m_resorted = true;
}

// Deleting.

void CQryResultGrid::OnUpdateDelete(CCmdUI* state) const
{
    // Any selection enables Delete, even one spanning several columns; DeleteSelectedCells rejects
    // that case itself with a message.
    state->Enable(!GetSelection().IsEmpty());
}

void CQryResultGrid::DeleteSelectedCells()
{
    const GridSelection& selection = GetSelection();
    if (selection.IsEmpty() || GetRowCount() == 0)
        return;
    // The selection is a rectangle from left to right. Only a selection whose left and right are
    // the same column can be deleted.
    if (selection.left != selection.right) {
        MessageBox("Invalid deletion - ignored.\r\n\r\nYou can delete as many cells as you like at "
                   "a time, but all the selected cells must belong to the same column.");
        return;
    }
    const CQueryColumn* column = GetColumnDef(selection.left);
    if (!column)
        return;
    // Expression cells have no node behind them, so they have nothing to delete.
    if (column->m_ref.GetKind() == DATAREF_EXPRESSION) {
        MessageBox("Only cells which represent actual fields can be deleted.  The selected cells "
                   "display the results of function calls.  These cells cannot be deleted.");
        return;
    }
    const CDataPath* path = column->m_ref.GetPath();
    if (!path || path->IsEmpty()) {
        MessageBox("Only cells which represent actual fields can be deleted.");
        return;
    }
    // A leaf field found with true means the cells stand for whole records, and its label names
    // the record type in the prompt. Otherwise the cells are plain fields inside records.
    if (path->GetLeafField(true))
        DeleteRecordsBehind(*column);
    else
        DeleteFieldsBehind(*column);
}

void CQryResultGrid::DeleteRecordsBehind(const CQueryColumn& column)
{
    const GridSelection selection = GetSelection();
    std::vector<CRecordNode*> records;
    std::unordered_set<CRecordNode*> seen;
    // Rows are bounded by both the selection and the current row count.
    for (int row = selection.top; row <= selection.bottom && row < GetRowCount(); ++row) {
        CDataNode* node = FindCellNode(row, column);
        if (!node)
            continue;
        // A cell's node is either the record itself or a link whose target is the record.
        CRecordNode* record =
            node->IsRecord() ? static_cast<CRecordNode*>(node) : node->GetLinkTarget();
        // The seen set keeps each record once, in order of first appearance, even when several
        // rows lead to the same record. Records already pending deletion are left out of both the
        // count and the list.
        if (record && !record->IsPendingDeletion() && seen.insert(record).second)
            records.push_back(record);
    }
    if (records.empty()) {
        MessageBox("No records found in the selected cells.  Nothing to delete.");
        return;
    }
    const CFieldDef* type = column.m_ref.GetPath()->GetLeafField(true);
    const int count = int(records.size());
    // The count picks the plural. For example, 1 gives "1 record" and 3 gives "3 records".
    const std::string question = text::Format(
        "Careful!  The cell(s) you have selected represent actual records - not just data within "
        "records.  If you continue, %d record%s (record type '%s') will be deleted.  Are you "
        "quite sure you want to do that?  If in doubt, you should click on 'Cancel' now.",
        count, count == 1 ? "" : "s", type ? type->GetLabel() : std::string());
    if (MessageBox(question, MB_OKCANCEL) != IDOK)
        return;
    {
        CWaitCursor wait;
        // Pending deletion is checked again at delete time, since an earlier deletion in this pass
        // may already have marked a later record. A record with no parent is skipped.
        for (CRecordNode* record : records)
            if (!record->IsPendingDeletion())
                if (CDataNode* parent = record->GetParent())
                    parent->DeleteChild(record);
        // A single change notice follows the whole batch and is sent while the wait cursor is
        // still up.
        NotifyChanges();
    }
    GetCells().Invalidate();
}

void CQryResultGrid::DeleteFieldsBehind(const CQueryColumn& column)
{
    // The user confirms before any field is touched; Cancel leaves everything unchanged.
    if (MessageBox("The cell(s) you have selected represent fields.  If you delete these fields, "
                   "any 'child' fields (in the same record) associated with these fields will also "
                   "be deleted.  No actual records will be deleted.\r\n\r\nDo you wish to proceed?",
                   MB_OKCANCEL) != IDOK)
        return;
    const GridSelection selection = GetSelection();
    {
        CWaitCursor wait;
        for (int row = selection.top; row <= selection.bottom && row < GetRowCount(); ++row) {
            CDataNode* node = FindCellNode(row, column);
            // Nodes that are missing, already pending deletion or without a parent are skipped,
            // because DeleteChild goes through the parent.
            CDataNode* parent = node && !node->IsPendingDeletion() ? node->GetParent() : nullptr;
            if (parent)
                parent->DeleteChild(node);
        }
        NotifyChanges();
    }
    GetCells().Invalidate();
}

// Saving.

bool CQryResultGrid::RunAgain(CQueryDef& query)
{
    // The run uses m_inverted so a rerun gives the same kind of result as the rows shown. On
    // failure the grid is left as it was.
    if (!RunQuery(query, false, m_inverted, nullptr))
        return false;
    Fill(query);
    return true;
}

void CQryResultGrid::SaveResultSet()
{
    CQueryDef* query = GetQuery();
    if (!query) {
        MessageBox("No query - nothing to save to file.");
        return;
    }
    if (query->GetColumnCount(true) < 1) {
        MessageBox("Query has no unhidden columns - nothing to save to file.");
        return;
    }
    // A grid never filled, or one without columns, must be run before anything can be written.
    bool runAgain = !m_filled || GetColumnCount() == 0;
    if (m_filled && m_resorted) {
        const int answer = MessageBox(
            "The result set has been re-sorted in the Results Window.  Do you wish to run the "
            "query again, prior to save the result set (i.e. to revert to the original sort "
            "order)?",
            MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        // Yes reruns to restore the query's order, and No saves the re-sorted rows as shown. A run
        // that was already needed still happens after No.
        runAgain = runAgain || answer == IDYES;
    }
    if (runAgain && !RunAgain(*query))
        return;
    // A query with an empty name gets "Untitled" as the default file name.
    const std::string name = query->GetName().empty() ? "Untitled" : query->GetName();
    CQrySaveToFileDlg dialog("txt", name.c_str(), OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                             "Text Files (*.txt)|*.txt|All files (*.*)|*.*||", this);
    dialog.SetTitle("Save Query Result Set As...");
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<std::string> titles;
    // The headings come from the grid's columns rather than the query, so they match the columns
    // written below.
    for (int c = 0; c < GetColumnCount(); ++c) {
        std::string title;
        GetGridColumn(c, nullptr, &title);
        titles.push_back(title);
    }
    const std::string path = dialog.GetPathName();
    CWaitCursor wait;
    // Rows are pulled one at a time through the callback. Each cell is the text GetCellString
    // gives, so the file holds what the grid draws.
    const bool written =
        WriteResultSetFile(path, dialog.IncludeHeadings(), dialog.GetSeparator(), titles,
                           GetRowCount(), [this](int row, std::vector<std::string>& cells) {
                               for (int c = 0; c < GetColumnCount(); ++c)
                                   cells.push_back(GetCellString(row, c));
                           });
    if (!written)
        MessageBox("The result set could not be saved to " + path +
                   ".  The disk may be full or the folder may not allow writing.");
}
