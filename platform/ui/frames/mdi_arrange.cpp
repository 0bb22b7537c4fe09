// platform/ui/frames/mdi_arrange.cpp: the Window menu's arrangements of an MDI frame's children,
// cascaded or tiled, with the minimized ones lined up along the bottom in sight of both.
#include "platform/ui/frames/mdi_frame_wnd.h"

#include "platform/ui/detail/widget_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

/// The children shown and not minimized, in order.
QList<QMdiSubWindow*> ShownWindows(const QMdiArea& area, QMdiArea::WindowOrder order)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(order))
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    return windows;
}

/// Lines the minimized children up along the bottom of the area, left to right and row above
/// row, on top of the others; the room above them is what the others are arranged in.
QRect ArrangeMinimized(QMdiArea& area)
{
    QRect room = area.viewport()->rect();
    int left = room.left();
    int top = room.bottom() + 1;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        if (top > room.bottom() || (left > room.left() && left + window->width() > room.right())) {
            top -= window->height();
            left = room.left();
        }
        window->move(left, top);
        window->raise();
        left += window->width();
    }
    room.setBottom(std::max(room.top(), top - 1));
    return room;
}

} // namespace

void CMDIFrameWnd::MDICascade()
{
    QMdiArea* area = ui_detail::MdiAreaOf(this);
    if (!area)
        return;
    // Qt's own cascade gives each window its size hint, which leaves a frame without a layout
    // a title bar. Here every window keeps a usable size: the room less the steps of the
    // windows after it, never below two thirds of the room, stepping back to the top-left
    // corner when the steps would reach beyond it. The active window comes last, on top.
    const QRect room = ArrangeMinimized(*area);
    const QList<QMdiSubWindow*> windows = ShownWindows(*area, QMdiArea::StackingOrder);
    if (windows.isEmpty())
        return;
    const QStyle* style = area->style();
    const int step =
        std::max(1, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area) +
                        style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, area));
    const int later = int(windows.size()) - 1;
    const QSize size(std::max(room.width() * 2 / 3, room.width() - step * later),
                     std::max(room.height() * 2 / 3, room.height() - step * later));
    const int positions =
        1 + std::min(room.width() - size.width(), room.height() - size.height()) / step;
    for (int i = 0; i < int(windows.size()); ++i) {
        QMdiSubWindow* window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        const int offset = (i % positions) * step;
        window->setGeometry(QRect(room.topLeft() + QPoint(offset, offset), size));
        window->raise();
    }
}

void CMDIFrameWnd::MDITile()
{
    QMdiArea* area = ui_detail::MdiAreaOf(this);
    if (!area)
        return;
    // Side by side in rows of near-square cells, in the order the windows were made; the windows
    // of a short last row share its width.
    const QRect room = ArrangeMinimized(*area);
    const QList<QMdiSubWindow*> windows = ShownWindows(*area, QMdiArea::CreationOrder);
    const int count = int(windows.size());
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = columns ? (count + columns - 1) / columns : 0;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int across = row == rows - 1 ? count - row * columns : columns;
        const int column = i - row * columns;
        const QPoint from(room.left() + room.width() * column / across,
                          room.top() + room.height() * row / rows);
        const QPoint to(room.left() + room.width() * (column + 1) / across,
                        room.top() + room.height() * (row + 1) / rows);
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(QRect(from, to - QPoint(1, 1)));
    }
}
