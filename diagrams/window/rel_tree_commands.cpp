// diagrams/window/rel_tree_commands.cpp: the Diagram window's menu commands with their update
// rules: zoom, the mouse modes, marks, override text, refresh, the spouse options, frames and
// buttons, titles, defaults, statistics, Centre and Properties, and the status panes. A settings
// change is an operation of the document, which lays out as needed and tells the window to repaint;
// toggles of an ordinary diagram are mirrored into the defaults for new windows.
//
// Properties opens the record properties box through the window's CRelTreeProperties. Titles
// shown or hidden from the menu (and those set in Title Options) become the defaults in any
// diagram; titles dragged or deleted do so only in an ordinary one. A page grid dragged becomes
// the default in any diagram.
#include "diagrams/window/sub_view_rel_tree.h"

#include "diagrams/diag_elem.h"
#include "diagrams/diag_resync.h"
#include "diagrams/diag_stats.h"
#include "platform/base/prompt.h"
#include "platform/base/wait_cursor.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/frames/frame_wnd.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/cmd_ui.h"
#include "shell/save_message.h"

#include <algorithm>
#include <functional>

using namespace diagram_cmd;

namespace {

// Command ids for the commands this file maps, alongside the shared ids from diagram_cmd.
constexpr UINT kRefresh = 32811, kExpandSiblings = 32809, kShowSpouses = 32808,
               kShowDuplicates = 32783, kNoSpouses = 32790, kShowFrames = 32822,
               kShowButtons = 32823, kStatistics = 33043, kResetTitles = 32959;

// Returns null when there is no application object, and the null is passed on to the document's
// calls as it is.
CAppProfile* Profile()
{
    CWinApp* app = AfxGetApp();
    return app ? &app->GetProfile() : nullptr;
}

/// Whether a visible title is selected.
bool AnyTitleSelected(const CDiagramDocument& doc)
{
    // A title counts only if it is both selected and visible, so a selected but hidden title does
    // not enable Delete.
    for (int t = 0; t < kDiagramTitleCount; ++t)
        if (doc.Selection().IsTitleSelected(t) && doc.Settings().m_titles[std::size_t(t)].visible)
            return true;
    return false;
}

} // namespace

// Rebuilds from the document's root and keeps the scroll position. With no tree it does nothing;
// with a vanished root it empties the window instead.
void CSubViewRelTree::RebuildDiagram()
{
    if (!m_doc.HasTree())
        return;
    // The root record is gone, so the document is cleared and the frame title is refreshed; the
    // title refresh happens only while the window exists.
    if (!m_doc.RootStillThere()) {
        m_doc.Clear();
        if (CFrameWnd* frame = GetSafeHwnd() ? GetParentFrame(this) : nullptr)
            frame->OnUpdateFrameTitle(TRUE);
        return;
    }
    // The wait cursor shows for the whole rebuild and is restored when this scope ends.
    CWaitCursor wait;
    // Name, scroll origin and diagram type are read before the build, so the build gets the same
    // name and type and the view returns to where it was.
    const std::string name = m_doc.CustomName();
    const CPoint scroll = m_parts.viewport.ScrollOrigin();
    const int type = m_doc.Settings().m_diagramType;
    // A root of kind 1 is rebuilt from its family; any other kind is built from the root person.
    if (m_doc.RootKind() == 1)
        RebuildTree(m_doc.RootFamily(), false, type, false, name);
    else
        BuildTree(m_doc.RootPerson(), false, type, false, name);
    m_parts.viewport.SetScrollOrigin(scroll);
}

// Selected boxes take priority: titles are hidden only when no box is selected.
void CSubViewRelTree::DeleteOrHide()
{
    if (!m_doc.Selection().Empty()) {
        m_parts.editor.DeleteSelected();
        return;
    }
    if (AnyTitleSelected(m_doc))
        CheckSaved(m_doc.HideSelectedTitles(Profile()));
}

// Maps each command to its action and, for most, an update handler that sets its enabled or
// checked state. It then chains to MapPageAndTitleCommands.
void CSubViewRelTree::MapWindowCommands()
{
    const auto always = [](CCmdUI* state) { state->Enable(TRUE); };
    MapCommand(kRefresh, [this] { RebuildDiagram(); });
    MapUpdate(kRefresh, always);
    MapCommand(kExpandSiblings, [this] {
        // This setting needs the full rebuild that follows, unlike the frame and button toggles,
        // which only call the document.
        m_doc.SetExpandSiblingBranches(!m_doc.Settings().m_expandSiblingBranches);
        RebuildDiagram();
    });
    MapUpdate(kExpandSiblings,
              [this](CCmdUI* state) { state->SetCheck(m_doc.Settings().m_expandSiblingBranches); });
    // Each of the three menu items carries one spouse option value; an item is checked when the
    // settings hold its value.
    const std::pair<UINT, int> spouseOptions[] = {
        {kShowSpouses, 2}, {kShowDuplicates, 1}, {kNoSpouses, 0}};
    for (const auto& [id, option] : spouseOptions) {
        MapCommand(id, [this, option] {
            // A failed change is reported only as a memory error.
            if (!m_doc.SetSpouseOption(option))
                MessageBox("Memory error - please close other applications and retry");
        });
        MapUpdate(id, [this, option](CCmdUI* state) {
            // In an ancestors diagram all three items are disabled, and none is checked even if
            // the stored option matches.
            const bool enabled = m_doc.Settings().m_diagramType != kAncestorsDiagram;
            state->Enable(enabled);
            state->SetCheck(enabled && m_doc.Settings().m_spouseOption == option);
        });
    }
    MapCommand(kShowFrames, [this] { m_doc.SetShowBoxes(!m_doc.Settings().m_showBoxes); });
    MapUpdate(kShowFrames,
              [this](CCmdUI* state) { state->SetCheck(m_doc.Settings().m_showBoxes); });
    MapCommand(kShowButtons,
               [this] { m_doc.SetShowExpansionButtons(!m_doc.Settings().m_showExpansionButtons); });
    MapUpdate(kShowButtons,
              [this](CCmdUI* state) { state->SetCheck(m_doc.Settings().m_showExpansionButtons); });
    // The command id minus kTitle1 gives the title index, e.g. kTitle1 + 2 toggles title 2.
    MapCommandRange(kTitle1, kTitle1 + kDiagramTitleCount - 1, [this](UINT id) {
        CheckSaved(m_doc.ToggleTitle(int(id - kTitle1), Profile()));
    });
    MapUpdateRange(kTitle1, kTitle1 + kDiagramTitleCount - 1, [this](CCmdUI* state) {
        state->Enable(m_doc.HasTree());
        // The check mark follows the stored setting even when the items are disabled because there
        // is no tree.
        state->SetCheck(m_doc.Settings().m_titles[std::size_t(state->m_nID - kTitle1)].visible);
    });
    MapCommand(kResetTitles, [this] { m_doc.ResetTitles(); });
    MapUpdate(kResetTitles, always);
    MapCommand(kSaveAsDefaults,
               [this] { CheckSaved(m_doc.SaveAsDefaults(kSectionAll, Profile())); });
    // With no row set there is nothing to count, so a fixed all-zero message is shown.
    MapCommand(kStatistics, [this] {
        if (const CDiagRowSet* rowSet = m_doc.RowSet())
            MessageBox(DiagStatisticsMessage(*rowSet));
        else
            MessageBox("Diagram contains 0 nodes and references 0 individuals.");
    });
    MapUpdate(kStatistics, always);
    MapCommand(kProperties, [this] { m_parts.properties.Open(nullptr); });
    MapCommand(kOptions, [this] { m_parts.options.OpenOptions(); });
    MapUpdate(kOptions, always);
    MapCommand(kColours, [this] { m_parts.options.ChooseColours(); });
    MapUpdate(kColours, always);

    // Editing the records: marks by query, order of children and marriages, deletion.
    MapCommand(kMarksByQuery, [this] { m_parts.editor.MarksByQuery(); });
    // Move Up and Move Down are enabled only when the editor says the selection can move that way.
    MapCommand(kMoveUp, [this] { m_parts.editor.MoveSelected(true); });
    MapUpdate(kMoveUp,
              [this](CCmdUI* state) { state->Enable(m_parts.editor.CanMoveSelected(true)); });
    MapCommand(kMoveDown, [this] { m_parts.editor.MoveSelected(false); });
    MapUpdate(kMoveDown,
              [this](CCmdUI* state) { state->Enable(m_parts.editor.CanMoveSelected(false)); });
    // The one command is Delete for selected boxes and Hide Title for selected titles.
    MapCommand(kDelete, [this] { DeleteOrHide(); });
    // The enabled state matches DeleteOrHide's two branches: any selected box, or a visible
    // selected title.
    MapUpdate(kDelete, [this](CCmdUI* state) {
        state->Enable(!m_doc.Selection().Empty() || AnyTitleSelected(m_doc));
    });
    MapPageAndTitleCommands();
}

void CSubViewRelTree::MapPageAndTitleCommands()
{
    // Same always-enabled handler as in MapWindowCommands, kept local to this method.
    const auto always = [](CCmdUI* state) { state->Enable(TRUE); };
    MapCommand(kShowPageBoundaries, [this] { m_parts.pages.ToggleShown(); });
    MapUpdate(kShowPageBoundaries, [this](CCmdUI* state) {
        state->Enable(TRUE);
        state->SetCheck(m_parts.pages.Shown());
    });
    MapCommand(kAvoidPageBoundaries,
               [this] { m_doc.SetAvoidsPageBoundaries(!m_doc.AvoidsPageBoundaries()); });
    MapUpdate(kAvoidPageBoundaries, [this](CCmdUI* state) {
        state->Enable(TRUE);
        state->SetCheck(m_doc.AvoidsPageBoundaries());
    });
    MapCommand(kPrintSize, [this] { m_parts.pages.SetPrintedSize(); });
    MapUpdate(kPrintSize, always);
    MapCommand(kTitleOptions, [this] { m_parts.titles.OpenOptions(); });
    MapUpdate(kTitleOptions, [this](CCmdUI* state) {
        // Title Options needs no selected box and a selected title, meaning Selected() is zero or
        // more.
        state->Enable(m_doc.Selection().Empty() && m_parts.titles.Selected() >= 0);
    });
    MapCommand(kPageSetup, [this] { PageSetup(); });
    MapUpdate(kPageSetup, always);
    MapCommand(kRestoreInstallation, [this] { m_parts.custom.RestoreInstallationSettings(); });
    MapUpdate(kRestoreInstallation, always);
    MapCommand(kSaveCustom, [this] { m_parts.custom.SaveAsCustomDiagram(); });
    MapUpdate(kSaveCustom, always);
}

// The entry point for the window's command maps; MapWindowCommands, and through it
// MapPageAndTitleCommands, are called from here.
void CSubViewRelTree::MapCommands()
{
    const auto withTree = [this](CCmdUI* state) { state->Enable(m_doc.HasTree()); };
    // Zoom In steps the viewport by -1 and Zoom Out by +1.
    MapCommand(kZoomIn, [this] { m_parts.viewport.Zoom(-1, false); });
    MapCommand(kZoomOut, [this] { m_parts.viewport.Zoom(1, false); });
    MapUpdate(kZoomIn, withTree);
    MapUpdate(kZoomOut, withTree);
    MapCommand(kViewWhole, [this] { m_parts.viewport.ViewWholeDiagram(); });
    MapCommand(kCentre, [this] { m_parts.viewport.CentreOnRoot(); });
    // These five share the tree-only update. Their commands are mapped here or in
    // MapWindowCommands.
    for (UINT id : {kViewWhole, kRemoveAllMarks, kMarksByQuery, kCentre, kSaveAsDefaults})
        MapUpdate(id, withTree);
    // Choosing a mode again toggles it through ToggleMode; the check mark shows whether that mode
    // is current.
    MapCommand(kSelectArea, [this] { m_parts.mouse.ToggleMode(kModeSelectArea); });
    MapUpdate(kSelectArea, [this](CCmdUI* state) {
        state->Enable(m_doc.HasTree());
        state->SetCheck(m_parts.mouse.Mode() == kModeSelectArea);
    });
    MapCommand(kGrabber, [this] { m_parts.mouse.ToggleMode(kModeGrabber); });
    MapUpdate(kGrabber, [this](CCmdUI* state) {
        state->Enable(m_doc.HasTree());
        state->SetCheck(m_parts.mouse.Mode() == kModeGrabber);
    });
    // Sets or clears the mark on every selected box, then repaints the whole window.
    const auto markSelected = [this](bool on) {
        for (CDiagElem* box : m_doc.Selection().Boxes())
            box->SetFlag(kElemMarked, on);
        Invalidate();
    };
    // Mark is offered while a selected box is unmarked, Unmark while one is marked.
    const auto anySelected = [this](bool marked) {
        const std::vector<CDiagElem*>& boxes = m_doc.Selection().Boxes();
        return std::any_of(boxes.begin(), boxes.end(), [marked](CDiagElem* box) {
            return box->HasFlag(kElemMarked) == marked;
        });
    };
    // With two boxes selected, one marked and one not, both Mark and Unmark are enabled.
    MapCommand(kSetMark, [markSelected] { markSelected(true); });
    MapUpdate(kSetMark, [anySelected](CCmdUI* state) { state->Enable(anySelected(false)); });
    MapCommand(kClearMark, [markSelected] { markSelected(false); });
    MapUpdate(kClearMark, [anySelected](CCmdUI* state) { state->Enable(anySelected(true)); });
    // Clears marks on every tree of every row set, not only on the selection.
    MapCommand(kRemoveAllMarks, [this] {
        for (auto& rowSet : m_doc.RowSets())
            for (CDiagTree* tree : rowSet->Trees())
                tree->SetFlags(kElemMarked, false, nullptr);
        Invalidate();
    });
    MapCommand(kMarkRepeated, [this] {
        if (!m_doc.MarkRepeatedAncestors()) {
            // A failed marking leaves the diagram built afresh, with the message.
            RebuildDiagram();
            MessageBox("Memory error. Please close other applications and retry");
        }
    });
    MapUpdate(kMarkRepeated, [this](CCmdUI* state) {
        // Disabled in descendants diagrams and when there is no tree.
        state->Enable(m_doc.HasTree() && m_doc.Settings().m_diagramType != kDescendantsDiagram);
    });
    MapCommand(kOverrideText, [this] { m_parts.editor.OverrideText(); });
    MapUpdate(kOverrideText,
              [this](CCmdUI* state) { state->Enable(m_doc.Selection().Size() == 1); });
    MapCommand(kClearOverride, [this] { m_doc.ClearSelectedOverrideTexts(); });
    MapUpdate(kClearOverride, [this](CCmdUI* state) { state->Enable(!m_doc.Selection().Empty()); });
    MapCommand(kUnderlineOverridden, [this] {
        // This is the painter's own display state, not a document setting, so a repaint is all
        // that follows.
        m_parts.painter.SetUnderlinesOverridden(!m_parts.painter.UnderlinesOverridden());
        Invalidate();
    });
    MapUpdate(kUnderlineOverridden,
              [this](CCmdUI* state) { state->SetCheck(m_parts.painter.UnderlinesOverridden()); });
    MapWindowCommands();
    // The status panes take their text from the page part on each update.
    MapUpdate(kPanePos, [this](CCmdUI* state) { state->SetText(m_parts.pages.StatusPosText()); });
    MapUpdate(kPaneSize, [this](CCmdUI* state) { state->SetText(m_parts.pages.StatusSizeText()); });
}
