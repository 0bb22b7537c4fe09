// reports/rpt_page_pictures.cpp: the pictures of one subject placed as a block: in rows, above
// the text, or in a column to the right of the text.
#include "reports/rpt_page_layout.h"

#include "common/fit_rect.h"

#include <algorithm>

namespace {

/// A picture's own size in logical units, taking its pixels at 96 to the inch; a size read from
/// a file is held to a thousand inches.
int PixelsToUnits(int pixels)
{
    // Converts at 720 units per 96 pixels, computed in long long so that a huge pixel count cannot
    // overflow. For example, 960 pixels give 720 × 960 / 96 = 7200 units, and anything past 720000
    // is held there.
    return int(std::min<long long>(720LL * pixels / 96, 720000));
}

// Strictly later in page order, page first and then y; equal positions are not after each other.
bool After(const RptPosition& a, const RptPosition& b)
{
    return a.page > b.page || (a.page == b.page && a.y > b.y);
}

} // namespace

// Does nothing without a canvas. Otherwise both the text and picture cursors restart at the
// context's current page and y, the row, side and previous state are cleared, and level is clamped
// to 0..2.
void CRptPageLayout::BeginPictures(CRptFontSet& ctx, int level)
{
    if (!ctx.Canvas())
        return;
    ctx.ClearSidePictures();
    RptPictureBlock& block = ctx.pictures;
    block.text = block.picture = {ctx.page, ctx.y};
    block.rowWidth = block.rowHeight = block.sideWidth = 0;
    block.previous = RptPlacement::None;
    block.level = std::clamp(level, 0, 2);
    block.open = true;
}

// Sizes the picture to a frame within the gaps, wraps its caption to the picture's width, and
// picks a page and x by placement. It draws only on pages the context draws, then advances the
// block's cursors for the next picture or for text.
void CRptPageLayout::PlacePicture(CRptFontSet& ctx, const RptPicture& picture,
                                  RptPlacement placement, int maxWidth, int maxHeight,
                                  const RptPictureGaps* ownGaps)
{
    IRptCanvas* canvas = ctx.Canvas();
    if (!canvas || picture.widthPixels < 1 || picture.heightPixels < 1 ||
        placement == RptPlacement::None)
        return;
    // A picture placed without BeginPictures opens a block itself, with level 2.
    if (!ctx.pictures.open)
        BeginPictures(ctx, 2);
    RptPictureBlock& block = ctx.pictures;
    RptPictureGaps converted;
    // The caller's gaps go through ToUnits with negatives taken as 0; without them the metrics'
    // gaps are used unconverted.
    if (ownGaps)
        converted = {ToUnits(std::max(0, ownGaps->left)), ToUnits(std::max(0, ownGaps->top)),
                     ToUnits(std::max(0, ownGaps->right)), ToUnits(std::max(0, ownGaps->bottom)),
                     ToUnits(std::max(0, ownGaps->caption))};
    const RptPictureGaps& gaps = ownGaps ? converted : m_metrics.pictureGaps;
    const CRect& content = ctx.Content();
    const int pageHeight = ctx.ContentHeight();

    // Held to at least 1 so that gaps wider or taller than the page still leave a frame.
    int frameWidth = std::max(1, content.Width() - gaps.left - gaps.right);
    int frameHeight = std::max(1, pageHeight - gaps.top - gaps.bottom);
    if (maxWidth > 0)
        frameWidth = std::min(frameWidth, ToUnits(maxWidth));
    if (maxHeight > 0)
        frameHeight = std::min(frameHeight, ToUnits(maxHeight));
    int width = PixelsToUnits(picture.widthPixels), height = PixelsToUnits(picture.heightPixels);
    FitRect(width, height, CRect(0, 0, frameWidth, frameHeight),
            placement == RptPlacement::RightOfText);
    width = std::max(1, width);
    height = std::max(1, height);
    const std::vector<RptLine> caption =
        RptWrapText(canvas, kRptSlotCaption, picture.caption, width);
    const int captionLine = ctx.Metrics(kRptSlotCaption).lineHeight;
    // For example, gaps top 10, caption 5 and bottom 10, a height of 200 and two caption lines of
    // 20 give 265. fitHeight is then 255, because only the bottom gap may run past the page end.
    const int cellHeight =
        gaps.top + height + gaps.caption + int(caption.size()) * captionLine + gaps.bottom;
    const int fitHeight = cellHeight - gaps.bottom;
    const int cellWidth = gaps.left + width + gaps.right;
    const auto toNextPage = [](RptPosition& at) {
        ++at.page;
        at.y = 0;
    };

    // A waiting heading is drawn at the text cursor before this picture. It moves to the next page
    // when the heading plus this picture would overflow, unless it is already at the top of a
    // page. The picture cursor then follows the heading.
    if (ctx.pending.waiting) {
        const int headingHeight = ctx.pending.Height();
        if (block.text.y != 0 && headingHeight + fitHeight > pageHeight - block.text.y)
            toNextPage(block.text);
        DrawHeading(ctx, ctx.pending, block.text.page, block.text.y);
        block.text.y += headingHeight;
        block.picture = block.text;
        ctx.pending = {};
    }
    // Leaving rows moves below the last row, and text resumes there.
    if (block.previous == RptPlacement::RowsLeft && placement != RptPlacement::RowsLeft) {
        block.picture.y += block.rowHeight;
        block.rowWidth = block.rowHeight = 0;
        block.text = block.picture;
    }
    // Leaving the side column puts text below the side pictures.
    if (block.previous == RptPlacement::RightOfText && placement != RptPlacement::RightOfText) {
        block.sideWidth = 0;
        block.text = block.picture;
    }

    int left = 0;
    if (placement == RptPlacement::RowsLeft) {
        // A full row starts a new one, below the current row when this picture fits there and
        // otherwise on the next page.
        if (block.rowWidth + cellWidth > content.Width()) {
            const int below = block.picture.y + block.rowHeight;
            if (below + fitHeight <= pageHeight)
                block.picture.y = below;
            else
                toNextPage(block.picture);
            block.rowWidth = 0;
            block.rowHeight = cellHeight;
        } else if (block.picture.y != 0 && block.picture.y + fitHeight > pageHeight) {
            toNextPage(block.picture);
            block.rowWidth = 0;
            block.rowHeight = cellHeight;
        } else {
            block.rowHeight = std::max(block.rowHeight, cellHeight);
        }
        left = content.left + block.rowWidth + gaps.left;
    } else {
        if (block.picture.y != 0 && block.picture.y + fitHeight > pageHeight)
            toNextPage(block.picture);
        switch (placement) {
        case RptPlacement::AboveLeft:
            left = content.left + gaps.left;
            break;
        case RptPlacement::AboveCentre:
            left = content.left + (content.Width() - width) / 2;
            break;
        // RightOfText and any other placement not named above go against the right gap.
        default:
            left = content.right - gaps.right - width;
            break;
        }
    }

    // The page is reported whether or not it is drawn.
    ctx.Placed(block.picture.page);
    if (ctx.Draws(block.picture.page)) {
        const int top = content.top + block.picture.y + gaps.top;
        canvas->DrawPicture(CRect(left, top, left + width, top + height), picture);
        const RptFontMetrics& font = ctx.Metrics(kRptSlotCaption);
        canvas->SelectFont(kRptSlotCaption);
        int lineTop = top + height + gaps.caption;
        for (const RptLine& line : caption) {
            // Each caption line is centred on the picture's middle, with its baseline one ascent
            // below the line's top.
            canvas->DrawTextRun(CRect(left, lineTop, left + width, lineTop + font.lineHeight),
                                RptAlign::Centre, left + width / 2, lineTop + font.ascent,
                                line.text, false);
            lineTop += font.lineHeight;
        }
    }

    // Rows advance sideways. RightOfText moves only the picture cursor down, so text stays beside
    // it. Above placements move text below the picture.
    switch (placement) {
    case RptPlacement::RowsLeft:
        block.rowWidth += cellWidth;
        break;
    case RptPlacement::RightOfText:
        block.sideWidth = std::max(block.sideWidth, cellWidth);
        block.picture.y += cellHeight;
        break;
    default:
        block.picture.y += cellHeight;
        block.text = block.picture;
        break;
    }
    block.previous = placement;
}

void CRptPageLayout::EndPictures(CRptFontSet& ctx, int minRight)
{
    RptPictureBlock& block = ctx.pictures;
    if (!block.open)
        return;
    // A heading still waiting is drawn at the text cursor. The picture cursor moves past it when
    // it ends later, or when no picture was placed.
    if (ctx.pending.waiting) {
        const int headingHeight = ctx.pending.Height();
        if (block.text.y != 0 && headingHeight > ctx.ContentHeight() - block.text.y) {
            ++block.text.page;
            block.text.y = 0;
        }
        DrawHeading(ctx, ctx.pending, block.text.page, block.text.y);
        block.text.y += headingHeight;
        if (After(block.text, block.picture) || block.previous == RptPlacement::None)
            block.picture = block.text;
        ctx.pending = {};
    }
    if (block.previous == RptPlacement::RowsLeft) {
        block.picture.y += block.rowHeight;
        block.rowWidth = block.rowHeight = 0;
    }
    const CRect& content = ctx.Content();
    // Text continues beside the side pictures, with its right edge the larger of the space they
    // leave and minRight held to the content. For example, right 1000, sideWidth 300 and minRight
    // 800 give 800. sideBottom keeps where the pictures end.
    if (block.previous == RptPlacement::RightOfText) {
        ctx.page = block.text.page;
        ctx.y = block.text.y;
        ctx.columnLeft = content.left;
        ctx.columnRight =
            std::max<int>(content.right - block.sideWidth, std::min<int>(minRight, content.right));
        block.sideBottom = block.picture;
        block.sideOpen = true;
    } else {
        ctx.page = block.picture.page;
        ctx.y = block.picture.y;
        ctx.columnLeft = content.left;
        ctx.columnRight = content.right;
        block.sideOpen = false;
    }
    block.open = false;
}
