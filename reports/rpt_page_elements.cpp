// reports/rpt_page_elements.cpp: headings, rows and rows of runs on report pages, each line
// continuing on the next page when it does not fit.
#include "reports/rpt_page_layout.h"

#include "reports/rpt_writer.h"

#include <algorithm>

namespace {

/// Citation marks stand raised by a third of the line's ascent, after a small space.
constexpr int kMarksSpace = 10;
/// The space a run of a row keeps free before the next run's column: six points, or a quarter
/// of a narrower column.
constexpr int kColumnGap = 60;

// Strict order: true only when a lies on a later page, or lower on the same page. Equal positions
// compare false, so EmitRuns moves its end only when a column reaches further.
bool After(const RptPosition& a, const RptPosition& b)
{
    return a.page > b.page || (a.page == b.page && a.y > b.y);
}

/// Whether a drawing pass has gone beyond its page, so the rest of it can be left out.
bool BeyondTarget(const CRptFontSet& ctx, int page)
{
    // Paginate sets the target to -1 while counting, so a negative target never ends a pass.
    return ctx.targetPage >= 0 && page > ctx.targetPage;
}

} // namespace

// Only the position moves and nothing is drawn. Because y 0 is the content's top, callers test
// ctx.y != 0 before breaking, so an empty page is never broken again.
void CRptPageLayout::NewPage(CRptFontSet& ctx) const
{
    ++ctx.page;
    ctx.y = 0;
}

void CRptPageLayout::DrawRule(CRptFontSet& ctx, int page, int y, int thickness) const
{
    // A thickness of zero or less draws nothing. The rule is centred half its thickness below y,
    // so its top edge lies at y. For example, thickness 20 at y 100 centres on content top + 110.
    if (thickness > 0 && ctx.Draws(page))
        ctx.Canvas()->DrawRule(ctx.columnLeft, ctx.columnRight,
                               ctx.Content().top + y + thickness / 2, thickness);
}

void CRptPageLayout::CloseSideColumnBelow(CRptFontSet& ctx) const
{
    // After is strict, so a position exactly at the pictures' bottom keeps the side column open.
    if (ctx.pictures.sideOpen && After({ctx.page, ctx.y}, ctx.pictures.sideBottom))
        ctx.ClearSidePictures();
}

RptPosition CRptPageLayout::DrawLines(CRptFontSet& ctx, RptPosition at, int slot, int left,
                                      int right, const std::vector<RptLine>& lines,
                                      std::string_view marks, bool justify) const
{
    const RptFontMetrics& font = ctx.Metrics(slot);
    IRptCanvas* canvas = ctx.Canvas();
    const int top = ctx.Content().top;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (at.y != 0 && at.y + font.lineHeight > ctx.ContentHeight()) {
            ++at.page;
            at.y = 0;
        }
        // The position answered here is beyond the target page, so the caller's BeyondTarget test
        // answers false.
        if (BeyondTarget(ctx, at.page))
            return at;
        // This is called for every line that reaches here, whether drawn or not, before the Draws
        // test.
        ctx.Placed(at.page);
        if (ctx.Draws(at.page)) {
            const RptLine& line = lines[i];
            const int baseline = top + at.y + font.ascent;
            canvas->SelectFont(slot);
            canvas->DrawTextRun(CRect(left, top + at.y, right, top + at.y + font.lineHeight),
                                RptAlign::Left, left, baseline, line.text,
                                justify && ctx.justify && !line.endsParagraph);
            // Marks follow only the final line of the run.
            if (i + 1 == lines.size() && !marks.empty()) {
                // Marks start after the drawn text, not at the column's right edge. They are
                // raised by ascent / 3; with an ascent of 180 they sit 60 units higher.
                const int x = left + canvas->GetTextWidth(line.text) + kMarksSpace;
                const RptFontMetrics& small = ctx.Metrics(kRptSlotCaption);
                canvas->SelectFont(kRptSlotCaption);
                // The box reaches four caption line heights past the column, or past x when x is
                // beyond it, so marks are not clipped by the column end.
                canvas->DrawTextRun(CRect(x, top + at.y, std::max(right, x) + small.lineHeight * 4,
                                          top + at.y + font.lineHeight),
                                    RptAlign::Left, x, baseline - font.ascent / 3, marks, false);
            }
        }
        // y advances whether or not the line was drawn, so the counting and drawing passes break
        // pages at the same lines.
        at.y += font.lineHeight;
    }
    return at;
}

// The layout is the rule above at y, the text lines from y + ruleAbove, then the rule below after
// textHeight. Heading lines are never justified.
void CRptPageLayout::DrawHeading(CRptFontSet& ctx, const RptPendingHeading& heading, int page,
                                 int y) const
{
    ctx.Placed(page);
    DrawRule(ctx, page, y, heading.ruleAbove);
    if (ctx.Draws(page)) {
        const int slot = RptFontSlot(heading.level, 0);
        const RptFontMetrics& font = ctx.Metrics(slot);
        IRptCanvas* canvas = ctx.Canvas();
        canvas->SelectFont(slot);
        int top = ctx.Content().top + y + heading.ruleAbove;
        // Heading lines are already wrapped to the working column's width by EmitHeading.
        for (const std::string& line : heading.lines) {
            canvas->DrawTextRun(CRect(ctx.columnLeft, top, ctx.columnRight, top + font.lineHeight),
                                RptAlign::Left, ctx.columnLeft, top + font.ascent, line, false);
            top += font.lineHeight;
        }
    }
    DrawRule(ctx, page, y + heading.ruleAbove + heading.textHeight, heading.ruleBelow);
}

void CRptPageLayout::PlacePendingHeading(CRptFontSet& ctx, int need)
{
    // The heading and the need units of the element that follows must fit together, unless the
    // page is empty. Otherwise both go to the next page, so a heading is not left alone at the
    // foot of a page.
    if (!ctx.pending.waiting)
        return;
    const int height = ctx.pending.Height();
    if (ctx.y != 0 && height + need > ctx.ContentHeight() - ctx.y)
        NewPage(ctx);
    DrawHeading(ctx, ctx.pending, ctx.page, ctx.y);
    ctx.y += height;
    // Resetting the pending heading clears waiting, so it is placed only once.
    ctx.pending = {};
}

void CRptPageLayout::EmitHeading(CRptFontSet& ctx, int level, std::string_view text, int minHeight,
                                 bool defer, bool pageBreak)
{
    // Levels are held to 0-2 because headings has three styles and is indexed by level.
    level = std::clamp(level, 0, 2);
    // The export path writes the heading and leaves the page position untouched.
    if (ctx.writer) {
        ctx.writer->Heading(level, text, pageBreak);
        return;
    }
    // A heading of the same or an outer level (a smaller number) ends the pictures' side column.
    if (ctx.pictures.sideOpen && level <= ctx.pictures.level)
        ctx.ClearSidePictures();
    const RptPageMetrics::Heading& style = m_metrics.headings[std::size_t(level)];
    const int slot = RptFontSlot(level, 0);
    const int lineHeight = ctx.Metrics(slot).lineHeight;

    RptPendingHeading heading;
    heading.level = level;
    for (const RptLine& line : ctx.Wrap(slot, text, ctx.columnRight - ctx.columnLeft))
        heading.lines.push_back(line.text);
    heading.ruleAbove = style.lineAbove;
    // Empty text still takes one line, so the rules keep their spacing.
    heading.textHeight = std::max<int>(1, int(heading.lines.size())) * lineHeight;
    heading.ruleBelow = style.lineBelow;
    heading.gapBelow = style.gapBelow;
    const int height = heading.Height();
    // The heading needs its own height plus keepWithNext lines in the level's data font, and at
    // least minHeight. For example, 400 + 2 × 240 gives 880.
    const int need = std::max(
        height + style.keepWithNext * ctx.Metrics(RptFontSlot(level, 2)).lineHeight, minHeight);

    // An earlier waiting heading is placed first; it asks only for room for this heading.
    PlacePendingHeading(ctx, height);
    // At the top of a page no gap is kept above.
    if (ctx.y != 0) {
        ctx.y += style.gapAbove;
        if (need > ctx.ContentHeight() - ctx.y)
            NewPage(ctx);
    }
    // At the top of a page the heading is drawn at once, since no page break could separate it
    // from what follows.
    if (defer && ctx.y != 0) {
        heading.waiting = true;
        ctx.pending = std::move(heading);
        return;
    }
    DrawHeading(ctx, heading, ctx.page, ctx.y);
    ctx.y += height;
}

bool CRptPageLayout::EmitRow(CRptFontSet& ctx, std::string_view text, std::string_view marks,
                             int indentKind, int indent, int level, int part)
{
    // A negative indent counts as no indent.
    indent = std::max(0, indent);
    if (ctx.writer) {
        ctx.writer->Row({std::string(text), indentKind, indent, level, part, std::string(marks)});
        return true;
    }
    // Kind 0 picks a column start, capped at the fourth. Other kinds multiply a step: kind 1 with
    // step 360 at indent 2 starts 720 right.
    const int offset = indentKind == 0   ? m_metrics.columns[std::size_t(std::min(indent, 3))]
                       : indentKind == 1 ? m_metrics.indentStep1 * indent
                                         : m_metrics.indentStep2 * indent;
    const int right = ctx.columnRight;
    // The left edge stays at least one unit left of the right, so the wrap width is never below 1.
    const int left = std::min(ctx.columnLeft + offset, right - 1);
    const int slot = RptFontSlot(level, part);
    const std::vector<RptLine>& lines = ctx.Wrap(slot, text, right - left);
    // Empty text places nothing, moves nothing and lets the pass go on.
    if (lines.empty())
        return true;
    // The first line decides the break together with a waiting heading. DrawLines breaks the lines
    // after it.
    PlaceLine(ctx, ctx.Metrics(slot).lineHeight);
    const RptPosition end = DrawLines(ctx, {ctx.page, ctx.y}, slot, left, right, lines, marks);
    ctx.page = end.page;
    ctx.y = end.y;
    CloseSideColumnBelow(ctx);
    // Only a drawing pass that has passed its target page answers false.
    return !BeyondTarget(ctx, ctx.page);
}

void CRptPageLayout::PlaceLine(CRptFontSet& ctx, int lineHeight)
{
    // A waiting heading asks for room for one line with it.
    PlacePendingHeading(ctx, lineHeight);
    if (ctx.y != 0 && lineHeight > ctx.ContentHeight() - ctx.y)
        NewPage(ctx);
}

bool CRptPageLayout::EmitRuns(CRptFontSet& ctx, int level, std::span<const RptRun> runs,
                              bool keepTogether)
{
    // Only four column starts exist, so runs beyond four are dropped in both paths.
    const std::size_t count = std::min<std::size_t>(runs.size(), 4);
    if (ctx.writer) {
        std::vector<CRptRun> cells;
        for (std::size_t i = 0; i < count; ++i)
            cells.push_back({runs[i].text, runs[i].part, runs[i].marks});
        ctx.writer->Runs(level, cells);
        return true;
    }
    struct Column {
        std::size_t run = 0;
        int left = 0, right = 0, slot = 0;
        std::vector<RptLine> lines;
    };
    std::vector<Column> columns;
    int firstLine = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Column column;
        column.run = i;
        column.left = ctx.columnLeft + m_metrics.columns[i];
        column.right = ctx.columnRight;
        if (i + 1 < count) {
            // The next column's start is capped at the content's right edge.
            const int next = std::min<int>(ctx.columnLeft + m_metrics.columns[i + 1], column.right);
            // The gap is kColumnGap or a quarter of the column, whichever is less. With left 1000
            // and next 1800, the right edge is 1740; with next 1160, the quarter is 40 and the
            // right edge is 1120.
            column.right = next - std::min(kColumnGap, std::max(0, next - column.left) / 4);
        }
        column.slot = RptFontSlot(level, runs[i].part);
        // Skipped runs take no room. Kept columns keep their run index, so marks and the justify
        // test still refer to the right run.
        if (column.right <= column.left || runs[i].text.empty())
            continue;
        column.lines = ctx.Wrap(column.slot, runs[i].text, column.right - column.left);
        if (column.lines.empty())
            continue;
        // The row's first line is as tall as the tallest first line among the kept columns.
        firstLine = std::max(firstLine, ctx.Metrics(column.slot).lineHeight);
        columns.push_back(std::move(column));
    }
    // A row with no text keeps the position and lets the pass go on.
    if (columns.empty())
        return true;
    PlacePendingHeading(ctx, firstLine);
    // The runs start side by side: a first line that does not fit takes the row to the next
    // page, and so does a row kept together that starts beyond the page.
    if (ctx.y != 0 &&
        (firstLine > ctx.ContentHeight() - ctx.y || (keepTogether && ctx.y > ctx.ContentHeight())))
        NewPage(ctx);
    // Every column starts from the same place; each may go on over different pages.
    const RptPosition start{ctx.page, ctx.y};
    RptPosition end = start;
    for (const Column& column : columns) {
        // Only the last run, which reaches the right edge, is justified: a run stretched to
        // its column's end would run into the next.
        const RptPosition at =
            DrawLines(ctx, start, column.slot, column.left, column.right, column.lines,
                      runs[column.run].marks, column.run + 1 == count);
        // The row ends at the lowest place any column reached.
        if (After(at, end))
            end = at;
    }
    ctx.page = end.page;
    ctx.y = end.y;
    CloseSideColumnBelow(ctx);
    return !BeyondTarget(ctx, ctx.page);
}
