// diagrams/window/rel_tree_properties.cpp: opening the record properties box from the Diagram
// window through the opener the program installs.
#include "diagrams/window/rel_tree_properties.h"

#include "diagrams/diag_elem.h"
#include "diagrams/diagram_document.h"
#include "diagrams/window/rel_tree_viewport.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/windows/wnd.h"

namespace {

// One opener shared by every window, made on first use; it stays empty, and Open does nothing,
// until SetOpener installs one.
CRelTreeProperties::Opener& InstalledOpener()
{
    static CRelTreeProperties::Opener opener;
    return opener;
}

} // namespace

CRelTreeProperties::CRelTreeProperties(CWnd& window, const CDiagramDocument& doc,
                                       CRelTreeViewport& viewport)
    : m_window(window), m_doc(doc), m_viewport(viewport)
{
}

void CRelTreeProperties::SetOpener(Opener opener)
{
    InstalledOpener() = std::move(opener);
}

bool CRelTreeProperties::HasOpener()
{
    return bool(InstalledOpener());
}

void CRelTreeProperties::Open(const CRect* screen, Use use) const
{
    if (InstalledOpener())
        InstalledOpener()(screen, use);
}

void CRelTreeProperties::OpenBesideSelection() const
{
    CWnd& window = m_window;
    // Without a window handle there is no screen position to work out, and with nothing selected
    // there is no box to place the properties box beside.
    if (!window.GetSafeHwnd() || m_doc.Selection().Empty()) {
        Open(nullptr);
        return;
    }
    CRect screen = m_doc.Selection().Boxes().front()->Rect();
    CClientDC dc(&window);
    m_viewport.PrepareScreenDC(dc);
    // The box's diagram rectangle goes through the window's screen mapping; y runs up in the
    // diagram, so the mapped rectangle is normalised before it is turned into screen coordinates.
    dc.LPtoDP(&screen);
    screen.NormalizeRect();
    window.ClientToScreen(&screen);
    Open(&screen);
}
