// tests/controls/u_check_list_box_test.cpp: the check list box's loading and clicks, the
// digits edit's filter and the clipboard keys.
#include "controls/digits_edit.h"
#include "controls/edit_utils.h"
#include "controls/u_check_list_box.h"
#include "platform/testing/user_input.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/test_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UiTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends the test before its body runs, so no test uses a host
        // window that was never created.
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 300, 300), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // Every test control is created as a child of this 300 by 300 visible popup, and TearDown
    // destroys it after each test.
    CWnd m_host;
};

class UCheckListBoxTest : public UiTest {
protected:
    // The items are handed over before Create, and the loading test expects them in the box as
    // soon as Create returns.
    void Make(std::vector<CheckListItem> items)
    {
        m_box.SetPreparedItems(std::move(items));
        // LBS_EXTENDEDSEL lets several items be selected at once, which the click cases depend on.
        ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL | LBS_HASSTRINGS,
                                 CRect(0, 0, 200, 200), &m_host, 7));
    }
    // Gives one character per item, 'x' for checked and '-' for unchecked, so "x-x" means items 0
    // and 2 are checked.
    std::string Checks() const
    {
        std::string checks;
        for (int index = 0; index < m_box.GetCount(); ++index)
            checks += m_box.GetCheck(index) ? 'x' : '-';
        return checks;
    }

    /// The checks as the box draws them: 'x' where an item's check box holds dark pixels.
    std::string DrawnChecks()
    {
        const TestHooks::Image shown = TestHooks::RenderWindow(m_box);
        std::string checks;
        for (int index = 0; index < m_box.GetCount(); ++index) {
            CRect item;
            m_box.GetItemRect(index, &item);
            int dark = 0;
            for (int y = item.top; y < item.bottom; ++y) {
                // Only the square at the item's left end, as wide as the item is tall, is scanned,
                // since that is where the check box is read from.
                for (int x = item.left; x < item.left + item.Height(); ++x) {
                    const COLORREF pixel = shown.Pixel(x, y);
                    // A pixel counts as dark only when its red, green and blue are each below
                    // 0x60.
                    dark += GetRValue(pixel) < 0x60 && GetGValue(pixel) < 0x60 &&
                            GetBValue(pixel) < 0x60;
                }
            }
            // An item with fewer than three dark pixels reads as unchecked.
            checks += dark >= 3 ? 'x' : '-';
        }
        return checks;
    }

    CUCheckListBox m_box;
};

TEST_F(UCheckListBoxTest, LoadsTextsWithTheirChecksAndPositions)
{
    // Four entries go in and three come out, because the entry with empty text is not loaded. Each
    // item's data keeps its position in the given list, so Gamma, given at 2, sits at index 1 with
    // data 2.
    Make({{"Alpha", true}, {"", true}, {"Gamma", false}, {"Delta", true}});
    ASSERT_EQ(3, m_box.GetCount());
    std::string text;
    m_box.GetText(1, text);
    EXPECT_EQ("Gamma", text);
    EXPECT_EQ(2u, m_box.GetItemData(1));
    EXPECT_EQ(3u, m_box.GetItemData(2));
    // The checks follow their items past the dropped entry: Alpha is checked, Gamma is not, and
    // Delta is.
    EXPECT_EQ("x-x", Checks());
    EXPECT_EQ("x-x", DrawnChecks());
}

/// Where a case clicks an item: its check box, its check box twice quickly, its check box
/// dragging down two items before the release, or its text.
enum class Press { CheckBox, CheckBoxTwice, CheckBoxDragged, Text };

// before and after are check strings in the form Checks returns. selected lists the items selected
// before the press, and selectedAfter is the selection count expected after it.
struct ClickCase {
    const char* name;
    std::vector<int> selected;
    int clicked;
    Press press;
    const char* before;
    const char* after;
    int selectedAfter;
};

class UCheckListBoxClickTest : public UCheckListBoxTest,
                               public testing::WithParamInterface<ClickCase> {};

TEST_P(UCheckListBoxClickTest, ClickChecksTheSelectionTogether)
{
    const ClickCase& c = GetParam();
    std::vector<CheckListItem> items;
    // The number of items is the length of before.
    for (int index = 0; c.before[index]; ++index)
        items.push_back({"item " + std::to_string(index), c.before[index] == 'x'});
    Make(items);
    for (int index : c.selected)
        m_box.SetSel(index, TRUE);
    CRect item;
    ASSERT_NE(LB_ERR, m_box.GetItemRect(c.clicked, &item));
    // The check box is hit 2 pixels inside the item's left edge, at its vertical middle. A text
    // press lands 40 pixels in, on the same row.
    const CPoint checkBox(item.left + 2, item.CenterPoint().y);
    if (c.press == Press::Text)
        user_input::Click(m_box, CPoint(item.left + 40, checkBox.y));
    else if (c.press == Press::CheckBoxTwice)
        user_input::DoubleClick(m_box, checkBox);
    else if (c.press == Press::CheckBoxDragged)
        user_input::Drag(m_box, checkBox, CPoint(item.left + 40, checkBox.y + 2 * item.Height()));
    else
        user_input::Click(m_box, checkBox);
    EXPECT_EQ(c.after, Checks());
    EXPECT_EQ(c.after, DrawnChecks());
    EXPECT_EQ(c.selectedAfter, m_box.GetSelCount());
    // Whatever the press, the box must hold the focus afterwards.
    EXPECT_EQ(&m_box, CWnd::GetFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, UCheckListBoxClickTest,
    testing::Values(
        ClickCase{
            "SelectedClickChecksAllSelected", {0, 2, 3}, 2, Press::CheckBox, "-x--x", "xxxxx", 3},
        ClickCase{"SelectedClickUnchecksAll", {0, 2, 3}, 0, Press::CheckBox, "x-x-x", "----x", 3},
        ClickCase{
            "UnselectedClickTogglesOnlyIt", {0, 2, 3}, 1, Press::CheckBox, "-----", "-x---", 3},
        ClickCase{
            "DragFromCheckBoxSelectsNothing", {}, 1, Press::CheckBoxDragged, "----", "-x--", 0},
        ClickCase{"DoubleClickTogglesTwice", {}, 1, Press::CheckBoxTwice, "-x-", "-x-", 0},
        ClickCase{"TextClickSelectsWithoutChecking", {0, 2}, 1, Press::Text, "-x-", "-x-", 1}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

class RecordingDigitsListener : public CDigitsEditListener {
public:
    std::vector<UINT> chars;
    // Keeps each character the edit passes on, in the order it arrives.
    void OnEditChar(CDigitsEdit*, UINT character) override { chars.push_back(character); }
};

class DigitsEditTest : public UiTest {
protected:
    void Make(CDigitsEdit& edit)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_host, 3));
        edit.SetFocus();
    }
    // The key is posted and then delivered, so it passes through the application's message
    // handling, as a real key would.
    void Type(CWnd& wnd, UINT vk, UINT mk = 0)
    {
        TestHooks::PostKey(wnd, vk, mk);
        TestHooks::DeliverPosted();
    }
    static std::string Text(const CWnd& wnd)
    {
        std::string text;
        wnd.GetWindowText(text);
        return text;
    }

    CWinApp m_app{"Ardenvel"}; // offers keys to the windows before they type
    RecordingDigitsListener m_listener;
};

TEST_F(DigitsEditTest, TakesDigitsAndBackspaceOnly)
{
    CDigitsEdit edit(&m_listener);
    Make(edit);
    // '1' and '2' stay. 'A', minus and space are refused, '3' is typed and then erased by
    // backspace, and Shift+4 is refused as well, which leaves "12". None of these keys reach the
    // listener.
    for (UINT vk : {UINT('1'), UINT('A'), UINT('2'), VK_OEM_MINUS, UINT('3'), VK_SPACE, VK_BACK})
        Type(edit, vk);
    Type(edit, '4', MK_SHIFT); // "$"
    EXPECT_EQ("12", Text(edit));
    EXPECT_TRUE(m_listener.chars.empty());
}

TEST_F(DigitsEditTest, EnterTabAndEscapeGoToTheListener)
{
    CDigitsEdit edit(&m_listener);
    Make(edit);
    for (UINT vk : {VK_RETURN, VK_TAB, VK_ESCAPE})
        Type(edit, vk);
    // Enter, Tab and Escape each reach the listener, in the order they were typed.
    EXPECT_EQ((std::vector<UINT>{VK_RETURN, VK_TAB, VK_ESCAPE}), m_listener.chars);
}

TEST_F(DigitsEditTest, ShiftInsertPastesWhenClipboardKeysAreOn)
{
    CDigitsEdit source;
    Make(source);
    source.SetClipboardKeys(true);
    source.SetWindowText("2026");
    source.SetSel(0, -1);
    // Ctrl+Insert copies the whole of "2026" to the system clipboard, which the target then pastes
    // from.
    Type(source, VK_INSERT, MK_CONTROL);

    CDigitsEdit target;
    Make(target);
    target.SetClipboardKeys(true);
    Type(target, VK_INSERT, MK_SHIFT);
    EXPECT_EQ("2026", Text(target));

    target.SetSel(0, -1);
    // Shift+Delete cuts the whole text. The Ctrl+V that follows pastes "2026" again, which shows
    // the cut and the paste both worked.
    Type(target, VK_DELETE, MK_SHIFT);
    EXPECT_EQ("", Text(target));
    Type(target, 'V', MK_CONTROL);
    EXPECT_EQ("2026", Text(target));
}

TEST(ClipboardKeysTest, LeavesKeysAloneWhenOffOrNotAKeyDown)
{
    CEdit edit;
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_INSERT;
    // TranslateClipboardKeys answers false in three cases: when the keys are off, when the message
    // is not a key-down, and when the key is not Insert.
    EXPECT_FALSE(TranslateClipboardKeys(edit, false, msg));
    msg.message = WM_KEYUP;
    EXPECT_FALSE(TranslateClipboardKeys(edit, true, msg));
    msg.message = WM_KEYDOWN;
    msg.wParam = 'Q';
    EXPECT_FALSE(TranslateClipboardKeys(edit, true, msg));
}

TEST(FindStringNoCaseTest, FindsTheFirstEntryWithoutRegardToCase)
{
    const std::vector<std::string> list = {"Smith", "élan", "SMITH", "Jones"};
    // "sMITH" matches both "Smith" and "SMITH", and only the first one is returned. The "ÉLAN"
    // lookup shows the case folding covers accented letters. A prefix, an empty string and an
    // empty list each give nullptr.
    EXPECT_EQ(&list[0], FindStringNoCase(list, "sMITH"));
    EXPECT_EQ(&list[1], FindStringNoCase(list, "ÉLAN"));
    EXPECT_EQ(nullptr, FindStringNoCase(list, "Smit"));
    EXPECT_EQ(nullptr, FindStringNoCase(list, ""));
    EXPECT_EQ(nullptr, FindStringNoCase({}, "Smith"));
}

} // namespace
