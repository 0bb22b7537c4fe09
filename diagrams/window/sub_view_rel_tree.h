// diagrams/window/sub_view_rel_tree.h: the Diagram window: the view of one diagram of a root
// person or couple; painting, zoom, scrolling, selection, the context menus and the status panes.
//
// The pane of sub-view type 3. It shows a diagram document (CDiagramDocument: the settings, the
// text scheme, the root, the laid-out trees and the selection), which owns the trees and answers
// their questions; the window's viewport is the document's view and the window its observer. Its
// document is given the program's diagram defaults (the settings of new windows and the text
// schemes) installed for the windows (diagram_window_services.h), and the window reaches them
// through it. The program opens it through CAvApp::ShowInDiagram and OpenSavedDiagram. Settings
// change through the document's operations, which tell it to repaint.
//
// Its work is shared with the helpers of its CRelTreeParts (rel_tree_parts.h), each named after
// what it holds: the viewport (mapping, zoom, scrolling), through which the others map; the pages
// (the page grid's view side and the print job); the mouse (hit tests, modes, drags, context
// menus); the editor (the edits from the diagram); the painter; the titles; the properties
// opener; the options (the Diagram Options sheet's and colour chooser's target); and the custom
// diagrams. What a helper needs of the window itself (the selection redrawn, a rebuild, a custom
// diagram built) it asks through its own small interface (IRelTreeMouseView, IRelTreeEditorView,
// IRelTreeOptionsView, IRelTreeCustomView). The window's own work is spread over
// sub_view_rel_tree.cpp and the rel_tree_*.cpp files, each of which says what it holds.
//
// Traps: the diagram's mapping has y up, so a logical rectangle's top lies above its bottom; widen
// or shrink it outwards with that in mind, and normalise a clip box read back from the context
// before asking whether it is empty. The selection is the document's (Document().Selection(),
// newest first), held by record: a box an update destroys is found again among the new boxes, or
// leaves it.
#pragma once

#include "diagrams/diag_tree.h"
#include "diagrams/diagram_document.h"
#include "diagrams/diagram_settings.h"
#include "diagrams/window/diagram_cmd.h"
#include "diagrams/window/rel_tree_parts.h"
#include "platform/base/geometry.h"
#include "shell/sub_view.h"

#include <string>
#include <vector>

class CDC;
class CDiagElem;
class CFamRec;
class CIndRec;
class CCmdUI;

class CSubViewRelTree : public CSubView,
                        public IDiagramObserver,
                        public IRelTreeMouseView,
                        public IRelTreeEditorView,
                        public IRelTreeOptionsView,
                        public IRelTreeCustomView {
public:
    CSubViewRelTree();
    ~CSubViewRelTree() override;
    const CRuntimeClass* GetRuntimeClass() const override;

    // The hosting view's operations.
    BOOL Create(const RECT& rect, CAvView* parentView, UINT id, DWORD request) override;
    CObject* GetSelection(const CRuntimeClass* cls, int* count) const override;
    void GetSelectedRecords(std::vector<CRecordNode*>& records) const override;
    int GetSubViewType() const override { return 3; }
    void GetTitle(std::string& title) const override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
    void Refresh() override;
    BOOL IsSelected(const CObject*) const override { return FALSE; }
    BOOL IsLockable() const override { return TRUE; }
    HICON LoadViewIcon(BOOL reusable, BOOL big) const override;
    void OnActivate(BOOL activate, CView* activated, CView* deactivated) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    BOOL CanPrint(BOOL preview) override;
    BOOL PreparePrinting(CPrintInfo* info) override;
    /// A print job holds the wait cursor from its beginning to its end.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    /// The printer set-up for this diagram: the dialog opens in the diagram's orientation, and
    /// the orientation chosen becomes the diagram's; the program's printer keeps its own.
    void OnFilePrintSetup() override;

    // Building.
    /// A diagram of the type rooted at person; an empty custom name drops the window's custom
    /// settings and takes the defaults again. False when nothing was built.
    bool BuildTree(CIndRec* person, bool selectRoot, int type, bool showProperties,
                   const std::string& customName = {});
    /// The same rooted at the couple of family.
    bool RebuildTree(CFamRec* family, bool selectRoot, int type, bool showProperties,
                     const std::string& customName = {});
    /// The diagram the window shows: its settings, trees and selection.
    CDiagramDocument& Document() { return m_doc; }
    /// The helpers the window's work is shared with (rel_tree_parts.h).
    CRelTreeParts& Parts() { return m_parts; }

    /// Builds the diagram again from its root, keeping the custom name and the scroll
    /// position; empties the window when the root went.
    void RebuildDiagram() override;

    /// Delete and the Delete key: the selected boxes' records, or without boxes every selected
    /// title hidden.
    void DeleteOrHide();
    /// The options sheet's print-only form; OK makes the printing section the default.
    void PageSetup();

    // Selection (IRelTreeMouseView).
    void SelectBox(CDiagElem* element, bool clearOthers, bool redraw) override;
    void DeselectBox(CDiagElem* element, bool redraw) override;
    void DeselectAll() override;

    /// The drop zones of the add-relative drag.
    using DropZone = DiagDropZone;
    using enum DiagDropZone;

    // IDiagramObserver.
    void DiagramCleared() override;
    void DiagramLayoutChanged() override;
    void DiagramBoxesChanged(const CDiagRepaint& repaint) override;
    void DiagramSettingsChanged() override;
    /// The relationship descriptions' font or gap may have changed with the boxes' sizes.
    void DiagramSettingsTaken() override;
    /// A change of the data brought into the diagram retitles the frame.
    void DiagramResynced(DiagramResync outcome) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnKeyDown(UINT virtKey, UINT repeatCount, UINT flags) override;
    void OnChar(UINT character, UINT repeatCount, UINT flags) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    // IRelTreeCustomView.
    bool Build(CIndRec* person, CFamRec* family, bool selectRoot, int type, bool showProperties,
               const std::string& customName, bool tellFailure) override;
    void MapCommands();
    void MapWindowCommands();
    void MapPageAndTitleCommands();
    // Every helper's view: the window itself.
    CWnd& Window() override { return *this; }

    CDiagramDocument m_doc;
    CRelTreeParts m_parts{*this, m_doc};
    bool m_updating = false;
};
