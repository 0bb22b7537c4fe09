// platform/ui/detail/scroll_bar_adapter.cpp: the classic scroll state over QScrollBar, and the
// bars a window shows along its right and bottom edges.
#include "platform/ui/detail/scroll_bar_adapter.h"

#include "platform/ui/detail/colour.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/windows/sys_metrics.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace ui_detail {
namespace {

// Name of the bar property that holds the adapter's own address; Of reads it back and the
// destructor clears it.
constexpr const char* kAdapterProperty = "ardenvelScrollAdapter";

} // namespace

// Hands the bar over to the adapter. The event filter sees the bar's wheel and button-release
// events, and the two connections turn Qt's actions and slider releases into notifications. A
// single step of 1 makes a line step move one unit of the range. The final Show copies the
// adapter's starting range, page and position into the bar.
ScrollBarAdapter::ScrollBarAdapter(QScrollBar* bar, std::function<void(UINT, int)> notify)
    : m_bar(bar), m_notify(std::move(notify))
{
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->setSingleStep(1);
    bar->installEventFilter(this);
    bar->setProperty(kAdapterProperty, QVariant::fromValue(static_cast<void*>(this)));
    connect(bar, &QAbstractSlider::actionTriggered, this, &ScrollBarAdapter::OnAction);
    connect(bar, &QAbstractSlider::sliderReleased, this, &ScrollBarAdapter::OnReleased);
    Show();
}

ScrollBarAdapter::~ScrollBarAdapter()
{
    // Cleanup is skipped when m_bar no longer holds a bar.
    if (!m_bar)
        return;
    m_bar->removeEventFilter(this);
    m_bar->setProperty(kAdapterProperty, QVariant());
}

ScrollBarAdapter* ScrollBarAdapter::Of(const QScrollBar* bar)
{
    // Returns null for a null bar and also for a bar that never got an adapter, because an unset
    // property converts to a null void*.
    return bar ? static_cast<ScrollBarAdapter*>(bar->property(kAdapterProperty).value<void*>())
               : nullptr;
}

int ScrollBarAdapter::Set(const SCROLLINFO& info)
{
    // Only the parts named in fMask change. A maximum below the minimum collapses the range to a
    // single unit.
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        m_max = std::max(info.nMax, info.nMin);
    }
    if (info.fMask & SIF_PAGE)
        m_page = info.nPage;
    // The span is counted in long long so that max - min + 1 cannot overflow near the int limits.
    // A page larger than the span is cut to the span.
    const long long span = (long long)m_max - m_min + 1;
    if ((long long)m_page > span)
        m_page = UINT(span);
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    // The position is clamped even when SIF_POS is absent, so a new range or page can move it.
    // Example: min 0, max 99, page 150 gives span 100, page 100, LastPos 0, so the position
    // becomes 0.
    m_pos = std::clamp(m_pos, m_min, LastPos());
    // Recomputed on every call, so a Set without SIF_DISABLENOSCROLL clears it.
    m_keepWhenIdle = (info.fMask & SIF_DISABLENOSCROLL) != 0;
    Show();
    return m_pos;
}

void ScrollBarAdapter::Get(SCROLLINFO& info, UINT mask) const
{
    // Only the fields named by mask are written. The track position is the dragged thumb during a
    // drag and the committed position otherwise.
    info.fMask = mask;
    if (mask & SIF_RANGE) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if (mask & SIF_PAGE)
        info.nPage = m_page;
    if (mask & SIF_POS)
        info.nPos = m_pos;
    if (mask & SIF_TRACKPOS)
        info.nTrackPos = m_tracking ? m_trackPos : m_pos;
}

int ScrollBarAdapter::SetPos(int pos)
{
    const int old = m_pos;
    // Clamped the same way as in Set; the caller gets back the position held before the call.
    m_pos = std::clamp(pos, m_min, LastPos());
    Show();
    return old;
}

bool ScrollBarAdapter::CanScroll() const
{
    // A page of 0 counts as unset. Example: min 0, max 10 scrolls with page 10 (10 <= 10) but not
    // with page 11, which covers the whole span.
    return m_max > m_min && (m_page == 0 || m_page <= UINT(m_max - m_min));
}

void ScrollBarAdapter::Perform(UINT code, int thumbPos)
{
    if (!m_bar)
        return;
    // Step codes go through triggerAction, which emits actionTriggered. OnAction then sends the
    // notification and marks an end as pending, and the EndScroll after the switch sends
    // SB_ENDSCROLL. Codes not listed here do nothing.
    switch (code) {
    case SB_LINEUP:
        m_bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case SB_LINEDOWN:
        m_bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case SB_PAGEUP:
        m_bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case SB_PAGEDOWN:
        m_bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case SB_TOP:
        m_bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case SB_BOTTOM:
        m_bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The slider is pressed, moved and released. The release emits sliderReleased, which
        // reaches OnReleased, and that sends the thumb and end notifications itself when a drag
        // was recorded. This is why the function returns before EndScroll.
        m_bar->setSliderDown(true);
        m_bar->setSliderPosition(thumbPos);
        m_bar->setSliderDown(false);
        return;
    default:
        return;
    }
    EndScroll();
}

bool ScrollBarAdapter::eventFilter(QObject* watched, QEvent* event)
{
    // The bar is asked for only with the events looked at here: a bar being destroyed still
    // sends others, and is no scroll bar any more by then.
    if ((event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::Wheel) ||
        watched != m_bar)
        return false;
    // A release after clicking an arrow or the trough ends the scroll that OnAction began. The end
    // of a drag is left to OnReleased, which sends SB_THUMBPOSITION first.
    if (event->type() == QEvent::MouseButtonRelease && !m_tracking)
        EndScroll();
    if (event->type() == QEvent::Wheel) {
        // The wheel scrolls the window, as it does over the window itself.
        QWidget* target = m_bar->parentWidget();
        if (!target)
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The wheel event is copied with its position mapped into the parent's coordinates.
        // Returning true stops the bar from moving on its own.
        QWheelEvent copy(target->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted());
        QCoreApplication::sendEvent(target, &copy);
        return true;
    }
    return false;
}

void ScrollBarAdapter::OnAction(int action)
{
    // Actions raised while Show writes into the bar are ignored.
    if (m_showing || !m_bar)
        return;
    UINT code = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        // A drag only records and reports the thumb; m_pos stays put until the program sets it.
        m_tracking = true;
        m_trackPos = m_bar->sliderPosition();
        m_notify(SB_THUMBTRACK, m_trackPos);
        return;
    default:
        return;
    }
    // Qt has moved the slider already; the program moves it, when it wants to, from its handler.
    Show();
    // Marks that an SB_ENDSCROLL is owed; EndScroll or the next button release sends it.
    m_endPending = true;
    // The handler may destroy the window and this adapter with it, so members are touched again
    // only while self still exists.
    const QPointer<ScrollBarAdapter> self(this);
    m_notify(code, m_pos);
    if (self)
        Show();
}

void ScrollBarAdapter::OnReleased()
{
    // Only a drag that OnAction recorded leads to SB_THUMBPOSITION.
    if (!m_tracking)
        return;
    const QPointer<ScrollBarAdapter> self(this);
    m_notify(SB_THUMBPOSITION, m_trackPos);
    if (!self)
        return;
    // Cleared only after the notification, so that during the handler Get still reports the
    // dropped thumb and Show leaves it where it is.
    m_tracking = false;
    m_endPending = true;
    EndScroll();
}

void ScrollBarAdapter::EndScroll()
{
    // At most one SB_ENDSCROLL is sent for each scroll marked as pending.
    if (!m_endPending)
        return;
    m_endPending = false;
    const QPointer<ScrollBarAdapter> self(this);
    m_notify(SB_ENDSCROLL, m_pos);
    if (self)
        Show();
}

void ScrollBarAdapter::Show()
{
    if (!m_bar)
        return;
    // Signals are blocked so that setRange and setValue cannot come back into OnAction. Qt's
    // maximum is the last reachable position, not the end of the range.
    const QSignalBlocker blocker(m_bar.data());
    m_showing = true;
    m_bar->setRange(m_min, LastPos());
    m_bar->setPageStep(int(std::max<UINT>(m_page, 1)));
    m_bar->setEnabled(CanScroll());
    // During a drag the thumb is left wherever the user holds it.
    if (!m_tracking) {
        m_bar->setValue(m_pos);
        m_bar->setSliderPosition(m_pos);
    }
    m_showing = false;
}

int ScrollBarAdapter::LastPos() const
{
    // The highest position at which a full page still fits. Example: min 0, max 99, page 10 gives
    // 90; page 0 gives 99; the result is never below min.
    return std::max(m_min, m_max - std::max(int(m_page) - 1, 0));
}

namespace window_scroll {
namespace {

// Object name by which FindHost finds the host among the widget's direct children.
constexpr const char* kHostName = "ardenvelScrollBars";

DWORD StyleBit(int bar)
{
    // Any value other than SB_VERT counts as the horizontal bar.
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

/// The two bars of a window and the square between them; lays them out when the window's
/// widget changes size.
class Host final : public QObject {
public:
    // Parented to the widget, so it is destroyed along with it. The corner square is painted in
    // the 3D face colour and stays hidden until both bars show.
    explicit Host(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(kHostName);
        m_corner = new QWidget(widget);
        m_corner->setAutoFillBackground(true);
        QPalette palette = m_corner->palette();
        palette.setColor(QPalette::Window, ToQColor(GetSysColor(COLOR_3DFACE)));
        m_corner->setPalette(palette);
        m_corner->hide();
        widget->installEventFilter(this);
    }

    ScrollBarAdapter& Adapter(int bar)
    {
        // The bar is made lazily and starts hidden. Its notifier holds a QPointer and looks up the
        // CWnd on every call, so notifications after the widget is gone are dropped. The message
        // packs the code in the low word and the position, cut to 16 bits, in the high word.
        std::unique_ptr<ScrollBarAdapter>& slot = bar == SB_VERT ? m_vertical : m_horizontal;
        if (!slot) {
            auto* qbar = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, m_widget);
            qbar->hide();
            const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
            QPointer<QWidget> widget = m_widget;
            slot = std::make_unique<ScrollBarAdapter>(qbar, [widget, message](UINT code, int pos) {
                if (CWnd* wnd = WndFromWidget(widget))
                    wnd->SendMessage(message, MAKEWPARAM(WORD(code), WORD(pos)), 0);
            });
            // A new bar starts with range 0 to 100, page 0 and position 0.
            slot->Set(SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, 0, 100, 0, 0, 0});
        }
        return *slot;
    }
    ScrollBarAdapter* Existing(int bar) const
    {
        // Unlike Adapter, this never creates a bar.
        return (bar == SB_VERT ? m_vertical : m_horizontal).get();
    }

    /// Places the bars that the window's style shows.
    void Layout()
    {
        // Example: a 300x200 widget with 16-pixel bars and both styles set gives the vertical bar
        // (284,0,16,184), the horizontal bar (0,184,284,16) and the corner (284,184,16,16).
        CWnd* wnd = WndFromWidget(m_widget);
        if (!wnd)
            return;
        const DWORD style = WndBridge::ImplOf(*wnd).style;
        const bool vertical = style & WS_VSCROLL, horizontal = style & WS_HSCROLL;
        const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
        const int width = m_widget->width(), height = m_widget->height();
        // When both bars show, the vertical bar stops above the horizontal one and the corner
        // square fills the gap.
        if (vertical)
            Place(Adapter(SB_VERT), QRect(width - cx, 0, cx, height - (horizontal ? cy : 0)));
        else if (m_vertical)
            m_vertical->Bar()->hide();
        if (horizontal)
            Place(Adapter(SB_HORZ), QRect(0, height - cy, width - (vertical ? cx : 0), cy));
        else if (m_horizontal)
            m_horizontal->Bar()->hide();
        m_corner->setGeometry(width - cx, height - cy, cx, cy);
        m_corner->setVisible(vertical && horizontal);
        // Raised so the corner sits above the window's other child widgets.
        if (vertical && horizontal)
            m_corner->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The layout is redone on every resize; returning false lets the widget handle the resize
        // as usual.
        if (watched == m_widget && event->type() == QEvent::Resize)
            Layout();
        return false;
    }

private:
    static void Place(ScrollBarAdapter& adapter, const QRect& rect)
    {
        adapter.Bar()->setGeometry(rect);
        adapter.Bar()->show();
        // Raised above the window's other child widgets so client content cannot cover the bar.
        adapter.Bar()->raise();
    }

    QWidget* m_widget;
    QWidget* m_corner;
    std::unique_ptr<ScrollBarAdapter> m_vertical;
    std::unique_ptr<ScrollBarAdapter> m_horizontal;
};

Host* FindHost(const CWnd& wnd, bool create)
{
    QWidget* widget = WidgetOf(&wnd);
    if (!widget)
        return nullptr;
    // Only direct children are searched, by name; a host is created only when create is set.
    auto* host = widget->findChild<Host*>(kHostName, Qt::FindDirectChildrenOnly);
    if (!host && create)
        host = new Host(widget);
    return host;
}

} // namespace

void Attach(CWnd& wnd)
{
    // Windows without either scroll style get no host at all. Otherwise an adapter is made for
    // each styled bar before the first layout.
    const DWORD style = WndBridge::ImplOf(wnd).style;
    if (!(style & (WS_HSCROLL | WS_VSCROLL)))
        return;
    Host* host = FindHost(wnd, true);
    if (!host)
        return;
    if (style & WS_VSCROLL)
        host->Adapter(SB_VERT);
    if (style & WS_HSCROLL)
        host->Adapter(SB_HORZ);
    host->Layout();
}

ScrollBarAdapter* Find(const CWnd& wnd, int bar, bool create)
{
    Host* host = FindHost(wnd, create);
    if (!host)
        return nullptr;
    // With create false there are no side effects: a missing host or bar gives null.
    return create ? &host->Adapter(bar) : host->Existing(bar);
}

void SetVisible(CWnd& wnd, int bar, bool visible)
{
    // The host is created even when a bar is being hidden.
    Host* host = FindHost(wnd, true);
    if (!host)
        return;
    DWORD& style = WndBridge::ImplOf(wnd).style;
    // Nothing happens when the style bit already matches the request.
    if (((style & StyleBit(bar)) != 0) == visible)
        return;
    style = visible ? style | StyleBit(bar) : style & ~StyleBit(bar);
    host->Adapter(bar);
    host->Layout();
    // WM_SIZE carries the client rectangle read after the new layout, each side cut to 16 bits.
    CRect client;
    wnd.GetClientRect(&client);
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(WORD(client.Width()), WORD(client.Height())));
}

} // namespace window_scroll
} // namespace ui_detail
