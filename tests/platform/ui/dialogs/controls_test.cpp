// tests/platform/ui/dialogs/controls_test.cpp: the standard controls' notification rules (what the
// user does notifies the parent, what the program does does not, except a text change of an edit),
// their click rules, radio groups, lists and the parent's vetoes, and how edits lay out long
// words.
#include "platform/ui/dialogs/button.h"
#include "platform/ui/dialogs/combo_box.h"
#include "platform/ui/dialogs/edit.h"
#include "platform/ui/dialogs/list_box.h"
#include "platform/ui/dialogs/list_ctrl.h"
#include "platform/ui/dialogs/rich_edit_ctrl.h"
#include "platform/ui/dialogs/spin_button_ctrl.h"
#include "platform/ui/dialogs/static.h"
#include "platform/ui/dialogs/tab_ctrl.h"
#include "platform/ui/drawing/client_dc.h"
#include "platform/ui/windows/clipboard.h"
#include "tests/platform/ui/dialogs/dialog_fixture.h"

#include <gtest/gtest-spi.h>

#include <chrono>
#include <functional>

namespace {

using dialog_test::DialogResources;
using dialog_test::RecordingDialog;
using Seen = std::vector<std::string>;

// Builds the entry that m_dialog.Take() reports for a command notification: the control id, a
// colon, then the code's number. For example, Command(301, EN_CHANGE) is "301:" followed by
// EN_CHANGE's value.
std::string Command(int id, UINT code)
{
    return std::to_string(id) + ":" + std::to_string(code);
}
// Builds the entry for a WM_NOTIFY notification. The code is printed through int so that
// notification codes defined below zero, such as LVN_ITEMCHANGING, appear as negative numbers
// rather than as large unsigned ones.
std::string Notify(int id, UINT code)
{
    return std::to_string(id) + ":notify " + std::to_string(int(code));
}

// Every test starts from dialog template 300, created and shown, with nothing recorded yet.
class ControlsTest : public DialogResources {
protected:
    void SetUp() override
    {
        DialogResources::SetUp();
        ASSERT_TRUE(m_dialog.Create(300));
        m_dialog.ShowWindow(SW_SHOW);
        // Creating and showing the dialog can already record notifications. Draining them here
        // lets each test compare Take() against only what its own steps caused.
        m_dialog.Take();
    }

    // Casts the dialog item to the type asked for without checking it. The id must exist in
    // template 300, and the caller must name the class the template creates for it.
    template <class Control> Control& Item(int id)
    {
        return *static_cast<Control*>(m_dialog.GetDlgItem(id));
    }

    RecordingDialog m_dialog{300};
};

TEST_F(ControlsTest, EditNotifiesEveryTextChangeButOnlyTypingModifies)
{
    CEdit& edit = Item<CEdit>(301);
    // A text set in code still sends EN_CHANGE, but it leaves the modified flag clear.
    edit.SetWindowText("set");
    EXPECT_EQ(m_dialog.Take(), Seen{Command(301, EN_CHANGE)});
    EXPECT_FALSE(edit.GetModify());
    // SetText stands for the user typing. It sends the same EN_CHANGE and sets the modified flag.
    TestHooks::SetText(m_dialog, 301, "typed");
    EXPECT_EQ(m_dialog.Take(), Seen{Command(301, EN_CHANGE)});
    EXPECT_TRUE(edit.GetModify());
    // Setting text in code clears the flag that the typing had set.
    edit.SetWindowText("again");
    EXPECT_FALSE(edit.GetModify());
    // In "again", the range 1 to 3 is "ga". Replacing it with "XY" gives "a" + "XY" + "in" =
    // "aXYin".
    edit.SetSel(1, 3);
    edit.ReplaceSel("XY");
    std::string text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "aXYin");
    edit.SetReadOnly(TRUE);
    // Once the edit is read-only, simulated typing is refused, and the hook reports that as a
    // nonfatal test failure with this message.
    EXPECT_NONFATAL_FAILURE(TestHooks::SetText(m_dialog, 301, "no"), "cannot take that");
}

TEST_F(ControlsTest, EditShowsTheStartOfATextSetInCodeAndTheCaretAfterTyping)
{
    CEdit& edit = Item<CEdit>(301);
    const std::string place = "Brookline, Norfolk County, Massachusetts, United States of America";
    int start = -1, end = -1;
    // The caret is placed at 2 first, so the check below proves that SetWindowText moves it back
    // to the start.
    edit.SetSel(2, 2);
    edit.SetWindowText(place);
    edit.GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 0));
    // Typing the five characters of "typed" leaves the caret after the last one, at 5.
    TestHooks::SetText(m_dialog, 301, "typed");
    edit.GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(5, 5));
}

TEST_F(ControlsTest, MultiLineEditSpeaksCrLfAndCountsUtf8Bytes)
{
    CEdit& edit = Item<CEdit>(302);
    // Lengths and positions count UTF-8 bytes. "Zoë" is 4, the line break is 2 and "Line two" is
    // 8, so the total is 14.
    edit.SetWindowText("Zoë\r\nLine two");
    std::string text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Zoë\r\nLine two");
    EXPECT_EQ(edit.GetWindowTextLength(), 14);
    // "Zoë" is 4 bytes; the line break 2 more: "Line" starts at byte 6.
    edit.SetSel(6, 10);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 10);
    // Replacing bytes 6 to 10 ("Line") keeps the " two" that followed it.
    edit.ReplaceSel("First\r\nsecond");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "Zoë\r\nFirst\r\nsecond two");
    edit.SetSel(3, 3); // inside "ë": moves to the character's end
    edit.GetSel(start, end);
    EXPECT_EQ(start, 4);
}

TEST_F(ControlsTest, AKeyWithAltTypesNothingAndBeepsWhenNothingTakesIt)
{
    // The beep count runs on across tests, so the check is made against the count taken before the
    // key.
    const int beeps = TestHooks::BeepCount();
    Item<CEdit>(301).SetFocus();
    // PostKey only queues the key. DeliverPosted then runs it through the window, where it adds no
    // text and sounds exactly one beep.
    TestHooks::PostKey(Item<CEdit>(301), 'W', MK_ALT);
    TestHooks::DeliverPosted();
    EXPECT_EQ(Item<CEdit>(301).GetWindowTextLength(), 0);
    EXPECT_EQ(TestHooks::BeepCount(), beeps + 1);
}

TEST_F(ControlsTest, MultiLineEditKeepsTypingWithinItsLimit)
{
    CEdit& edit = Item<CEdit>(302);
    edit.LimitText(5);
    // Typing is cut at the limit: of the eight characters typed, only the first five are kept.
    TestHooks::SetText(m_dialog, 302, "abcdefgh");
    std::string text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "abcde");
    edit.SetWindowText("longer than five"); // text set in code is kept whole
    edit.GetWindowText(text);
    EXPECT_EQ(text, "longer than five");
}

TEST_F(ControlsTest, MultiLineEditLaysOutAMegabyteWordInTimeAndKeepsItWhole)
{
    CEdit& edit = Item<CEdit>(302);
    std::string word;
    // Builds a single word of one million letters, cycling through a to z with no space to break
    // at.
    for (int i = 0; word.size() < 1000000; ++i)
        word += char('a' + i % 26);
    // The word is tried alone, and also between other words and before a line break, so layout
    // meets it in mid-text.
    const std::string texts[] = {word, "Before " + word + " after\r\nand a line"};
    for (const std::string& text : texts) {
        // Each text goes in both ways, as set in code and as typed, because the two take different
        // paths into the edit.
        for (const bool typed : {false, true}) {
            const auto start = std::chrono::steady_clock::now();
            if (typed)
                TestHooks::SetText(m_dialog, 302, text);
            else
                edit.SetWindowText(text.c_str());
            // Rendering forces layout and painting, so the time measured covers the line breaking
            // as well as storing the text.
            TestHooks::RenderWindow(m_dialog);
            const auto took = std::chrono::steady_clock::now() - start;
            // Broken only between words, such a word took about two minutes.
            EXPECT_LT(took, std::chrono::seconds(10)) << typed;
            std::string back;
            edit.GetWindowText(back);
            EXPECT_EQ(back, text) << typed;
            // The edit is emptied between runs so that each run starts from the same state.
            edit.SetWindowText("");
        }
    }
}

TEST_F(ControlsTest, RichEditBreaksAWordLongerThanTheLineAndLaysOutAMegabyteOneInTime)
{
    CRichEditCtrl rich;
    // A read-only, multi-line rich edit 200 pixels wide, made directly on the dialog with id 399.
    ASSERT_TRUE(
        rich.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE,
                    CRect(0, 0, 200, 40), &m_dialog, 399));
    rich.SetWindowText("one line");
    // The requested height of one line of text is the unit for the height checks that follow.
    const int oneLine = rich.GetRequestedHeight();
    ASSERT_GT(oneLine, 0);

    // Some 15 lines' worth of one word is broken where each line ends.
    const std::string word(300, 'w');
    // The second text carries markup. The read-back below shows the markup is interpreted and
    // dropped from the plain text, while the long word still has to break.
    for (const std::string& text : {word, "<p>A <b>long</b> word: " + word + " ends here.</p>"}) {
        rich.SetWindowText(text.c_str());
        EXPECT_GT(rich.GetRequestedHeight(), 4 * oneLine) << text;
    }
    std::string back;
    // Only the last text of the loop, the marked-up one, is read back here.
    rich.GetWindowText(back);
    EXPECT_EQ(back, "A long word: " + word + " ends here.");

    std::string megabyte;
    for (int i = 0; megabyte.size() < 1000000; ++i)
        megabyte += char('a' + i % 26);
    const auto start = std::chrono::steady_clock::now();
    rich.SetWindowText(megabyte.c_str());
    const int height = rich.GetRequestedHeight();
    TestHooks::RenderWindow(m_dialog);
    // Broken only between words where it could, such a word took minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // A million letters in a 200-pixel line must take well over a thousand lines. That is only
    // possible if the word is broken inside.
    EXPECT_GT(height, 1000 * oneLine);
    rich.GetWindowText(back);
    EXPECT_EQ(back, megabyte);
}

TEST_F(ControlsTest, SingleLineEditCutsALongPasteToItsRoomInTime)
{
    CEdit& edit = Item<CEdit>(301);
    // Room for 600000 characters, with a paste 100000 longer than that.
    constexpr int kRoom = 600000;
    edit.LimitText(kRoom);
    const std::string longer(kRoom + 100000, 'x');
    // The starting text "<>" takes 2 of the room, so 599998 characters of the paste fit between
    // the brackets. The result is 600000 characters long.
    const std::string expected = "<" + std::string(kRoom - 2, 'x') + ">";
    // The clipboard feeds three of the four routes. ReplaceSel is passed the string directly.
    ASSERT_TRUE(SetClipboardText(longer));
    // Four ways text arrives: Paste(), ReplaceSel, Ctrl+V and Shift+Insert. Each one must be cut
    // to the room left.
    const std::function<void()> pastes[] = {
        [&] { edit.Paste(); },
        [&] { edit.ReplaceSel(longer.c_str()); },
        [&] {
            edit.SetFocus();
            TestHooks::PostKey(edit, 'V', MK_CONTROL);
            TestHooks::DeliverPosted();
        },
        [&] {
            edit.SetFocus();
            TestHooks::PostKey(edit, VK_INSERT, MK_SHIFT);
            TestHooks::DeliverPosted();
        },
    };
    for (std::size_t i = 0; i < std::size(pastes); ++i) {
        // Each route starts from "<>" with the caret between the brackets, so the kept part lands
        // inside them.
        edit.SetWindowText("<>");
        edit.SetSel(1, 1);
        const auto start = std::chrono::steady_clock::now();
        pastes[i]();
        const auto took = std::chrono::steady_clock::now() - start;
        // Qt copies a text longer than the room once per character it keeps: over 20 s here.
        EXPECT_LT(took, std::chrono::seconds(10)) << i;
        std::string text;
        edit.GetWindowText(text);
        // The sizes are compared first, and equality is checked with EXPECT_TRUE. This way a
        // mismatch reports a length, not two strings of 600000 characters.
        EXPECT_EQ(text.size(), expected.size()) << i;
        EXPECT_TRUE(text == expected) << i;
    }
    // A cut never leaves half of a character pair behind.
    edit.LimitText(3);
    edit.SetWindowText("ab");
    edit.SetSel(2, 2);
    // After "ab", one unit of room is left under the limit of 3. The expected text shows that the
    // inserted character is dropped whole rather than cut.
    edit.ReplaceSel("\xF0\x9F\x8C\xB3");
    std::string text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "ab");
}

TEST_F(ControlsTest, ButtonClicksFollowTheirKind)
{
    // Control 303 cycles through three states when clicked. Control 304 is a plain check box whose
    // state the program sets.
    CButton& three = Item<CButton>(303);
    CButton& manual = Item<CButton>(304);
    three.SetCheck(BST_CHECKED);
    manual.SetCheck(BST_CHECKED);
    EXPECT_TRUE(m_dialog.Take().empty()); // setting a check notifies nobody
    std::vector<int> states;
    // Starting from checked, three clicks go to indeterminate, then unchecked, then back to
    // checked.
    for (int click = 0; click < 3; ++click) {
        TestHooks::Click(m_dialog, 303);
        states.push_back(three.GetCheck());
    }
    EXPECT_EQ(states, (std::vector<int>{BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}));
    TestHooks::Click(m_dialog, 304);
    EXPECT_EQ(manual.GetCheck(), BST_CHECKED); // a plain check box leaves its state to the program
    // Each click notifies, including the click on 304 that changed nothing.
    EXPECT_EQ(m_dialog.Take(), (Seen{Command(303, BN_CLICKED), Command(303, BN_CLICKED),
                                     Command(303, BN_CLICKED), Command(304, BN_CLICKED)}));
}

TEST_F(ControlsTest, AGroupBoxsFrameRunsThroughItsTitleLeavingTheLineBelowItFree)
{
    // A dialog template puts the box's first control one line below the box's top: the frame
    // must not cross it.
    CButton group;
    // A group box made at run time, with id 900, so its own pixels can be rendered alone.
    ASSERT_TRUE(group.Create("Options", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                             CRect(10, 150, 210, 230), &m_dialog, 900));
    // The height of "Ag" serves as the height of one text line in the box's font.
    const int line = int(CClientDC(&group).GetTextExtent("Ag").cy);
    const TestHooks::Image image = TestHooks::RenderWindow(group);
    // This column lies past the title's text, so the only thing it crosses near the top is the
    // frame.
    const int x = image.width - 8; // right of the title
    const COLORREF inside = image.Pixel(image.width / 2, image.height / 2);
    int frameTop = -1;
    // Scans down the column for the first pixel unlike the box's inside. That pixel is taken as
    // the frame's top.
    for (int y = 0; y < image.height && frameTop < 0; ++y)
        if (image.Pixel(x, y) != inside)
            frameTop = y;
    ASSERT_GE(frameTop, 0);
    // The frame must run through the title line at about its middle. The +1 allows for rounding an
    // odd line height.
    EXPECT_LE(frameTop, line / 2 + 1) << "line " << line;
    // Two pixels below the frame's top are skipped for the frame itself. From there, down to four
    // pixels past the first line, the column must show only the inside colour.
    for (int y = frameTop + 2; y < line + 4; ++y)
        EXPECT_EQ(image.Pixel(x, y), inside) << y;
}

TEST_F(ControlsTest, StaticNotifiesClicksOnlyWithNotifyStyle)
{
    TestHooks::Click(m_dialog, 311);
    TestHooks::Click(m_dialog, 312);
    // Both statics were clicked, but only 311 reports it.
    EXPECT_EQ(m_dialog.Take(), Seen{Command(311, STN_CLICKED)});
}

TEST_F(ControlsTest, ListBoxNotifiesTheUsersChoiceWhenAskedTo)
{
    CListBox& notifying = Item<CListBox>(305);
    CListBox& quiet = Item<CListBox>(306);
    for (CListBox* list : {&notifying, &quiet})
        for (const char* text : {"one", "two", "three"})
            list->AddString(text);
    // Selecting in code is silent, so Take() still finds nothing.
    notifying.SetCurSel(1);
    EXPECT_EQ(notifying.GetCurSel(), 1);
    EXPECT_TRUE(m_dialog.Take().empty());
    TestHooks::SelectItem(m_dialog, 305, 2);
    TestHooks::SelectItem(m_dialog, 306, 0);
    // Both user selections take effect, but only list 305 notifies the parent.
    EXPECT_EQ(m_dialog.Take(), Seen{Command(305, LBN_SELCHANGE)});
    EXPECT_EQ(notifying.GetCurSel(), 2);
    EXPECT_EQ(quiet.GetCurSel(), 0);
    // Selecting -1 clears the selection, and GetCurSel then reports LB_ERR.
    notifying.SetCurSel(-1);
    EXPECT_EQ(notifying.GetCurSel(), LB_ERR);
}

TEST_F(ControlsTest, ComboBoxNotifiesChoicesAndTypingOnly)
{
    CComboBox& combo = Item<CComboBox>(313);
    for (const char* text : {"Alpha", "beta", "Gamma"})
        combo.AddString(text);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR); // adding items selects none
    // Neither a selection nor a text set in code reaches the parent.
    combo.SetCurSel(1);
    combo.SetWindowText("edited in code");
    EXPECT_TRUE(m_dialog.Take().empty());
    TestHooks::SelectItem(m_dialog, 313, 2);
    TestHooks::SetText(m_dialog, 313, "typed");
    // The user's choice and the user's typing each notify, in the order they happened.
    EXPECT_EQ(m_dialog.Take(), (Seen{Command(313, CBN_SELCHANGE), Command(313, CBN_EDITCHANGE)}));
    std::string text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "typed");
}

TEST_F(ControlsTest, ListSearchesIgnoreCaseAndWrapRound)
{
    CComboBox& combo = Item<CComboBox>(313);
    // This list is kept in the order added: Apple 0, banana 1, apricot 2, Banana 3.
    for (const char* text : {"Apple", "banana", "apricot", "Banana"})
        combo.AddString(text);
    struct Case {
        int start;
        const char* text;
        bool exact;
        int found;
    };
    // A search starts after the index given, with -1 meaning from the top. From 0, "ap" finds
    // apricot at 2. From 2, it wraps round to Apple at 0. An exact search matches whole items
    // regardless of case, so "ban" finds nothing.
    const Case cases[] = {
        {-1, "ap", false, 0},          {0, "ap", false, 2},    {2, "ap", false, 0}, // wraps round
        {-1, "BANANA", true, 1},       {1, "banana", true, 3}, {-1, "ban", true, CB_ERR},
        {-1, "cherry", false, CB_ERR},
    };
    for (const Case& c : cases) {
        const int found =
            c.exact ? combo.FindStringExact(c.start, c.text) : combo.FindString(c.start, c.text);
        EXPECT_EQ(found, c.found) << c.start << " " << c.text;
    }
}

TEST_F(ControlsTest, SortedListsInsertWithoutRegardToCase)
{
    // Template 200 holds a sorted combo box, 206, and the radio groups used by the next test.
    CDialog sorted(200);
    ASSERT_TRUE(sorted.Create(200));
    auto& places = *static_cast<CComboBox*>(sorted.GetDlgItem(206));
    for (const char* text : {"york", "Bath", "ayr", "Ayr", "bath"})
        places.AddString(text);
    std::vector<std::string> order;
    for (int i = 0; i < places.GetCount(); ++i) {
        std::string text;
        places.GetLBText(i, text);
        order.push_back(text);
    }
    // The order ignores case. Items equal but for case keep the order they were added: ayr before
    // Ayr, and Bath before bath.
    EXPECT_EQ(order, (std::vector<std::string>{"ayr", "Ayr", "Bath", "bath", "york"}));
    EXPECT_EQ(places.InsertString(0, "zzz"), 0); // InsertString keeps the place it is given
    // Item data round-trips at full pointer width.
    places.SetItemData(0, DWORD_PTR(0xFEEDFACECAFEULL));
    EXPECT_EQ(places.GetItemData(0), DWORD_PTR(0xFEEDFACECAFEULL));
}

TEST_F(ControlsTest, RadioButtonsClearOnlyTheirOwnGroup)
{
    CDialog dialog(200);
    ASSERT_TRUE(dialog.Create(200));
    dialog.ShowWindow(SW_SHOW);
    // Starts the second group with 221 checked, to prove that clicks in the first group leave it
    // alone.
    dialog.CheckRadioButton(221, 222, 221);
    // A click on 211 checks it, so the click on 213 below has something in the group to clear.
    TestHooks::Click(dialog, 211);
    TestHooks::Click(dialog, 213); // across a static without WS_GROUP: still the same group
    EXPECT_EQ(dialog.IsDlgButtonChecked(211), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(213), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(221), BST_CHECKED); // the next group is untouched
    TestHooks::Click(dialog, 213);
    EXPECT_EQ(dialog.IsDlgButtonChecked(213), BST_CHECKED); // clicking a checked radio keeps it
    // Clicking 222 moves the check within its own group and does not touch 213.
    TestHooks::Click(dialog, 222);
    EXPECT_EQ(dialog.IsDlgButtonChecked(221), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(213), BST_CHECKED);
}

TEST_F(ControlsTest, ListControlAsksBeforeTheUsersSelectionChanges)
{
    CListCtrl& list = Item<CListCtrl>(307);
    // InsertColumn returns the index of the new column.
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Born", LVCFMT_RIGHT, 40), 1);
    for (const char* name : {"Ann", "Bob", "Cy"})
        list.SetItemText(list.InsertItem(list.GetItemCount(), name), 1, "1900");
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(m_dialog.Take().empty());
    TestHooks::SelectItem(m_dialog, 307, 2);
    // Two items change state when the selection moves from 0 to 2. Both changes are asked about
    // before either is reported as done.
    EXPECT_EQ(m_dialog.Take(), (Seen{Notify(307, LVN_ITEMCHANGING), Notify(307, LVN_ITEMCHANGING),
                                     Notify(307, LVN_ITEMCHANGED), Notify(307, LVN_ITEMCHANGED)}));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    // A nonzero answer to LVN_ITEMCHANGING refuses the change.
    m_dialog.m_notifyAnswer = 1; // the parent refuses
    TestHooks::SelectItem(m_dialog, 307, 1);
    // After the first refusal, nothing more is asked or reported, and the selection stays where it
    // was.
    EXPECT_EQ(m_dialog.Take(), Seen{Notify(307, LVN_ITEMCHANGING)});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetItemText(1, 0), "Bob");
    EXPECT_EQ(list.GetItemText(2, 1), "1900");
}

TEST_F(ControlsTest, TabControlLetsTheParentKeepTheCurrentTab)
{
    CTabCtrl& tabs = Item<CTabCtrl>(308);
    for (const char* text : {"General", "Files", "Other"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    tabs.SetCurSel(1);
    EXPECT_TRUE(m_dialog.Take().empty());
    // A nonzero answer to TCN_SELCHANGING keeps the current tab.
    m_dialog.m_notifyAnswer = 1;
    TestHooks::SelectItem(m_dialog, 308, 2);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(m_dialog.Take(), Seen{Notify(308, TCN_SELCHANGING)});
    // With the refusal withdrawn, the change is asked about and then reported.
    m_dialog.m_notifyAnswer = 0;
    TestHooks::SelectItem(m_dialog, 308, 0);
    EXPECT_EQ(m_dialog.Take(), (Seen{Notify(308, TCN_SELCHANGING), Notify(308, TCN_SELCHANGE)}));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    CRect area(0, 0, 200, 100);
    // FALSE shrinks a window rectangle to the display area, and TRUE grows it back. The round trip
    // must be exact, and the shrunk top must leave room for the tab row.
    tabs.AdjustRect(FALSE, &area);
    CRect back = area;
    tabs.AdjustRect(TRUE, &back);
    EXPECT_EQ(back, CRect(0, 0, 200, 100));
    EXPECT_GT(area.top, 10);
}

TEST_F(ControlsTest, TabControlPaintsItsDisplayAreaInTheDialogsColourUnderEveryTab)
{
    CTabCtrl& tabs = Item<CTabCtrl>(308);
    for (const char* text : {"One", "Two"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    CRect window, area, chosen, other;
    tabs.GetWindowRect(&window);
    m_dialog.ScreenToClient(&window);
    // The display area, worked out in the tab control's own coordinates and then moved by the
    // control's place in the dialog. This lines it up with pixels of the dialog's rendering.
    tabs.GetClientRect(&area);
    tabs.AdjustRect(FALSE, &area);
    area.OffsetRect(window.left, window.top);
    for (const int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        tabs.SetCurSel(selected);
        tabs.GetItemRect(selected, &chosen);
        tabs.GetItemRect(1 - selected, &other);
        const TestHooks::Image image = TestHooks::RenderWindow(m_dialog);
        // A pixel near the dialog's bottom-left corner, away from every control, gives the
        // dialog's own background colour.
        const COLORREF face = image.Pixel(2, image.height - 3); // the dialog's own background
        // One pixel is skipped at the top and bottom of the area for its border. The columns under
        // both tabs' centres are checked for each choice of tab.
        for (int y = area.top + 1; y < area.bottom - 1; ++y) {
            EXPECT_EQ(image.Pixel(window.left + chosen.CenterPoint().x, y), face) << y;
            EXPECT_EQ(image.Pixel(window.left + other.CenterPoint().x, y), face) << y;
        }
    }
}

TEST_F(ControlsTest, TabsThatDoNotFitScrollWithSmallArrowsAtTheRightEndOfTheirRow)
{
    CWnd host;
    ASSERT_TRUE(
        host.Create(nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 120), &host, 70));
    // Eight tabs are too many to fit in a single row at either size.
    for (const char* text : {"Individuals", "Families", "Notes", "Sources", "Repositories",
                             "Submitters", "Submissions", "Multimedia"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    // Wider than high, then narrower than high.
    for (const CSize size : {CSize(260, 120), CSize(180, 240)}) {
        SCOPED_TRACE(size.cx);
        tabs.MoveWindow(0, 0, size.cx, size.cy);
        CRect row;
        // The first tab's rectangle gives the bottom of the tab row and its height, which is taken
        // as the size of each arrow.
        tabs.GetItemRect(0, &row);
        const TestHooks::Image image = TestHooks::RenderWindow(host);
        // Eight pixels below the row and in from the left edge lies the display area.
        const COLORREF face = image.Pixel(8, row.bottom + 8); // the display area
        // Two square arrows at the right end of the row. For example, with a 20-pixel row in a
        // 260-pixel control, the arrows start at 220.
        const int arrowsLeft = size.cx - 2 * row.Height();
        int dark = 0;
        for (int y = 0; y < row.bottom; ++y)
            for (int x = arrowsLeft; x < size.cx; ++x)
                dark += GetRValue(image.Pixel(x, y)) < 0x60 && GetGValue(image.Pixel(x, y)) < 0x60;
        EXPECT_GT(dark, 4) << "no arrows in the row of tabs";
        // Below the row, the arrows' columns must show only the display area. Neither the arrows
        // nor a second row of tabs may reach there.
        for (int y = row.bottom + 4; y < size.cy - 4; ++y)
            for (int x = arrowsLeft; x < size.cx - 4; ++x)
                ASSERT_EQ(image.Pixel(x, y), face) << x << "," << y << ": below the row";

        // The last tab comes into view when chosen.
        tabs.SetCurSel(7);
        CRect last;
        tabs.GetItemRect(7, &last);
        EXPECT_GE(last.left, 0);
        EXPECT_LE(last.right, size.cx - row.Height()) << "under the arrows";
        // Going back to the first tab gives the next size the same starting scroll.
        tabs.SetCurSel(0);
    }
    host.DestroyWindow();
}

TEST_F(ControlsTest, SpinnerStepsItsBuddyAndReportsAsScrolling)
{
    auto& spin = Item<CSpinButtonCtrl>(310);
    // The spinner takes as its buddy the edit created just before it in the template.
    EXPECT_EQ(spin.GetBuddy(), m_dialog.GetDlgItem(309)); // the control made just before it
    CRect buddy, arrows;
    m_dialog.GetDlgItem(309)->GetWindowRect(&buddy);
    spin.GetWindowRect(&arrows);
    EXPECT_EQ(arrows.right, buddy.right + arrows.Width()); // moved onto the buddy's right edge
    // Setting the position writes it into the buddy as text.
    spin.SetRange32(0, 3);
    spin.SetPos32(2);
    std::string shown;
    m_dialog.GetDlgItemText(309, shown);
    EXPECT_EQ(shown, "2");
    // Drains the buddy's EN_CHANGE from SetPos32, so the list below holds only the clicks'
    // effects.
    m_dialog.Take();
    CRect client;
    spin.GetClientRect(&client);
    // Points near the top and bottom edges hit the up and down halves of the arrows.
    const CPoint up(client.Width() / 2, 1), down(client.Width() / 2, client.Height() - 2);
    for (const CPoint& point : {up, up, down}) {
        TestHooks::PostMouse(spin, TestHooks::MouseEvent::LeftDown, point, MK_LBUTTON);
        TestHooks::PostMouse(spin, TestHooks::MouseEvent::LeftUp, point, 0);
    }
    TestHooks::DeliverPosted();
    EXPECT_EQ(spin.GetPos32(), 2); // 3, then held at the top, then 2
    const std::string asked = Notify(310, UDN_DELTAPOS), shownInBuddy = Command(309, EN_CHANGE);
    // Every click asks with UDN_DELTAPOS. The second up click is blocked at the range's top of 3,
    // so it neither changes the buddy nor scrolls.
    EXPECT_EQ(m_dialog.Take(), (Seen{asked, shownInBuddy, "vscroll 4 3", "vscroll 8 0", asked,
                                     asked, shownInBuddy, "vscroll 4 2", "vscroll 8 0"}));
    // The position is read back from the buddy's text, not from a stored value.
    m_dialog.SetDlgItemText(309, "1");
    EXPECT_EQ(spin.GetPos32(), 1); // read back from the buddy
    m_dialog.SetDlgItemText(309, "x");
    BOOL error = FALSE;
    // A buddy text that is not a number leaves the last good position, 1, and sets the error flag.
    EXPECT_EQ(spin.GetPos32(&error), 1);
    EXPECT_TRUE(error);
}

} // namespace
