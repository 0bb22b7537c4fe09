// diagrams/window/rel_tree_painter.h: the Diagram window's painting of its diagram on a context
// the window has mapped: the background (panes, row and generation stripes, boundary lines, the
// dividing line between the panes), the engine's drawing pass over the lines and boxes, the
// relationship-description columns beside the rows, and the titles last.
//
// CRelTreePainter reads the document and the page grid, has the window's CRelTreeTitles draw the
// titles and maps and sets the scroll bars through the window's CRelTreeViewport. The columns are
// measured on the layout's measuring context after a build or an options change and move with the
// boxes when a paint finds the layout changed; they count in the window's diagram extent.
//
// Traps: while a page prints (CRelTreePages::Printing) the pass draws for paper: the page's
// background in the printed colours when the settings say, no selection, black lines and text for
// a black-and-white printer. A paint begun while another is drawing (a repaint the pass itself
// caused) draws nothing.
#pragma once

#include "diagrams/relationship_text.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;
class CDiagramDocument;
class CDiagRowSet;
class CRelTreePages;
class CRelTreeTitles;
class CRelTreeViewport;
class CWnd;

class CRelTreePainter {
public:
    /// window: the one painted, whose client area the background fills and whose context the
    /// columns are measured on, repainted where they move.
    CRelTreePainter(CWnd& window, const CDiagramDocument& doc, CRelTreeViewport& viewport,
                    const CRelTreePages& pages, CRelTreeTitles& titles);

    /// The background over the client area, with the dividing line between the panes.
    void PaintBackground(CDC& dc);
    /// The lines, boxes, descriptions and titles meeting clip (diagram units) on the screen, or
    /// on the page being printed.
    void DrawDiagram(CDC& dc, const CRect& clip);
    /// "Underline Overridden Text": typed box texts are drawn underlined the other way.
    bool UnderlinesOverridden() const { return m_underlineOverridden; }
    void SetUnderlinesOverridden(bool on) { m_underlineOverridden = on; }

    /// The relationship-description columns beside the rows, as last measured and placed.
    const CRelationshipColumns& RelationshipColumns() const { return m_relColumns; }
    /// Measures the descriptions on the measuring context (the layout's) in the "Relationship
    /// Text Font" and places the columns; with refreshOnly, only when the layout or the sides
    /// changed since. The areas of the columns shown before and after are repainted.
    void PlaceRelationshipColumns(bool refreshOnly);
    /// No column: the diagram was cleared.
    void ResetRelationshipColumns() { m_relColumns.Reset(); }

private:
    /// Panes, row or generation stripes and boundary lines over a rectangle in device units of
    /// a context mapped to the diagram; on paper in the printed colours when the settings say.
    void DrawBackground(CDC& dc, const CRect& device, bool printing);
    /// The distance between rows (the box height and the vertical gap), and how far the row
    /// edges lie below the multiples of it.
    int RowPitch() const;
    int RowOffset() const;
    /// What the relationship-description columns are placed from: the option, the gap, the
    /// described rows of the diagram and the extent of its boxes.
    CRelationshipColumns::Layout RelationshipLayout() const;
    /// Draws a band's descriptions in the columns shown, beside each of its rows.
    void DrawBandDescriptions(CDC& dc, const CDiagRowSet& rowSet, int band, COLORREF colour);

    CWnd& m_window;
    const CDiagramDocument& m_doc;
    CRelTreeViewport& m_viewport;
    const CRelTreePages& m_pages;
    CRelTreeTitles& m_titles;
    CRelationshipColumns m_relColumns;
    bool m_underlineOverridden = false;
    bool m_drawing = false;
};
