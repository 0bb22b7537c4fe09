// platform/testing/user_input.cpp: mouse input through Qt's test library, which hands it to Qt
// as the window system does.
#include "platform/testing/user_input.h"

#include "platform/ui/detail/window_widget.h"
#include "platform/ui/windows/message.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace user_input {
namespace {

/// The top-level window that holds wnd, and a point of wnd in that window's coordinates.
struct WindowPoint {
    // Null when wnd has no shown top-level window; every caller checks it before sending input.
    QWindow* window = nullptr;
    QPoint point;
};

WindowPoint InWindow(CWnd& wnd, CPoint point)
{
    // The point is mapped into the top-level widget, because that widget's native window is what
    // receives the test events.
    QWidget* widget = ui_detail::WidgetOf(&wnd);
    QWidget* top = widget ? widget->window() : nullptr;
    QWindow* window = top ? top->windowHandle() : nullptr;
    if (!window)
        return {};
    return {window, widget->mapTo(top, QPoint(point.x, point.y))};
}

} // namespace

void Drag(CWnd& wnd, CPoint from, CPoint to)
{
    const WindowPoint start = InWindow(wnd, from);
    const WindowPoint end = InWindow(wnd, to);
    // Both points come from the same wnd, so end has a window whenever start does.
    if (!start.window)
        return;
    QTest::mousePress(start.window, Qt::LeftButton, Qt::NoModifier, start.point);
    // Passes through the midpoint on the way, so Qt sees a move between press and release: from
    // (0,0) to (100,40) it stops at (50,20).
    QTest::mouseMove(start.window, (start.point + end.point) / 2);
    QTest::mouseMove(start.window, end.point);
    QTest::mouseRelease(start.window, Qt::LeftButton, Qt::NoModifier, end.point);
}

void Click(CWnd& wnd, CPoint point, UINT mk)
{
    // Only MK_SHIFT and MK_CONTROL are turned into modifiers; any other bits in mk are ignored.
    Qt::KeyboardModifiers modifiers;
    if (mk & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (mk & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    if (const WindowPoint at = InWindow(wnd, point); at.window)
        QTest::mouseClick(at.window, Qt::LeftButton, modifiers, at.point);
}

void DoubleClick(CWnd& wnd, CPoint point)
{
    if (const WindowPoint at = InWindow(wnd, point); at.window)
        QTest::mouseDClick(at.window, Qt::LeftButton, Qt::NoModifier, at.point);
}

void MovePointer(CWnd& wnd, CPoint point)
{
    if (const WindowPoint at = InWindow(wnd, point); at.window)
        QTest::mouseMove(at.window, at.point);
}

void MovePointerInWindow(std::string_view title, CPoint point)
{
    // Converted with its explicit length, since a string_view need not end in a null.
    const QString wanted = QString::fromUtf8(title.data(), qsizetype(title.size()));
    // The first visible top-level widget with this title and a native window takes the move; the
    // point is used unmapped, in that window's own coordinates.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == wanted && top->windowHandle()) {
            QTest::mouseMove(top->windowHandle(), QPoint(point.x, point.y));
            return;
        }
}

} // namespace user_input
