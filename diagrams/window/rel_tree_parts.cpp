// diagrams/window/rel_tree_parts.cpp: the Diagram window's helpers made, each given the window
// as the view it asks and the helpers made before it.
#include "diagrams/window/rel_tree_parts.h"

#include "diagrams/window/sub_view_rel_tree.h"

CRelTreeParts::CRelTreeParts(CSubViewRelTree& window, CDiagramDocument& doc)
    : viewport(window, doc, pages, painter), pages(window, doc, viewport),
      options(window, doc, viewport), properties(window, doc, viewport),
      editor(window, doc, viewport, options, properties), titles(window, doc, viewport, pages),
      painter(window, doc, viewport, pages, titles),
      mouse(window, doc, viewport, pages, titles, editor, properties, painter),
      custom(window, doc, options)
{
}
