// tests/records/properties/media_page_test.cpp: tests of the Objects page in a real properties
// box: preferences, ages, captions in frame notes, deleting a numbered link, opening a linked
// file (one that does not open, one named beside the open file, an address), and opening the
// multimedia window.
#include "records/properties/media_window_opener.h"
#include "records/properties/rec_page_media.h"

#include "database/dictionary/field_ids.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/media_item.h"
#include "database/multimedia/obj_rec.h"
#include "platform/ui/dialogs/tab_ctrl.h"
#include "tests/records/properties/properties_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace properties_test;

namespace {

// Fixture helpers that build multimedia records, show a record in the box with its Objects page
// active, and read that page's list row by row.
class MediaPageTest : public PropertiesTest {
protected:
    /// A multimedia record of a format, dated when a date is given.
    CRecordNode* Object(std::string_view title, std::string_view date = {})
    {
        CRecordNode* object = NewRecord(record_test::kObje);
        SetField(object, "FORM", "jpeg");
        SetField(object, "TITL", title);
        // An undated object gets no _DATE field at all, so its row sorts after the dated ones and
        // its age column stays empty.
        if (!date.empty())
            SetField(object, "_DATE", date);
        return object;
    }
    CRecPageMedia* ShowObjects(CRecordNode* record)
    {
        // Pending change notices are passed to the box before it is given the record, so its pages
        // are built from the data the test has just set up.
        NotifyChanges();
        Box().SetRecord(record, nullptr);
        // Large mode is needed for the list: in small mode the page is titled "Picture" and its
        // list is hidden, as the first test checks.
        Box().SetLargeMode(true);
        // The first page that is a CRecPageMedia is made active and returned; ADD_FAILURE does not
        // stop the test, so each caller checks the result for null.
        for (int i = 0; i < Box().GetPageCount(); ++i) {
            if (auto* page = dynamic_cast<CRecPageMedia*>(Page(i))) {
                Box().SetActivePage(i);
                return page;
            }
        }
        ADD_FAILURE() << "no Objects page";
        return nullptr;
    }
    static std::vector<std::string> Column(CRecPageMedia& page, int column)
    {
        std::vector<std::string> texts;
        // Rows are read in display order through m_nextSibling, one tab field per top-level row,
        // so the vector shows the list's sort order.
        for (CTreeBoxNode* row = page.GetList().GetBox().GetFirstItem(); row;
             row = row->m_nextSibling)
            texts.push_back(page.GetList().GetTabField(row, column));
        return texts;
    }
    static CTreeBoxNode* RowOf(CRecPageMedia& page, const CDataNode* node)
    {
        // Each row carries its data node's address as its item data; the result is null when no
        // row shows that node.
        return page.GetList().GetBox().FindItemByData(std::uintptr_t(node));
    }
};

// Al is born 1 JAN 1900. School (1910) is linked first and Cradle (1899) second, so the links hold
// preferences 1 and 2. The embedded object has no date.
TEST_F(MediaPageTest, PreferencesCountLinksFirstAndAgesMarkObjectsBeforeTheBirth)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CDataNode* birth = al->CreateChildByTag("BIRT");
    SetField(birth, "DATE", "1 JAN 1900");
    CDataNode* first = Link(al, "OBJE", Object("School", "1910"));
    CDataNode* second = Link(al, "OBJE", Object("Cradle", "1899"));
    CDataNode* embedded = al->CreateChildById(FIELD_OBJE_EMBEDDED);
    ASSERT_NE(embedded, nullptr);
    SetField(embedded, "FORM", "png");
    CRecPageMedia* page = ShowObjects(al);
    ASSERT_NE(page, nullptr);
    // The rows sort by date: Cradle (1899, preference 2), then School (1910, preference 1), then
    // the undated embedded object, which gets number 3 after the links.
    EXPECT_EQ(Column(*page, 2), (std::vector<std::string>{"2", "1", "3"})) << "sorted by date";
    // Ages are the object's year minus the birth year: 1899 - 1900 gives "-1", marked "(!)" as
    // before the birth; 1910 - 1900 gives "10"; an undated object shows nothing.
    EXPECT_EQ(Column(*page, 4), (std::vector<std::string>{"-1 (!)", "10", ""}));

    // higher and lower are the expected states of the move-up (2) and move-down (3) buttons for
    // the selected row.
    struct Case {
        const CDataNode* node;
        bool higher;
        bool lower;
    };
    // Preference 1 can only move down and the last link can only move up. The embedded object is
    // not among the ordered links, so both buttons stay grey for it.
    for (const Case& c :
         {Case{first, false, true}, Case{second, true, false}, Case{embedded, false, false}}) {
        page->SelectRow(RowOf(*page, c.node));
        EXPECT_EQ(bool(page->GetButton(2).IsWindowEnabled()), c.higher);
        EXPECT_EQ(bool(page->GetButton(3).IsWindowEnabled()), c.lower);
    }
    // Button 0 opens the multimedia window, and stays grey until an opener is installed, as the
    // test further down shows.
    EXPECT_FALSE(page->GetButton(0).IsWindowEnabled()) << "no multimedia window yet";
    // A link shows its record's picture, an embedded object its holder's field picture.
    EXPECT_NE(RowOf(*page, first)->m_image, nullptr);
    EXPECT_NE(RowOf(*page, embedded)->m_image, nullptr);
    EXPECT_NE(RowOf(*page, first)->m_image, RowOf(*page, embedded)->m_image);

    // Switching the mode renames the tab and hides the list; switching back restores the "Objects"
    // title.
    Box().SetLargeMode(false);
    EXPECT_EQ(Box().GetTabControl()->GetItemText(Box().GetPageIndex(page)), "Picture");
    EXPECT_FALSE(Visible(&page->GetList()));
    Box().SetLargeMode(true);
    EXPECT_EQ(Box().GetTabControl()->GetItemText(Box().GetPageIndex(page)), "Objects");
}

TEST_F(MediaPageTest, AnObjectWhoseFormatStandsUnderItsFileShowsIt)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    Link(al, "OBJE", Object("School"));
    // withChildren = false leaves the field empty. The nested SetField puts FORM under FILE, not
    // directly under the object field.
    CDataNode* embedded = al->CreateChildById(FIELD_OBJE_EMBEDDED, {.withChildren = false});
    ASSERT_NE(embedded, nullptr);
    SetField(SetField(embedded, "FILE", "photo.png"), "FORM", "png");
    CRecPageMedia* page = ShowObjects(al);
    ASSERT_NE(page, nullptr);
    // The format column finds "png" even though it sits under FILE; the linked record's row comes
    // first.
    EXPECT_EQ(Column(*page, 1), (std::vector<std::string>{"jpeg", "png"}));
}

TEST_F(MediaPageTest, ACaptionForALinkWithoutFrameNoteIsKeptInTheNoteItMakes)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CRecordNode* object = Object("Wedding");
    CDataNode* link = Link(al, "OBJE", object);
    CRecPageMedia* page = ShowObjects(al);
    ASSERT_NE(page, nullptr);
    // The link has no frame note yet. Typing the caption and then moving the focus away commits
    // it.
    page->SelectRow(RowOf(*page, link));
    Type(page->GetCaptionEditor(), "At the church door");
    Leave();
    // Committing numbers the link (_NUM 1) and creates frame note 1 on the record that holds the
    // caption.
    const CDataNode* number = Child(link, "_NUM");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(ValueOf(number), "1");
    auto* item = dynamic_cast<CObjRec*>(object);
    ASSERT_NE(item, nullptr);
    const CDataNode* note = item->FindFrameNote(1);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(ValueOf(note).find("At the church door"), std::string::npos) << ValueOf(note);
    EXPECT_NE(Written(*object).find("1 NOTE At the church door"), std::string::npos)
        << Written(*object);

    // The answer is queued before the delete because deleting asks for confirmation first.
    TestHooks::AnswerMessageBox(IDOK);
    page->OnDeleteObject();
    EXPECT_EQ(al->FindChild(nullptr, FIELD_OBJE), nullptr);
    EXPECT_EQ(item->FindFrameNote(1), nullptr) << "the frame note goes with its link";
    EXPECT_FALSE(object->IsPendingDeletion()) << "the record itself stays";
}

TEST_F(MediaPageTest, PerformingAnActionOnAFileThatDoesNotOpenSaysWhy)
{
    const std::string folder = test_support::NewFolder("media_action");
    const std::string letter = folder + "/letter.pdf";
    test_support::WriteFile(letter, "%PDF-1.4");
    struct Case {
        std::string file;
        // Numbers other than 2 are given only by the message they produce in the table below.
        int shellResult;     // what the desktop answers: 2 for a missing file
        std::string message; // empty: opened without a word
    };
    const Case cases[] = {
        {folder + "/gone.pdf", 2, "The specified file was not found"},
        {letter, 31,
         "No application is registered as the default application for files of this "
         "type"},
        {letter, 42, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.shellResult));
        CIndRec* al = NewIndividual(SEX_MALE, "Al");
        CRecordNode* object = NewRecord(record_test::kObje);
        SetField(object, "FORM", "pdf");
        SetField(object, "_FILE", c.file);
        CDataNode* link = Link(al, "OBJE", object);
        CRecPageMedia* page = ShowObjects(al);
        ASSERT_NE(page, nullptr);
        page->SelectRow(RowOf(*page, link));
        // Button 5 performs the object's action and must be enabled for a linked file.
        ASSERT_TRUE(page->GetButton(5).IsWindowEnabled());
        test_support::Prompt().SetShellOpenResult(c.shellResult);
        // Shell opens and messages left from earlier cases are drained, so only this case's are
        // counted.
        TestHooks::TakeShellOpens();
        TestHooks::TakeMessages();
        // A box answer is queued only when a message is expected, so a silent open leaves no
        // unused answer behind.
        if (!c.message.empty())
            TestHooks::AnswerMessageBox(IDOK);
        page->OnPerformAction();
        // The result is put back to 42, which the last case shows opens silently, so later cases
        // start from a succeeding shell.
        test_support::Prompt().SetShellOpenResult(42);
        const auto shown = TestHooks::TakeMessages();
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(TestHooks::TakeShellOpens().size(), 1U);
        } else {
            ASSERT_EQ(shown.size(), 1U);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_TRUE(shown[0].style & MB_ICONSTOP);
        }
    }
}

TEST_F(MediaPageTest, OpenMultimediaWindowIsGreyUntilAWindowIsInstalledThenOpensIt)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CRecordNode* object = Object("Wedding");
    CDataNode* link = Link(al, "OBJE", object);
    CRecPageMedia* page = ShowObjects(al);
    ASSERT_NE(page, nullptr);
    page->SelectRow(RowOf(*page, link));
    EXPECT_FALSE(page->GetButton(0).IsWindowEnabled());

    std::vector<std::pair<CRecordNode*, CMediaItem*>> opened;
    InstallMediaWindowOpener(
        [&](CRecordNode* record, CMediaItem* item) { opened.emplace_back(record, item); });
    // The row is selected again because the buttons are enabled when the selection changes, not
    // when the opener is installed.
    page->SelectRow(RowOf(*page, link));
    ASSERT_TRUE(page->GetButton(0).IsWindowEnabled());
    ClickButton(*page, CRecPageMedia::kOpenId);
    // The opener is removed before any ASSERT can return early, since its lambda refers to the
    // local vector opened.
    InstallMediaWindowOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    // The opener receives the individual and the linked record as its media item.
    EXPECT_EQ(opened[0].first, al);
    EXPECT_EQ(opened[0].second, dynamic_cast<CObjRec*>(object));
}

TEST_F(MediaPageTest, DeletingAnObjectAsksByItsKindAndCancelKeepsIt)
{
    struct Case {
        bool link; // a link to a multimedia record, else an object field of the individual's own
        int answer;
        const char* question;
    };
    const Case cases[] = {
        {true, IDCANCEL,
         "Delete link to MultiMedia Object record?\n\n(The MultiMedia Object record itself will "
         "not be deleted)"},
        {true, IDOK,
         "Delete link to MultiMedia Object record?\n\n(The MultiMedia Object record itself will "
         "not be deleted)"},
        {false, IDCANCEL, "Delete MultiMedia Object field?"},
        {false, IDOK, "Delete MultiMedia Object field?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.answer == IDOK ? " OK" : " Cancel"));
        CIndRec* al = NewIndividual(SEX_MALE, "Al");
        CDataNode* node = nullptr;
        if (c.link) {
            node = Link(al, "OBJE", Object("Wedding"));
        } else {
            // An OBJE field with an empty value is a multimedia object owned by the individual,
            // with no link to a record.
            node = LoadField(al, "OBJE", "");
            SetField(node, "FORM", "jpeg");
            SetField(node, "TITL", "Portrait");
        }
        const CFieldDef* def = node->GetFieldDef();
        // The check compares field definitions rather than the node itself, so it never touches a
        // node that the delete may have freed.
        const auto kept = [al, def] {
            for (const CDataNode* child = al->GetFirstChild(); child;
                 child = child->GetNextSibling())
                if (child->GetFieldDef() == def)
                    return true;
            return false;
        };
        CRecPageMedia* page = ShowObjects(al);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(RowOf(*page, node), nullptr);
        page->SelectRow(RowOf(*page, node));
        TestHooks::TakeMessages();
        TestHooks::AnswerMessageBox(c.answer);
        page->OnDeleteObject();
        // Exactly one question is shown, and its wording depends on whether the node is a link or
        // an owned field.
        EXPECT_EQ(test_support::TextsOf(TestHooks::TakeMessages()),
                  std::vector<std::string>{c.question});
        EXPECT_EQ(kept(), c.answer != IDOK);
    }
}

TEST_F(MediaPageTest, AnObjectOfAnotherProgramIsNotOpenedAndTheUserIsToldWhy)
{
    CIndRec* al = NewIndividual(SEX_MALE, "Al");
    CRecordNode* object = NewRecord(record_test::kObje);
    // The "ole" format stands for an object of another program, so the action must refuse it
    // before any shell open.
    SetField(object, "FORM", "ole");
    SetField(object, "TITL", "Spreadsheet");
    CDataNode* link = Link(al, "OBJE", object);
    CRecPageMedia* page = ShowObjects(al);
    ASSERT_NE(page, nullptr);
    page->SelectRow(RowOf(*page, link));
    TestHooks::TakeMessages();
    TestHooks::TakeShellOpens();
    TestHooks::AnswerMessageBox(IDOK);
    page->OnPerformAction();
    EXPECT_EQ(test_support::TextsOf(TestHooks::TakeMessages()),
              std::vector<std::string>{"This object cannot be opened here: embedded and linked "
                                       "objects of other programs are not supported."});
    EXPECT_TRUE(TestHooks::TakeShellOpens().empty());
}

TEST_F(MediaPageTest, OpeningALinkedFileTakesAShortNameBesideTheOpenFileAndAnAddressAsItIs)
{
    const std::string folder = test_support::NewFolder("media_beside");
    std::filesystem::create_directories(folder + "/docs");
    test_support::WriteFile(folder + "/docs/letter.pdf", "%PDF-1.4");
    struct CFolderReset {
        // The destructor clears the open file's folder even when an ASSERT leaves the test early,
        // so other tests do not resolve against it.
        ~CFolderReset() { SetLinkedFileFolder({}); }
    } reset;
    SetLinkedFileFolder(folder + "/tree.ged");
    // The current directory must differ from the folder, so a path resolved against the current
    // directory could not pass by accident.
    ASSERT_NE(std::filesystem::current_path().string(), folder);
    struct Case {
        std::string stored;
        std::string opened;
    };
    const Case cases[] = {
        {"docs\\letter.pdf", folder + "/docs/letter.pdf"},
        {"http://www.geditcom.com", "http://www.geditcom.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CIndRec* al = NewIndividual(SEX_MALE, "Al");
        CRecordNode* object = NewRecord(record_test::kObje);
        SetField(object, "FORM", "pdf");
        SetField(object, "_FILE", c.stored);
        CDataNode* link = Link(al, "OBJE", object);
        CRecPageMedia* page = ShowObjects(al);
        ASSERT_NE(page, nullptr);
        page->SelectRow(RowOf(*page, link));
        TestHooks::TakeShellOpens();
        page->OnPerformAction();
        EXPECT_EQ(TestHooks::TakeShellOpens(), std::vector<std::string>{c.opened});
    }
}

} // namespace
