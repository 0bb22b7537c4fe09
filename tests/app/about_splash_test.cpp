// tests/app/about_splash_test.cpp: the start-up picture (shown centred, closed by time, a key
// or a click, which it swallows) and the About box with its link.
#include "app/about_dlg.h"
#include "shell/splash_wnd.h"
#include "tests/app/shell_dialogs_fixture.h"

#include "platform/ui/windows/sys_metrics.h"

namespace {

using app_test::ShellDialogTest;

// Each test here can leave the picture up and switched on, so TearDown first hides any picture
// still shown and delivers the posted messages so its close takes effect. It then switches the
// picture off, so the next test starts with it disabled, as the opening check of the first test
// needs.
class SplashTest : public ShellDialogTest {
protected:
    void TearDown() override
    {
        if (CSplashWnd* splash = CSplashWnd::GetSplashScreen())
            splash->HideSplashScreen();
        TestHooks::DeliverPosted();
        CSplashWnd::EnableSplashScreen(FALSE);
        ShellDialogTest::TearDown();
    }
};

TEST_F(SplashTest, OnePictureShowsCentredOnTheScreenWhenEnabled)
{
    // Until EnableSplashScreen(TRUE) is called, a request to show the picture creates nothing.
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::GetSplashScreen(), nullptr);
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* splash = CSplashWnd::GetSplashScreen();
    ASSERT_NE(splash, nullptr);
    // A second show while the picture is already up keeps the same window and does not open
    // another one.
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::GetSplashScreen(), splash);
    CRect rect;
    splash->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(400, 250));
    // Centring is integer halving of the spare room: on a 1920 x 1080 screen the left edge is
    // (1920 - 400) / 2 = 760 and the top is (1080 - 250) / 2 = 415.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 400) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 250) / 2);
    const TestHooks::Image image = TestHooks::RenderWindow(*splash);
    image.SavePng("splash_window.png");
    // The picture, not a blank window: its dark frame and its green background.
    EXPECT_EQ(image.Pixel(0, 0), RGB(8, 30, 22));
    // Two points in the same column, near the top and near the bottom, must differ, so a window
    // filled with one flat colour would fail.
    EXPECT_NE(image.Pixel(5, 5), image.Pixel(5, 245));
}

TEST_F(SplashTest, ClosesAfterFiveSeconds)
{
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen(nullptr);
    // The boundary is exact. At 4999 ms the picture is still up, and one more millisecond reaches
    // 5000 and closes it. Posted messages are delivered after each step so any close the timer
    // started can take effect.
    TestHooks::AdvanceClock(4999);
    TestHooks::DeliverPosted();
    EXPECT_NE(CSplashWnd::GetSplashScreen(), nullptr);
    TestHooks::AdvanceClock(1);
    TestHooks::DeliverPosted();
    EXPECT_EQ(CSplashWnd::GetSplashScreen(), nullptr);
}

TEST_F(SplashTest, AQuestionTakesThePlaceOfThePicture)
{
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::GetSplashScreen(), nullptr);
    // The queued IDNO answers the question. Showing the message box takes the picture down, and
    // delivering posted messages then completes that close.
    TestHooks::AnswerMessageBox(IDNO);
    EXPECT_EQ(MessageBox("Would you like to see the exception report?", MB_YESNO), IDNO);
    TestHooks::DeliverPosted();
    EXPECT_EQ(CSplashWnd::GetSplashScreen(), nullptr);
    // Clears the recorded message-box text so it is not counted by TearDown or by later checks.
    TestHooks::TakeMessages();
    // A modal dialog does the same.
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::GetSplashScreen(), nullptr);
    CAboutDlg about;
    // The check runs while the modal About box is open: by then the picture must be gone, or its
    // object must have lost its window. Clicking OK ends DoModal with IDOK.
    TestHooks::OnNextDialog(100, [](CDialog& dlg) {
        const CSplashWnd* splash = CSplashWnd::GetSplashScreen();
        EXPECT_TRUE(!splash || !splash->GetSafeHwnd()) << "the picture is still up";
        TestHooks::Click(dlg, IDOK);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
}

// One window message, and whether it should both close the picture and be swallowed.
struct PressCase {
    const char* name;
    UINT message;
    bool closes;
};

class SplashPresses : public SplashTest, public testing::WithParamInterface<PressCase> {};

TEST_P(SplashPresses, KeyOrButtonDownClosesItAndIsSwallowed)
{
    CSplashWnd::EnableSplashScreen(TRUE);
    CSplashWnd::ShowSplashScreen(nullptr);
    MSG msg;
    msg.message = GetParam().message;
    // PreTranslateAppMessage returns TRUE exactly for the messages that close the picture, so the
    // application does not handle that key or click as well.
    EXPECT_EQ(CSplashWnd::PreTranslateAppMessage(&msg), GetParam().closes ? TRUE : FALSE);
    TestHooks::DeliverPosted();
    EXPECT_EQ(CSplashWnd::GetSplashScreen() == nullptr, GetParam().closes);
    // With no splash left, nothing more is swallowed.
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&msg));
}

// Key-down, left-button-down and the title-bar click close the picture. Key-up and mouse moves
// leave it up and pass through.
INSTANTIATE_TEST_SUITE_P(Cases, SplashPresses,
                         testing::Values(PressCase{"KeyDown", WM_KEYDOWN, true},
                                         PressCase{"LeftButton", WM_LBUTTONDOWN, true},
                                         PressCase{"TitleBarClick", 0x00A1, true},
                                         PressCase{"KeyUp", WM_KEYUP, false},
                                         PressCase{"MouseMove", WM_MOUSEMOVE, false}),
                         [](const testing::TestParamInfo<PressCase>& info) {
                             // The case name becomes the suffix of the generated test name.
                             return info.param.name;
                         });

using AboutDlgTest = ShellDialogTest;

// The dialog must show its version text, and its link must be a CStaticLink that opens one web
// address through the shell when clicked.
TEST_F(AboutDlgTest, ShowsTheVersionAndOpensItsWebAddress)
{
    CAboutDlg about;
    TestHooks::OnNextDialog(100, [](CDialog& dlg) {
        EXPECT_EQ(ShellDialogTest::Text(dlg, 1869), "Ardenvel Riru Version 2.1");
        CWnd* link = dlg.GetDlgItem(1529);
        ASSERT_NE(dynamic_cast<CStaticLink*>(link), nullptr);
        // A left-button press at (3, 3), inside the link. It is delivered before OK is clicked, so
        // the link handles it while the dialog is still open.
        TestHooks::PostMouse(*link, TestHooks::MouseEvent::LeftDown, CPoint(3, 3), MK_LBUTTON);
        TestHooks::DeliverPosted();
        TestHooks::RenderWindow(dlg).SavePng("about_box.png");
        TestHooks::Click(dlg, IDOK);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    // Exactly one shell-open request is recorded for the single click.
    EXPECT_EQ(TestHooks::TakeShellOpens(),
              std::vector<std::string>{"https://www.ardenvel.example/"});
    // Once opened, the link is drawn in its visited colour.
    EXPECT_EQ(about.GetLink().GetLinkColour(), CStaticLink::kVisitedColour);
}

} // namespace
