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
// Its work is shared with helpers, each a member named after what it holds. Its CRelTreeViewport
// (rel_tree_viewport.h) maps diagram units onto the screen, zooms and scrolls, and the others map,
// zoom and scroll through it. The page grid's view side and the print job are its CRelTreePages
// (rel_tree_pages.h); its mouse messages go to its CRelTreeMouse (rel_tree_mouse.h), which hit
// tests and owns the mouse modes, the drags and the context menus; the edits from the diagram (the
// add-relative drop, moving, deleting, a box's text, marks) are its CRelTreeEditor
// (rel_tree_editor.h); its CRelTreePainter (rel_tree_painter.h) paints the background, the diagram,
// the relationship descriptions and the titles; its CRelTreeTitles (rel_tree_titles.h) fills in,
// draws and selects the title blocks and opens Title Options; its CRelTreeProperties
// (rel_tree_properties.h) opens the record properties box; the Diagram Options sheet and the colour
// chooser are its CRelTreeOptions (rel_tree_options.h), their target; its CRelTreeCustom
// (rel_tree_custom.h) restores the installation settings and opens and saves custom diagrams. What
// a helper needs of the window itself (the selection redrawn, a rebuild, a custom diagram built) it
// asks through its own small interface (IRelTreeMouseView, IRelTreeEditorView, IRelTreeOptionsView,
// IRelTreeCustomView). The window's own work is spread over sub_view_rel_tree.cpp and the
// rel_tree_*.cpp files, each of which says what it holds.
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
#include "diagrams/window/rel_tree_custom.h"
#include "diagrams/window/rel_tree_editor.h"
#include "diagrams/window/rel_tree_mouse.h"
#include "diagrams/window/rel_tree_options.h"
#include "diagrams/window/rel_tree_pages.h"
#include "diagrams/window/rel_tree_painter.h"
#include "diagrams/window/rel_tree_properties.h"
#include "diagrams/window/rel_tree_titles.h"
#include "diagrams/window/rel_tree_viewport.h"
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
    /// The painting of the diagram: its background, boxes, descriptions and titles.
    const CRelTreePainter& Painter() const { return m_painter; }

    /// Builds the diagram again from its root, keeping the custom name and the scroll
    /// position; empties the window when the root went.
    void RebuildDiagram() override;

    /// Delete and the Delete key: the selected boxes' records, or without boxes every selected
    /// title hidden.
    void DeleteOrHide();
    /// The Diagram Options sheet, its print-only form and the colour chooser over the window's
    /// settings, and their target.
    CRelTreeOptions& Options() { return m_options; }

    // Pages (CRelTreePages), titles (CRelTreeTitles) and custom diagrams (CRelTreeCustom).
    /// The page grid, its status panes, the printed size and orientation, and the print job.
    CRelTreePages& Pages() { return m_pages; }
    /// The title blocks: their texts, drawing, selection and Title Options.
    CRelTreeTitles& Titles() { return m_titles; }
    /// The options sheet's print-only form; OK makes the printing section the default.
    void PageSetup();
    /// Restoring the installation settings, and opening and saving custom diagrams.
    CRelTreeCustom& Custom() { return m_custom; }

    // Mapping, zoom and scrolling (through CRelTreeViewport).
    /// The mapping of diagram units onto the screen, the zoom, the scroll position and ranges.
    CRelTreeViewport& Viewport() { return m_viewport; }

    // Selection and mouse.
    void SelectBox(CDiagElem* element, bool clearOthers, bool redraw) override;
    void DeselectBox(CDiagElem* element, bool redraw) override;
    void DeselectAll() override;
    /// The mouse: what lies under it, its mode, the drag under way and the add-relative drag's
    /// status text.
    CRelTreeMouse& Mouse() { return m_mouse; }

    // Editing the records from the diagram.
    /// The drop zones of the add-relative drag.
    using DropZone = DiagDropZone;
    using enum DiagDropZone;
    /// The add-relative drop, moving, deleting and marking: the window's commands and mouse
    /// call it.
    CRelTreeEditor& Editor() { return m_editor; }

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
    /// The mapping, the zoom and the scroll position, which every helper below maps through;
    /// the document's view. It keeps the pages and the painter, made after it, and reads them
    /// only once all stand.
    CRelTreeViewport m_viewport{*this, m_doc, m_pages, m_painter};
    /// The page grid and the print job.
    CRelTreePages m_pages{*this, m_doc, m_viewport};
    /// The options sheet, the colour chooser and their target.
    CRelTreeOptions m_options{*this, m_doc, m_viewport};
    /// Opening the record properties box.
    CRelTreeProperties m_properties{*this, m_doc, m_viewport};
    /// The edits from the diagram.
    CRelTreeEditor m_editor{*this, m_doc, m_viewport, m_options, m_properties};
    /// The title blocks.
    CRelTreeTitles m_titles{*this, m_doc, m_viewport, m_pages};
    /// The background, the drawing pass, the relationship-description columns and the titles.
    CRelTreePainter m_painter{*this, m_doc, m_viewport, m_pages, m_titles};
    /// The mouse, its modes, drags and menus.
    CRelTreeMouse m_mouse{*this,    m_doc,    m_viewport,   m_pages,
                          m_titles, m_editor, m_properties, m_painter};
    /// The installation settings and the custom diagram files.
    CRelTreeCustom m_custom{*this, m_doc, m_options};

    bool m_updating = false;
};
