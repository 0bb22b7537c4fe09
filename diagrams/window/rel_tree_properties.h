// diagrams/window/rel_tree_properties.h: opening the record properties box from the Diagram
// window: on the selection, beside the first selected box, or for a record just added.
//
// The program installs how the box opens (SetOpener); CRelTreeProperties says why it opens, as a
// box viewed and a record made by the add-relative drag each have their own preferred size, and
// where: the screen rectangle of the box shown, mapped through the window's CRelTreeViewport.
#pragma once

#include "platform/base/geometry.h"

#include <functional>

class CDiagramDocument;
class CRelTreeViewport;
class CWnd;

class CRelTreeProperties {
public:
    /// Why the box opens: a box viewed (Properties, a double click) or a record just made by the
    /// add-relative drag.
    enum class Use { kView, kDragAdd };
    using Opener = std::function<void(const CRect* screen, Use use)>;

    /// window: the one showing the diagram, whose client rectangle the box is placed beside.
    CRelTreeProperties(CWnd& window, const CDiagramDocument& doc, CRelTreeViewport& viewport);

    /// How the program opens the box for the window's selection, off the screen rectangle of the
    /// box it shows when given.
    static void SetOpener(Opener opener);
    static bool HasOpener();

    /// Opens the box without a position, or beside screen when given.
    void Open(const CRect* screen, Use use = Use::kView) const;
    /// Opens the box off the screen rectangle of the first selected box, or without a position
    /// when there is no such box or no window.
    void OpenBesideSelection() const;

private:
    CWnd& m_window;
    const CDiagramDocument& m_doc;
    CRelTreeViewport& m_viewport;
};
