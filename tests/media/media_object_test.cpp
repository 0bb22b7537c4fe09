// tests/media/media_object_test.cpp: multimedia objects with the picture and OLE loader
// installed: loading and its messages, fitting and drawing, embedded OLE items.
#include "database/fields/file_node.h"
#include "media/av_cntr_item.h"
#include "media/expel_object.h"
#include "media/media_content_loader.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/ui/windows/test_hooks.h"
#include "tests/database/multimedia/multimedia_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using namespace multimedia_test;

namespace {

// Builds the path of a file in the torture55 test data folder.
std::string Torture(const std::string& name)
{
    return test_support::DataPath("torture55/" + name);
}

/// A 24-bit Windows bitmap of one colour.
std::string SolidBmp(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Each pixel row takes 3 bytes, padded up to a multiple of 4: a width of 5 gives 15 bytes, and
    // (15 + 3) / 4 * 4 = 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string b = "BM";
    // Appends the value as 4 little-endian bytes, as the bitmap header fields are stored.
    const auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b += char(v >> (8 * i) & 0xFF);
    };
    const auto u16 = [&b](unsigned v) {
        b += char(v & 0xFF);
        b += char(v >> 8);
    };
    // The file size is the 54-byte header plus the pixel rows; 200 x 100 gives 54 + 600 * 100 =
    // 60054.
    u32(54 + rowBytes * height);
    u32(0);
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    u32(54);
    u32(40);
    u32(std::uint32_t(width));
    // A positive height means the rows are stored bottom-up; every row is identical here, so their
    // order does not matter.
    u32(std::uint32_t(height));
    u16(1);
    u16(24);
    // Writes the six remaining info-header fields as zero: no compression, no image size, no
    // resolution and no palette counts.
    for (int i = 0; i < 6; ++i)
        u32(0);
    // The padding bytes at the end of each row stay zero; each pixel is written in blue, green,
    // red order.
    std::string row(std::size_t(rowBytes), '\0');
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 3] = char(blue);
        row[std::size_t(x) * 3 + 1] = char(green);
        row[std::size_t(x) * 3 + 2] = char(red);
    }
    for (int y = 0; y < height; ++y)
        b += row;
    return b;
}

class CMediaObjectTest : public CMultimediaTest {
protected:
    void SetUp() override
    {
        CMultimediaTest::SetUp();
        // Installs the picture and OLE loader that Lock uses; TearDown removes it so later tests
        // start without it.
        InstallMediaContentLoader();
    }
    void TearDown() override
    {
        SetMediaContentLoader(nullptr);
        CMultimediaTest::TearDown();
    }

    // Makes a multimedia object that links to path, with the given format word; the word need not
    // match what the file holds.
    CObjNode* Linked(const std::string& format, const std::string& path)
    {
        CObjNode* object = NewMediaObject();
        AddField(object, FIELD_FORM, format);
        AddField(object, FIELD_FILE, path);
        return object;
    }
};

} // namespace

TEST_F(CMediaObjectTest, PicturesLoadOrSayWhyNot)
{
    const std::string png = test_support::ReadFile(Torture("ImgFile.PNG"));
    struct Row {
        const char* what;
        const char* format;
        std::string path;
        std::string error; // empty: loads
    };
    const std::string folder = test_support::NewFolder("folder.png");
    // An empty error means the load must succeed. The rows show the loader looking past the format
    // word: a PNG named .bmp and a PCX given "jpeg" both load. A GIF named .jpg, or a non-picture
    // given "jpg", fails with the JPG message.
    const Row rows[] = {
        {"a PNG named .bmp", "bmp", test_support::WriteFile(m_folder + "/png.bmp", png), ""},
        {"a Targa by its extension", "tga", Torture("ImgFile.TGA"), ""},
        {"a Photoshop file by its signature", "psd", Torture("ImgFile.PSD"), ""},
        {"a PCX with another format word", "jpeg", Torture("ImgFile.PCX"), ""},
        {"a PNG cut short", "png",
         test_support::WriteFile(m_folder + "/cut.png", png.substr(0, 900)),
         "Unable to load object.  File is not a valid PNG file."},
        {"a GIF named .jpg", "jpeg",
         test_support::WriteFile(m_folder + "/gif.jpg",
                                 test_support::ReadFile(Torture("ImgFile.GIF"))),
         "Unable to load object.  File is not a valid JPG file."},
        {"an empty file", "bmp", test_support::WriteFile(m_folder + "/empty.bmp", ""),
         "Unable to load object.  An error occurred while reading the file."},
        {"a folder", "png", folder,
         "Unable to load object.  Unable to open file.  File: " + folder},
        {"a missing file", "jpeg", m_folder + "/none.jpg",
         "Unable to load object.  Unable to open file.  File: " + m_folder + "/none.jpg"},
        {"a metafile cut short", "wmf",
         test_support::WriteFile(m_folder + "/m.wmf", "\xD7\xCD\xC6\x9A rest"),
         "Unable to load object.  An error occurred while reading the file."},
        {"a metafile without the placeable header", "wmf",
         test_support::WriteFile(m_folder + "/b.wmf", std::string("\x01\x00\x09\x00\x00\x03", 6)),
         "Unable to load object.  This file format is not supported."},
        {"a short format word", "jpg", test_support::WriteFile(m_folder + "/x.dat", "nothing"),
         "Unable to load object.  File is not a valid JPG file."},
    };
    for (const Row& row : rows) {
        CObjNode* object = Linked(row.format, row.path);
        // Lock triggers the load. A successful load yields content and a 100 x 100 extent, while a
        // failure leaves the error text, no content and an empty extent.
        object->Lock();
        EXPECT_EQ(object->HasLoadFailed(), !row.error.empty()) << row.what;
        EXPECT_EQ(object->GetErrorText(), row.error) << row.what;
        EXPECT_EQ(object->GetLoadedContent() != nullptr, row.error.empty()) << row.what;
        EXPECT_EQ(object->GetExtent(), row.error.empty() ? CSize(100, 100) : CSize()) << row.what;
        object->Unlock();
        // Unlock releases the loaded content; only the extent outlives it, as checked below.
        EXPECT_EQ(object->GetLoadedContent(), nullptr) << row.what;
    }
}

TEST_F(CMediaObjectTest, ObjectsFitIntoABoxKeepingTheirProportions)
{
    const std::string wide =
        test_support::WriteFile(m_folder + "/wide.bmp", SolidBmp(200, 100, 0, 0, 255));
    CObjNode* picture = Linked("bmp", wide);
    struct Row {
        CSize box;
        const RECT* crop;
        CSize fitted;
    };
    const RECT frame{10, 10, 60, 35};
    const RECT beyond{150, 50, 500, 500};
    const RECT outside{300, 300, 400, 400};
    // The picture is 200 x 100, a ratio of 2:1. A 100 x 100 box gives 100 x 50, and a 400 x 400
    // box scales up to 400 x 200. A 50 x 10 box is bound by its height, giving 20 x 10. The crop
    // "beyond" is clipped to the picture as 50 x 50, so a 20-wide box gives 20 x 20. A crop
    // outside the picture, or a zero-width box, gives an empty size.
    const Row rows[] = {
        {CSize(100, 100), nullptr, CSize(100, 50)}, {CSize(400, 400), nullptr, CSize(400, 200)},
        {CSize(50, 10), nullptr, CSize(20, 10)},    {CSize(100, 100), &frame, CSize(100, 50)},
        {CSize(20, 100), &beyond, CSize(20, 20)},   {CSize(100, 100), &outside, CSize()},
        {CSize(0, 100), nullptr, CSize()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(picture->GetFittedSize(row.box, row.crop), row.fitted)
            << row.box.cx << "x" << row.box.cy;
    // GetFittedSize loads the file itself when it needs to and releases it afterwards, leaving the
    // use count at zero.
    EXPECT_EQ(picture->GetUseCount(), 0) << "loaded only for the call";

    CObjNode* sound = Linked("wav", Torture("force.wav"));
    // A sound has no picture extent and gets a square on the box's smaller side, here 40. An
    // unreadable file gets an empty size.
    EXPECT_EQ(sound->GetFittedSize(CSize(300, 40), nullptr), CSize(40, 40));
    CObjNode* missing = Linked("bmp", m_folder + "/none.bmp");
    EXPECT_EQ(missing->GetFittedSize(CSize(300, 40), nullptr), CSize());

    // The extent is kept after the load, and forgotten when the file field changes.
    picture->Lock();
    picture->Unlock();
    EXPECT_EQ(picture->GetExtent(), CSize(200, 100));
    // Passing the same path still clears the remembered extent.
    picture->OnChildFileChanged(picture->GetFilePath());
    EXPECT_EQ(picture->GetExtent(), CSize());
}

TEST_F(CMediaObjectTest, AFileOfTheTypeBeforeOrOfAnOleObjectKeepsItsFormatWord)
{
    const std::array<std::string, 3> rows[] = {
        {"mpeg", "a.mpg", "b.mpg"}, {"URL", "http://a/b.htm", "http://c.d"}, {"ole", "a", "b.xls"}};
    // In each row only the file name is replaced; the format word must come back unchanged.
    for (const auto& [format, from, to] : rows) {
        CObjNode* object = Linked(format, from);
        // The cast assumes that FindFileField returns a CFileNode.
        dynamic_cast<CFileNode*>(object->FindFileField())->SetFileName(to);
        EXPECT_EQ(object->GetFormatText(), format) << to;
    }
}

TEST_F(CMediaObjectTest, APreviewIsDrawnFittedAndCentred)
{
    // A 2000 x 1000 picture in a 200 x 150 area: 200 x 100, 25 pixels from the top.
    const std::string path =
        test_support::WriteFile(m_folder + "/big.bmp", SolidBmp(2000, 1000, 255, 0, 0));
    CObjNode* picture = Linked("bmp", path);
    const TestHooks::Image shown = TestHooks::RenderDC(200, 150, [&](CDC& dc) {
        EXPECT_TRUE(picture->DrawFitted(dc, RECT{0, 0, 200, 150}, nullptr));
    });
    // The 100-row picture is centred in 150 rows, starting at (150 - 100) / 2 = 25. Row 24 is
    // still the white background, rows 25 to 124 are red, and row 125 is white again.
    EXPECT_EQ(shown.Pixel(100, 24), RGB(255, 255, 255));
    EXPECT_EQ(shown.Pixel(100, 25), RGB(255, 0, 0));
    EXPECT_EQ(shown.Pixel(0, 124), RGB(255, 0, 0));
    EXPECT_EQ(shown.Pixel(100, 125), RGB(255, 255, 255));

    // A frame cut from the torture bitmap fills the rectangle it is drawn into.
    CObjNode* torture = Linked("bmp", Torture("ImgFile.BMP"));
    const RECT frame{0, 0, 10, 10};
    const TestHooks::Image cut = TestHooks::RenderDC(40, 40, [&](CDC& dc) {
        EXPECT_TRUE(torture->DrawInRect(dc, RECT{0, 0, 40, 40}, &frame));
    });
    // The far corner of the 40 x 40 area is checked to show that the 10 x 10 frame was stretched
    // to fill it.
    EXPECT_NE(cut.Pixel(39, 39), 0xFFFFFFFFu);

    CObjNode* sound = Linked("wav", Torture("force.wav"));
    TestHooks::RenderDC(10, 10, [&](CDC& dc) {
        // A sound has nothing to draw, so both drawing calls report false.
        EXPECT_FALSE(sound->DrawFitted(dc, RECT{0, 0, 10, 10}, nullptr));
        EXPECT_FALSE(sound->DrawInRect(dc, RECT{0, 0, 10, 10}, nullptr));
    });
}

TEST_F(CMediaObjectTest, AnEmbeddedOleObjectKeepsItsBytesAndDrawsAPlaceholder)
{
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Adds 3000 repeatable filler bytes after the 8-byte start, giving 3008 bytes in all.
    for (int i = 0; i < 3000; ++i)
        bytes += char(i * 7 % 256);
    CObjRec* record = NewEmbeddedRecord(1, bytes, "ole");
    EXPECT_EQ(record->GetKind(), MEDIA_KIND_OLE);
    EXPECT_EQ(record->GetMediaTypeName(), "OLE Object");
    record->Lock();
    auto* item = dynamic_cast<CAvCntrItem*>(record->GetLoadedContent());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemBytes(), bytes);
    EXPECT_EQ(record->GetExtent(), CSize(200, 200)) << "the item's rectangle";
    // The item's 200 x 200 square fits into 100 x 50 as 50 x 50. It is centred from x = 25, so x =
    // 10 lies outside it, and (25, 0) lies on the placeholder's frame.
    EXPECT_EQ(record->GetFittedSize(CSize(100, 50), nullptr), CSize(50, 50));

    const TestHooks::Image shown = TestHooks::RenderDC(100, 50, [&](CDC& dc) {
        EXPECT_TRUE(record->DrawFitted(dc, RECT{0, 0, 100, 50}, nullptr));
    });
    EXPECT_EQ(shown.Pixel(10, 25), RGB(255, 255, 255)) << "outside the square";
    EXPECT_EQ(shown.Pixel(25, 0), RGB(128, 128, 128)) << "the placeholder's frame";

    // The queued OK answers the single message box that the failing DoVerb shows; afterwards the
    // item is not active in place.
    test_support::Prompt().Answer(IDOK);
    EXPECT_FALSE(item->DoVerb(0));
    const auto shownBoxes = test_support::Prompt().TakeMessages();
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, kOleUnavailableText);
    EXPECT_FALSE(item->IsInPlaceActive());

    // A change notice makes the item write itself back before a save; the bytes stay.
    item->OnChange(OLE_CHANGED, 0);
    EXPECT_TRUE(item->IsChanged());
    const std::string written = WrittenFile({record});
    EXPECT_NE(written.find("1 BLOB"), std::string::npos);
    EXPECT_EQ(test_support::ReadFile(record->GetWorkingFile()), bytes);
    record->Unlock();

    std::vector<CObjRec*> back = ReadBack(written);
    ASSERT_EQ(back.size(), 1u);
    // 3008 bytes leave 3008 % 3 = 2 in the last group, so the reloaded file gains one 0xFF byte.
    EXPECT_EQ(test_support::ReadFile(back[0]->GetWorkingFile()), bytes + "\xFF")
        << "with the padding of the last group";
    // Change dates are stripped before comparing, since they can differ between the two saves.
    EXPECT_EQ(WithoutChangeDates(WrittenFile({back[0]})), WithoutChangeDates(written))
        << "a second save equals the first";
}

TEST_F(CMediaObjectTest, TheOleItemsFileFormAndRectangle)
{
    CAvCntrItem item;
    // A new item has a 200 x 200 rectangle at 10, 10 and no bytes. Writing it fails and creates no
    // file.
    EXPECT_EQ(item.GetRect(), CRect(10, 10, 210, 210));
    EXPECT_FALSE(item.WriteToFile((m_folder + "/not-there.bin").c_str())) << "no file is made";
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/not-there.bin"));

    // A longer earlier object in the file is cut to the item's length.
    const std::string path = test_support::WriteFile(m_folder + "/item.bin", "short");
    ASSERT_TRUE(item.ReadFromFile(path.c_str()));
    test_support::WriteFile(path, "a much longer earlier object");
    // Writing replaces the whole file, so the longer text written there before is cut to the 5
    // stored bytes.
    ASSERT_TRUE(item.WriteToFile(path.c_str()));
    EXPECT_EQ(test_support::ReadFile(path), "short");
    // A missing file and an empty file both fail to read.
    EXPECT_FALSE(item.ReadFromFile((m_folder + "/none").c_str()));
    EXPECT_FALSE(item.ReadFromFile(test_support::WriteFile(m_folder + "/empty", "").c_str()));

    // The serialised form: the bytes with their length, then the 16-byte rectangle.
    ASSERT_TRUE(item.OnChangeItemPosition(CRect(1, 2, 301, 102)));
    EXPECT_EQ(item.GetExtent(), CSize(300, 100));
    const std::string stored = m_folder + "/stored.bin";
    {
        CFile file;
        ASSERT_TRUE(file.Open(stored, CFile::modeCreate | CFile::modeWrite));
        CArchive archive(&file, CArchive::store);
        item.Serialize(archive);
        archive.Close();
    }
    const std::string form = test_support::ReadFile(stored);
    // The serialised form is a 4-byte length, the 5 bytes, and four 4-byte coordinates. It starts
    // with the little-endian left value 1 at offset 9.
    ASSERT_EQ(form.size(), 4u + 5u + 16u);
    EXPECT_EQ(form.substr(0, 9), std::string("\x05\0\0\0short", 9));
    EXPECT_EQ(form.substr(9, 4), std::string("\x01\0\0\0", 4));
    CAvCntrItem loaded;
    {
        CFile file;
        ASSERT_TRUE(file.Open(stored, CFile::modeRead));
        CArchive archive(&file, CArchive::load);
        loaded.Serialize(archive);
    }
    EXPECT_EQ(loaded.GetRect(), CRect(1, 2, 301, 102));
    EXPECT_EQ(loaded.GetItemBytes(), "short");
}

TEST_F(CMediaObjectTest, ExpellingAskWhereAndLinksToTheNewFile)
{
    CObjRec* record = NewEmbeddedRecord(1, "JPEG bytes", "jpg");
    AddField(record, FIELD_TITL, "Wedding");
    // An empty file-picker answer cancels the expel: the call returns false, sets cancelled and
    // keeps the object embedded.
    TestHooks::AnswerFilePicker({});
    bool cancelled = false;
    EXPECT_FALSE(ExpelEmbeddedObject(*record, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(record->IsEmbedded());

    const std::string target = m_folder + "/Wedding.jpg";
    TestHooks::AnswerFilePicker({target});
    // Given a target, the embedded bytes are written there and the record switches to a link to
    // that file. A second call then fails, because only an embedded object is expelled.
    EXPECT_TRUE(ExpelEmbeddedObject(*record, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(record->IsEmbedded());
    EXPECT_EQ(record->GetFilePath(), target);
    EXPECT_EQ(test_support::ReadFile(target), "JPEG bytes");
    EXPECT_FALSE(ExpelEmbeddedObject(*record, cancelled)) << "a linked object is not expelled";
}

TEST_F(CMediaObjectTest, LinkedPicturesAreWalkedWithTheirFrames)
{
    CRecordNode* person = NewRecord("INDI");
    CObjRec* sound = NewMediaRecord(1);
    AddField(sound, FIELD_FORM, "wav");
    CObjRec* photo = NewMediaRecord(2);
    AddField(photo, FIELD_FORM, "jpeg");
    const RECT face{5, 6, 50, 60};
    int number = 0;
    // The first frame note of the photo gets number 1.
    ASSERT_NE(photo->AddFrameNote(&number, &face), nullptr);
    ASSERT_EQ(number, 1);

    CDataNode* soundLink = person->AddObjectLink(sound, 0);
    ASSERT_NE(soundLink, nullptr);
    EXPECT_EQ(soundLink->GetLinkTarget(), sound);
    // Linking with frame 0 leaves a link number of 0, meaning no frame.
    EXPECT_EQ(FieldNumber(soundLink->FindChild(nullptr, FIELD_OBJE_LINK_NUMBER)), 0) << "no frame";
    ASSERT_NE(person->AddObjectLink(photo, 1), nullptr);
    ASSERT_NE(person->AddObjectLink(photo, 7), nullptr);

    struct Step {
        CObjRec* record;
        RECT frame;
    };
    const auto walk = [&](bool picturesOnly) {
        std::vector<Step> steps;
        RECT frame;
        CDataNode* link = nullptr;
        // link carries the walk's position between calls, starting from null; the loop ends when
        // no further linked record is returned.
        while (CObjRec* record = person->GetNextLinkedPicture(link, picturesOnly, &frame))
            steps.push_back({record, frame});
        return steps;
    };
    const std::vector<Step> pictures = walk(true);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].record, photo);
    EXPECT_EQ(CRect(pictures[0].frame), CRect(face));
    // The link to frame 7 finds no such note and yields an empty frame.
    EXPECT_TRUE(CRect(pictures[1].frame).IsRectEmpty()) << "frame 7 does not exist";
    const std::vector<Step> all = walk(false);
    // Without the pictures-only filter, all three links come back, starting with the sound.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].record, sound);
}
