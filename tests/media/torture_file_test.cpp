// tests/media/torture_file_test.cpp: the GEDCOM torture file with its linked files: pictures
// decode (found beside the file whatever the current folder), other multimedia gets its type
// names, and embedded bytes (the file's own and an OLE object's) survive save, reload and backup
// unchanged.
#include "common/backup_archive.h"
#include "database/multimedia/linked_file_location.h"
#include "database/multimedia/obj_node.h"
#include "database/multimedia/obj_rec.h"
#include "media/av_cntr_item.h"
#include "media/media_content_loader.h"
#include "tests/database/gedcom/gedcom_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace gedcom_test;

namespace {

// Visits every descendant of node depth-first, each child before its own children; node itself is
// not visited.
void ForEachNode(CDataNode* node, const std::function<void(CDataNode*)>& visit)
{
    for (CDataNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        visit(child);
        ForEachNode(child, visit);
    }
}

std::vector<CObjRec*> MultimediaRecords()
{
    std::vector<CObjRec*> records;
    // Casts each child of record-type root 7 to CObjRec. A child of another class adds a null
    // entry, which EmbeddedContent skips.
    for (CDataNode* node = GetRecordTypeRoot(7)->GetFirstChild(); node;
         node = node->GetNextSibling())
        records.push_back(dynamic_cast<CObjRec*>(node));
    return records;
}

/// The working files' bytes of the embedded multimedia records, by title.
std::map<std::string, std::string> EmbeddedContent()
{
    std::map<std::string, std::string> content;
    for (CObjRec* record : MultimediaRecords()) {
        // Records are keyed by title, so a later record with the same title replaces an earlier
        // one.
        if (record && record->IsEmbedded())
            content[record->GetTitle()] = test_support::ReadFile(record->GetWorkingFile());
    }
    return content;
}

class CTortureFileTest : public CGedcomTest {
protected:
    void SetUp() override
    {
        CGedcomTest::SetUp();
        InstallMediaContentLoader();
        // The current folder is process-wide, so it is saved here and restored in TearDown for the
        // tests that follow.
        m_previousFolder = std::filesystem::current_path();
        // The file links its pictures by bare names, next to it.
        std::filesystem::current_path(test_support::DataPath("torture55"));
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previousFolder);
        SetMediaContentLoader(nullptr);
        CGedcomTest::TearDown();
    }

private:
    std::filesystem::path m_previousFolder;
};

} // namespace

TEST_F(CTortureFileTest, PicturesDecodeAndOtherMultimediaIsNamed)
{
    ASSERT_TRUE(Load(test_support::DataPath("gedcom/TGC551LF.ged")));
    int pictures = 0;
    std::map<std::string, std::string> typeNames;
    ForEachNode(GetRecordTypeRoot(0), [&](CDataNode* node) {
        auto* object = dynamic_cast<CObjNode*>(node);
        if (!object)
            return;
        const std::string file = object->GetFilePath();
        // Type names are keyed by file name only, so the last object that links a given name sets
        // its entry.
        typeNames[std::filesystem::path(file).filename().string()] = object->GetMediaTypeName();
        if (object->GetKind() != MEDIA_KIND_PICTURE)
            return;
        ++pictures;
        // Only pictures are locked and loaded. Each must load without error at 100 x 100.
        object->Lock();
        EXPECT_FALSE(object->HasLoadFailed()) << file << ": " << object->GetErrorText();
        EXPECT_EQ(object->GetExtent(), CSize(100, 100)) << file;
        object->Unlock();
    });
    EXPECT_GE(pictures, 5);
    EXPECT_EQ(typeNames["ImgFile.JPG"], "Picture");
    EXPECT_EQ(typeNames["ImgFile.PCX"], "Picture");
    EXPECT_EQ(typeNames["ImgFile.GIF"], "GIF Picture");
    EXPECT_EQ(typeNames["force.wav"], "Sound");
    EXPECT_EQ(typeNames["Document.DOC"], "Document");
    EXPECT_EQ(typeNames["Document.RTF"], "Document");
    EXPECT_EQ(typeNames["Document.pdf"], "Document");
    EXPECT_EQ(typeNames["Document.tex"], "Other Multimedia (TEX)");
}

TEST_F(CTortureFileTest, PicturesNamedWithoutAFolderAreFoundBesideTheFileNotInTheCurrentFolder)
{
    struct CFolderReset {
        // Clears the linked-file folder when the test ends, even if an assertion returns early.
        ~CFolderReset() { SetLinkedFileFolder({}); }
    } reset;
    const std::string tree = PathOf("tree");
    std::filesystem::create_directories(tree);
    // Copies the linked files and the GEDCOM file into a fresh folder, so that their only location
    // is beside the loaded file.
    for (const auto& entry :
         std::filesystem::directory_iterator(test_support::DataPath("torture55")))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), tree + "/" + entry.path().filename().string());
    const std::string path = tree + "/TGC551LF.ged";
    std::filesystem::copy_file(test_support::DataPath("gedcom/TGC551LF.ged"), path);
    // Moves the current folder elsewhere, so bare names can only be found through the folder given
    // to SetLinkedFileFolder.
    std::filesystem::current_path(test_support::NewFolder("torture_elsewhere"));
    SetLinkedFileFolder(path);

    ASSERT_TRUE(Load(path));
    int pictures = 0;
    ForEachNode(GetRecordTypeRoot(0), [&](CDataNode* node) {
        auto* object = dynamic_cast<CObjNode*>(node);
        if (!object || object->GetKind() != MEDIA_KIND_PICTURE)
            return;
        ++pictures;
        object->Lock();
        EXPECT_FALSE(object->HasLoadFailed())
            << object->GetFilePath() << ": " << object->GetErrorText();
        EXPECT_EQ(object->GetExtent(), CSize(100, 100)) << object->GetFilePath();
        object->Unlock();
    });
    EXPECT_GE(pictures, 5);
}

TEST_F(CTortureFileTest, EmbeddedBytesSurviveSaveReloadAndBackup)
{
    ASSERT_TRUE(Load(test_support::DataPath("gedcom/TGC551LF.ged")));

    // An OLE object of another program, embedded the way a load makes one.
    std::string oleBytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Adds 9000 repeatable filler bytes after the 8-byte start, giving 9008 bytes.
    for (int i = 0; i < 9000; ++i)
        oleBytes += char(i * 31 % 251);
    const std::string oleSource = File("object.ole", oleBytes);
    CDataNode* node = GetRecordTypeRoot(7)->CreateChild(FindRecordDefByTag("OBJE"));
    auto* ole = dynamic_cast<CObjRec*>(node);
    ASSERT_NE(ole, nullptr);
    // Builds the record as a load would: format and title fields, then a linked file whose bytes
    // EmbedLinkedFile takes in. The linked-file field is then deleted, and DeletePendingNodes
    // completes the deletion.
    SetTextValue(ole->CreateChildById(FIELD_FORM, {.withChildren = false}), "ole");
    SetTextValue(ole->CreateChildById(FIELD_TITL, {.withChildren = false}), "Spreadsheet");
    ole->SetFormat("ole");
    CDataNode* file = ole->CreateChildById(FIELD_OBJE_LINKED_FILE, {.withChildren = false});
    SetTextValue(file, oleSource);
    ASSERT_TRUE(ole->EmbedLinkedFile());
    ole->DeleteChild(file);
    DeletePendingNodes();
    // Locking loads the embedded bytes as an OLE item. The record stays locked through the first
    // save.
    ole->Lock();
    ASSERT_NE(dynamic_cast<CAvCntrItem*>(ole->GetLoadedContent()), nullptr);

    const std::map<std::string, std::string> before = EmbeddedContent();
    // Two embedded records are expected: the torture file's own object and the new OLE object.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before.at("Spreadsheet"), oleBytes);
    EXPECT_GT(before.at("Dummy Multimedia Object").size(), 300u) << "the flower";
    const std::string first = Save(PathOf("first.ged"));
    ASSERT_FALSE(first.starts_with("FAILED")) << first;
    ole->Unlock();

    // The embedded file comes back with the padding of the last group of its BLOB text.
    std::map<std::string, std::string> after = before;
    // 9008 bytes leave 9008 % 3 = 2 in the last BLOB group, so one 0xFF padding byte is expected
    // after the reload.
    after["Spreadsheet"] += std::string(3 - oleBytes.size() % 3, '\xFF');
    ASSERT_TRUE(Load(PathOf("first.ged")));
    EXPECT_EQ(EmbeddedContent(), after);
    const std::string second = Save(PathOf("first.ged"));
    // Saving the reloaded data must reproduce the first file byte for byte; FirstDifference shows
    // where they part.
    EXPECT_TRUE(second == first) << "a second save equals the first: "
                                 << FirstDifference(second, first);

    // A backup holds the saved file; restored and loaded, it gives the same bytes.
    ASSERT_EQ(WriteZipBackup(PathOf("first.ged"), PathOf("backup.zip")), ZipBackupResult::Ok);
    CZipBackupReader reader;
    ASSERT_EQ(reader.Open(PathOf("backup.zip")), CZipBackupReader::OpenResult::Ok);
    std::string stored;
    ASSERT_EQ(reader.GoToFirstEntry(stored), CZipBackupReader::EntryResult::Ok);
    ASSERT_EQ(reader.ExtractEntryTo(PathOf("restored.ged")), RestoreResult::Ok);
    reader.Close();
    ASSERT_TRUE(Load(PathOf("restored.ged")));
    EXPECT_EQ(EmbeddedContent(), after);
}
