// tests/app/broadcast_test.cpp: change notices reach every view but the sender's, in the
// window's pane, mark the document modified when asked, and drop deleted records from the named
// lists before those records are freed.
#include "tests/app/app_fixture.h"

#include "shell/app_ids.h"
#include "shell/sub_view.h"

#include "database/nodes/change_hint.h"
#include "database/nodes/change_tracking.h"
#include "database/nodes/data_node.h"
#include "database/records/record_node.h"
#include "platform/ui/frames/doc_template.h"
#include "queries/named_list.h"

#include <gmock/gmock.h>

#include <utility>

namespace app_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A pane that records the hints it is told of.
class RecordingPane : public CSubView {
public:
    const CRuntimeClass* GetRuntimeClass() const override
    {
        return RuntimeClassOf<RecordingPane>();
    }
    int GetSubViewType() const override { return kSubViewReport; }
    // Only the hint is kept; sender and object are ignored, so a test checks which hints arrived
    // and in what order, not who sent them.
    void OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*object*/) override
    {
        hints.push_back(hint);
    }

    // Hints in arrival order; NewRecordingWindow empties it after creation so the window's own
    // start-up notices do not count.
    std::vector<LPARAM> hints;
};

// Each test starts with the family file open: two individuals and one family, as the counts below
// show.
class BroadcastTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fatal failure here ends the test before its body, so no test runs against a file that
        // did not load.
        ASSERT_TRUE(Start({WriteGedcom("family.ged", kFamilyFile)}));
    }

    /// A further window whose pane records its notices.
    std::pair<CAvView*, RecordingPane*> NewRecordingWindow()
    {
        // The document's own template is used, so the new frame shows the open document rather
        // than a new one.
        CDocTemplate* docTemplate = Doc()->GetDocTemplate();
        CFrameWnd* frame = nullptr;
        {
            // The request is scoped to this block, so only this frame's creation and first update
            // ask for a RecordingPane.
            const CAvApp::CSubViewRequestScope request(*m_app, RuntimeClassOf<RecordingPane>());
            frame = docTemplate->CreateNewFrame(Doc(), nullptr);
            docTemplate->InitialUpdateFrame(frame, Doc());
        }
        auto* view = dynamic_cast<CAvView*>(frame->GetActiveView());
        auto* pane = dynamic_cast<RecordingPane*>(view->GetSubView());
        // Drops what the initial update delivered, so tests see only hints sent after the window
        // exists.
        pane->hints.clear();
        return {view, pane};
    }
};

TEST_F(BroadcastTest, AnEditReachesTheRecordsWindowAndMarksTheFileModified)
{
    // Adds an individual; NotifyChanges then broadcasts the change, which is what the row count
    // and modified flag below rely on.
    GetRecordTypeRoot(kIndividuals)->CreateChild(nullptr);
    NotifyChanges();

    EXPECT_EQ(ShownRows(kIndividuals), 3);
    EXPECT_TRUE(Doc()->IsModified());
    // The status bar panes are refreshed during idle processing, so idle runs before they are
    // read.
    TestHooks::RunIdle();
    EXPECT_EQ(Frame()->GetStatusBar(59393)->GetPaneText(1), "Individuals: 3");
    EXPECT_EQ(Frame()->GetStatusBar(59393)->GetPaneText(2), "Families: 1");
}

TEST_F(BroadcastTest, TheSenderIsNotToldAgainButEveryOtherViewIs)
{
    // Two extra windows: the first acts as the sender, the second as a bystander that must still
    // be told.
    auto [firstView, firstPane] = NewRecordingWindow();
    auto [secondView, secondPane] = NewRecordingWindow();

    // With FALSE as the last argument the broadcast leaves the modified flag alone, which the
    // final check depends on.
    m_app->BroadcastUpdate(firstView, kHintDisplayOptionsApplied, nullptr, FALSE);

    EXPECT_THAT(firstPane->hints, IsEmpty());
    EXPECT_THAT(secondPane->hints, ElementsAre(kHintDisplayOptionsApplied));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(BroadcastTest, OpeningAFileToldEveryWindowOfTheClearAndTheLoad)
{
    RecordingPane* pane = NewRecordingWindow().second;

    // Opening replaces the data set, so the pane must see the clearing, cleared and loaded hints
    // in that order.
    m_app->OpenDocumentFile(WriteGedcom("single.ged", kSingleFile).c_str());

    EXPECT_THAT(pane->hints,
                ElementsAre(kHintDataSetClearing, kHintDataSetCleared, kHintFileLoaded));
    EXPECT_EQ(ShownRows(kIndividuals), 1);
}

TEST_F(BroadcastTest, ADeletedRecordLeavesTheNamedListsBeforeItIsFreed)
{
    auto* john = dynamic_cast<CRecordNode*>(GetRecordTypeRoot(kIndividuals)->GetFirstChild());
    CNamedList* list = GetNamedList("Cousins", false);
    AddToNamedList(list, john, false, true);
    ASSERT_EQ(list->Entries().size(), 1u);

    // No NotifyChanges follows: deletion by itself must already have taken the record out of the
    // named list.
    CDataNode::DeleteNode(john);

    EXPECT_THAT(list->Entries(), IsEmpty());
    EXPECT_EQ(ShownRows(kIndividuals), 1);
}

} // namespace
} // namespace app_test
