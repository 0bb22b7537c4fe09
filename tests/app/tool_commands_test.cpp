// tests/app/tool_commands_test.cpp: Tests that the menu commands of the tools reach their dialogs
// through the application's command map, that Print Setup answers when there is no printer, and
// that a window that cannot print refuses Print and Print Preview.
#include "tests/app/app_fixture.h"

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/property_sheet.h"
#include "shell/app_ids.h"
#include "shell/av_view.h"

namespace app_test {
namespace {

// One tool command: name titles the generated test, command is run through the command map, and
// templateId is the dialog template whose next opening the test hooks.
struct DialogCommand {
    const char* name;
    UINT command;
    UINT templateId;
};

class ToolCommandsTest : public AppTest, public testing::WithParamInterface<DialogCommand> {};

TEST_P(ToolCommandsTest, OpensItsDialog)
{
    ASSERT_TRUE(Start());
    bool shown = false;
    // The hook runs when that template's dialog opens and cancels it at once, so the modal loop
    // ends and Run can return; shown proves the command reached the dialog.
    TestHooks::OnNextDialog(GetParam().templateId, [&](CDialog& dialog) {
        shown = true;
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(Run(GetParam().command));
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Commands, ToolCommandsTest,
                         testing::Values(DialogCommand{"About", ID_APP_ABOUT, 100},
                                         DialogCommand{"RecordIds", ID_RECORD_IDS, 320},
                                         DialogCommand{"Reorder", ID_REORDER, 367}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, PreferencesOpenTheSheet)
{
    ASSERT_TRUE(Start());
    bool shown = false;
    // Cancelling from inside the hook closes the modal sheet, so Run can return.
    TestHooks::OnNextSheet([&](CPropertySheet& sheet) {
        shown = true;
        TestHooks::PressSheetButton(sheet, TestHooks::SheetButton::Cancel);
    });
    EXPECT_TRUE(Run(ID_PREFERENCES));
    EXPECT_TRUE(shown);
}

TEST_F(AppTest, PrintSetupWithoutAPrinterSaysSo)
{
    ASSERT_TRUE(Start());
    // The no-printer state is switched off again before the check so it does not carry into later
    // tests; the queued OK answers the message box.
    TestHooks::SetNoPrinter(true);
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Run(ID_FILE_PRINT_SETUP)) << "the records window's Print Setup answers";
    TestHooks::SetNoPrinter(false);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No printer detected"});
}

TEST_F(AppTest, AWindowThatCannotPrintRefusesPrintAndPreview)
{
    ASSERT_TRUE(Start());
    CAvView* view = nullptr;
    ASSERT_NE(m_app->FindRecordsView(&view), nullptr);
    // A page rendered from the records view has no pixels, so that window draws no print output.
    EXPECT_TRUE(TestHooks::RenderPreviewPage(*view, 1).pixels.empty());
    EXPECT_TRUE(Run(ID_FILE_PRINT)) << "refused before the print dialog, which has no answer";
    EXPECT_TRUE(Run(ID_FILE_PRINT_PREVIEW));
    // Both commands count as handled yet show no message while a printer exists.
    EXPECT_TRUE(MessageTexts().empty());

    TestHooks::SetNoPrinter(true);
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Run(ID_FILE_PRINT_PREVIEW));
    TestHooks::SetNoPrinter(false);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"No printer detected.  Cannot display a print preview."});
}

} // namespace
} // namespace app_test
