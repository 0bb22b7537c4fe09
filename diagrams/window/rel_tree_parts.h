// diagrams/window/rel_tree_parts.h: the helpers a Diagram window shares its work with, made
// together in the order in which each needs the others.
//
// The viewport comes first: every other helper maps, zooms and scrolls through it. It keeps the
// pages and the painter, made after it, and reads them only once all stand. Each helper asks
// the window itself only through its own small interface (the window, its selection, a rebuild,
// a build).
#pragma once

#include "diagrams/window/rel_tree_custom.h"
#include "diagrams/window/rel_tree_editor.h"
#include "diagrams/window/rel_tree_mouse.h"
#include "diagrams/window/rel_tree_options.h"
#include "diagrams/window/rel_tree_pages.h"
#include "diagrams/window/rel_tree_painter.h"
#include "diagrams/window/rel_tree_properties.h"
#include "diagrams/window/rel_tree_titles.h"
#include "diagrams/window/rel_tree_viewport.h"

class CDiagramDocument;
class CSubViewRelTree;

struct CRelTreeParts {
    CRelTreeParts(CSubViewRelTree& window, CDiagramDocument& doc);
    CRelTreeParts(const CRelTreeParts&) = delete;
    CRelTreeParts& operator=(const CRelTreeParts&) = delete;

    /// The mapping of diagram units onto the screen, the zoom, the scroll position and ranges;
    /// the document's view.
    CRelTreeViewport viewport;
    /// The page grid, its status panes, the printed size and orientation, and the print job.
    CRelTreePages pages;
    /// The Diagram Options sheet, its print-only form and the colour chooser, and their target.
    CRelTreeOptions options;
    /// Opening the record properties box.
    CRelTreeProperties properties;
    /// The add-relative drop, moving, deleting, a box's text and marks.
    CRelTreeEditor editor;
    /// The title blocks: their texts, drawing, selection and Title Options.
    CRelTreeTitles titles;
    /// The background, the drawing pass, the relationship-description columns and the titles.
    CRelTreePainter painter;
    /// What lies under the mouse, its modes, drags and context menus.
    CRelTreeMouse mouse;
    /// Restoring the installation settings, and opening and saving custom diagrams.
    CRelTreeCustom custom;
};
