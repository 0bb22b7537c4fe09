// tests/common/backup_archive_test.cpp: backup archives checked by an independent zip reader, read
// back, damaged and forged; plain copies; the names a backup and a restore propose.
#include "common/backup_archive.h"

#include "platform/base/ole_date_time.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testing::AnyOf;
using testing::HasSubstr;

/// Some GEDCOM text and bytes of every value, long enough to take many read pieces.
std::string SampleContent()
{
    // A GEDCOM head and individual, then pseudo-random bytes so every byte value appears and the
    // deflated data spans many pieces; the fixed seed makes every call return the same string.
    std::string content = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n";
    std::uint32_t state = 12345;
    for (int i = 0; i < 30000; ++i) {
        // A linear congruential step; only the top byte of each state is appended.
        state = state * 1103515245u + 12345u;
        content += char(state >> 24);
    }
    return content + "0 TRLR\r\n";
}

/// The standard output of a shell command, and its exit status.
std::string RunCommand(const std::string& command, int& status)
{
    std::string out;
    // Reads the command's output through popen until fread returns 0; a failed popen gives an
    // empty string and status -1.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    // pclose gives the wait status of the shell, which is 0 only when the command exited with 0.
    status = pclose(pipe);
    return out;
}

bool HaveUnzip()
{
    // command -v succeeds only when unzip is found on the PATH; its output is discarded.
    return std::system("command -v unzip >/dev/null 2>&1") == 0;
}

std::string Quoted(const std::string& path)
{
    // Single quotes keep paths with spaces or non-ASCII bytes as one shell argument.
    return "'" + path + "'";
}

/// The files of a folder and its subfolders, as paths relative to it.
std::vector<std::string> FilesUnder(const std::string& folder)
{
    std::vector<std::string> names;
    // Only files are kept, as sorted paths relative to folder, so a test can compare the whole
    // list and see that no temporary file was left behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Overwrites four bytes at at with value in little-endian order, the byte order of zip header
// fields; Put16 does the same for two bytes.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

void Put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

class BackupArchiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder, holding Smith.ged with the sample content.
        m_folder = test_support::NewFolder("backup");
        m_source = test_support::WriteFile(Path("Smith.ged"), SampleContent());
    }

    std::string Path(const std::string& name) const { return m_folder + "/" + name; }

    /// A backup archive of the source, its entry's name then changed to entryName.
    std::string MakeArchive(const std::string& entryName, const std::string& name = "b.zip")
    {
        const std::string archive = Path(name);
        // The source is named with a dot and n's so that its stored name has exactly entryName's
        // length, and both replacements overwrite it in place without shifting any later offset.
        const std::string source = test_support::WriteFile(
            Path("." + std::string(entryName.size() - 1, 'n')), SampleContent());
        EXPECT_EQ(WriteZipBackup(source, archive), ZipBackupResult::Ok);
        std::filesystem::remove(source);
        std::string bytes = test_support::ReadFile(archive);
        // A local header's fixed part is 30 bytes with the name right after it; in the central
        // directory entry, found by its signature, the name follows 46 fixed bytes.
        bytes.replace(30, entryName.size(), entryName);
        bytes.replace(bytes.rfind("PK\x01\x02") + 46, entryName.size(), entryName);
        return test_support::WriteFile(archive, bytes);
    }

    /// Restores the first entry of archive to target; the stored name goes to storedName.
    RestoreResult Restore(const std::string& archive, const std::string& target,
                          std::string* storedName = nullptr)
    {
        CZipBackupReader reader;
        // A failed open is recorded as a test failure and reported as EntryUnreadable, so callers
        // still get a result.
        if (reader.Open(archive) != CZipBackupReader::OpenResult::Ok) {
            ADD_FAILURE() << "the archive does not open";
            return RestoreResult::EntryUnreadable;
        }
        std::string name;
        EXPECT_EQ(reader.GoToFirstEntry(name), CZipBackupReader::EntryResult::Ok);
        if (storedName)
            *storedName = name;
        return reader.ExtractEntryTo(target);
    }

    std::string m_folder;
    std::string m_source;
};

TEST_F(BackupArchiveTest, AnIndependentReaderFindsOneDeflatedEntryWithTheComment)
{
    // A name beyond ASCII, which both headers must flag as UTF-8 for other programs to show it.
    const std::string source = test_support::WriteFile(Path("Caf\xC3\xA9.ged"), SampleContent());
    // A time that differs in every field from midnight of the first day a zip entry can hold.
    std::tm changed{};
    changed.tm_sec = 58, changed.tm_min = 34, changed.tm_hour = 15, changed.tm_mday = 6;
    changed.tm_mon = 11, changed.tm_year = 126, changed.tm_isdst = -1;
    // tm_isdst of -1 lets mktime decide daylight saving; utimensat then sets both the access and
    // the modification time to that local time.
    const std::time_t changedAt = std::mktime(&changed);
    const timespec times[2] = {{changedAt, 0}, {changedAt, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
    const std::string archive = Path("b.zip");
    ASSERT_EQ(WriteZipBackup(source, archive), ZipBackupResult::Ok);
    const std::string bytes = test_support::ReadFile(archive);
    // Flags are little-endian at offset 6 of the local header and offset 8 of the central entry,
    // so bit 11 is 0x08 of byte 7 and of byte 9.
    EXPECT_EQ(bytes[7] & 0x08, 0x08); // bit 11 of the local header's general-purpose flags
    EXPECT_EQ(bytes[bytes.rfind("PK\x01\x02") + 9] & 0x08, 0x08); // and of the central entry's
    // The header checks above run even without unzip; only the reads by the independent program
    // are skipped.
    if (!HaveUnzip())
        GTEST_SKIP() << "the unzip program is not installed";
    int status = 0;

    // -Z1 lists only the entry names, one per line.
    EXPECT_EQ(RunCommand("unzip -Z1 " + Quoted(archive), status), "Caf\xC3\xA9.ged\n");
    const std::string details = RunCommand("unzip -Z -v " + Quoted(archive), status);
    EXPECT_THAT(details, HasSubstr("file last modified on (DOS date/time):          "
                                   "2026 Dec 6 15:34:58"));
    EXPECT_THAT(details, HasSubstr("Unix file attributes (100644 octal):            -rw-r--r--"));
    EXPECT_THAT(details, HasSubstr("There is no zipfile comment."));
    EXPECT_THAT(details, HasSubstr("compression method:                             deflated"));
    EXPECT_THAT(details, HasSubstr("length of extra field:                          0 bytes"));
    EXPECT_THAT(details, HasSubstr("file comment begins ----------------------------\n"
                                   "Ardenvel Backup\n"));
    // -tq tests each entry's data and CRC quietly; a zero status means no error was found.
    RunCommand("unzip -tq " + Quoted(archive) + " >/dev/null 2>&1", status);
    EXPECT_EQ(status, 0);
    // -p writes the entry to standard output, which must match the source byte for byte.
    EXPECT_EQ(RunCommand("unzip -p " + Quoted(archive), status), SampleContent());
}

TEST_F(BackupArchiveTest, RestoreWritesTheFirstEntryBackAndGivesItsStoredName)
{
    // A Windows path is put in as the entry name, so the test sees the name come back exactly as
    // stored.
    const std::string archive = MakeArchive("D:\\Trees\\Smith.ged");
    std::string storedName;

    EXPECT_EQ(Restore(archive, Path("restored.ged"), &storedName), RestoreResult::Ok);

    EXPECT_EQ(storedName, "D:\\Trees\\Smith.ged");
    EXPECT_EQ(test_support::ReadFile(Path("restored.ged")), SampleContent());
}

TEST_F(BackupArchiveTest, ABackupThatCannotBeMadeSaysWhyAndLeavesTheOldArchive)
{
    const std::string archive = test_support::WriteFile(Path("old.zip"), "the old archive");
    test_support::WriteFile(Path("empty.ged"), "");
    // Each case must fail with its own result and leave old.zip alone; an empty source counts as
    // unreadable, just like a missing one.
    struct Case {
        std::string source, archive;
        ZipBackupResult expected;
    } cases[] = {
        {Path("empty.ged"), archive, ZipBackupResult::SourceUnreadable},
        {Path("missing.ged"), archive, ZipBackupResult::SourceUnreadable},
        {m_source, Path("no such folder/b.zip"), ZipBackupResult::ArchiveUnopenable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteZipBackup(c.source, c.archive), c.expected) << c.source;
    int error = 0;
    {
        // While the limit object lives, a written file cannot grow past 4096 bytes, well under the
        // deflated sample, so the write fails and error receives EFBIG.
        const FileSizeLimit limit(4096);
        EXPECT_EQ(WriteZipBackup(m_source, archive, &error), ZipBackupResult::Failed);
    }
    EXPECT_EQ(error, EFBIG) << "the reason is told";
    EXPECT_EQ(test_support::ReadFile(archive), "the old archive");
    // A read-only archive is refused, not replaced.
    std::filesystem::permissions(archive, std::filesystem::perms::owner_read);
    // With the owner's write permission removed, opening the archive fails with EACCES.
    EXPECT_EQ(WriteZipBackup(m_source, archive, &error), ZipBackupResult::ArchiveUnopenable);
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(test_support::ReadFile(archive), "the old archive");
    // No temporary or partial archive remains beside the files the test made.
    EXPECT_EQ(FilesUnder(m_folder),
              (std::vector<std::string>{"Smith.ged", "empty.ged", "old.zip"}));
}

TEST_F(BackupArchiveTest, APipeIsNeitherBackedUpNorRestoredAndNothingWaitsOnIt)
{
    // Opening a FIFO blocks until its other end is opened, so both calls must notice the pipe
    // before they open it; the helper's result tells whether each call returned without waiting.
    const std::string pipe = test_support::MakePipe(Path("family.zip"));
    CZipBackupReader reader;
    auto opened = CZipBackupReader::OpenResult::Ok;
    EXPECT_TRUE(
        test_support::ReturnsWithoutWaitingOnPipe(pipe, [&] { opened = reader.Open(pipe); }));
    EXPECT_EQ(opened, CZipBackupReader::OpenResult::Unreadable);
    auto backedUp = ZipBackupResult::Ok;
    EXPECT_TRUE(test_support::ReturnsWithoutWaitingOnPipe(
        pipe, [&] { backedUp = WriteZipBackup(pipe, Path("b.zip")); }));
    EXPECT_EQ(backedUp, ZipBackupResult::SourceUnreadable);
    EXPECT_FALSE(std::filesystem::exists(Path("b.zip")));
}

TEST_F(BackupArchiveTest, AnArchiveWithoutEntriesIsToldApartFromOtherFiles)
{
    // An end-of-central-directory record on its own: 22 bytes with its signature and zero counts,
    // the smallest zip with no entries.
    std::string empty(22, '\0');
    Put32(empty, 0, 0x06054b50);
    std::string commented = empty + "a comment";
    // Offset 20 of the record holds the comment length, 9 for the appended text.
    Put16(commented, 20, 9);
    std::string listsOne = empty;
    // Offsets 8 and 10 count the entries on this disk and in all; here they claim 1, yet no
    // central entry exists, so the file is Unreadable rather than empty.
    Put16(listsOne, 8, 1);
    Put16(listsOne, 10, 1);
    using Open = CZipBackupReader::OpenResult;
    const std::pair<std::string, Open> cases[] = {
        {test_support::WriteFile(Path("empty.zip"), empty), Open::NoEntry},
        {test_support::WriteFile(Path("commented.zip"), commented), Open::NoEntry},
        {test_support::WriteFile(Path("lists-one.zip"), listsOne), Open::Unreadable},
        {Path("missing.zip"), Open::Unreadable},
        {m_source, Open::Unreadable},
    };
    for (const auto& [path, expected] : cases) {
        CZipBackupReader reader;
        EXPECT_EQ(reader.Open(path), expected) << path;
        // The name starts non-empty so the test sees GoToFirstEntry clear it when there is no
        // entry.
        std::string name = "left over";
        EXPECT_EQ(reader.GoToFirstEntry(name), CZipBackupReader::EntryResult::NoEntry);
        EXPECT_EQ(name, "");
        EXPECT_EQ(reader.ExtractEntryTo(Path("out.ged")), RestoreResult::EntryUnreadable);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.ged")));
}

/// A change made to the bytes of a good archive, and what restoring from it must give.
struct Damage {
    const char* name;
    // apply gets the archive bytes and the offset of the central directory entry, so a field can
    // be changed alike in both headers.
    std::function<void(std::string& bytes, std::size_t central)> apply;
    std::vector<RestoreResult> allowed;
};

class BackupArchiveDamageTest : public BackupArchiveTest,
                                public testing::WithParamInterface<Damage> {};

// Offsets in the local header (at 0) and in the central directory entry.
constexpr std::size_t kLocalMethod = 8, kLocalCrc = 14, kLocalSize = 22;
// These are the zip standard's offsets of the method, the CRC and the uncompressed size.
constexpr std::size_t kCentralMethod = 10, kCentralCrc = 16, kCentralSize = 24;

// Header damages change the local and the central header alike; FlippedDataByte changes a byte 100
// bytes into the compressed data, at 30 + 40 + 100 = 170.
const Damage kDamages[] = {
    {"FlippedDataByte",
     [](std::string& bytes, std::size_t) { bytes[30 + 40 + 100] ^= 0x5A; },
     {RestoreResult::DataError}},
    {"WrongChecksum",
     [](std::string& bytes, std::size_t central) {
         Put32(bytes, kLocalCrc, 0x12345678);
         Put32(bytes, central + kCentralCrc, 0x12345678);
     },
     {RestoreResult::DataError}},
    {"DeclaredSizeTooSmall",
     [](std::string& bytes, std::size_t central) {
         // 1000 is far below the sample's length, so the inflated data runs past the declared
         // size.
         Put32(bytes, kLocalSize, 1000);
         Put32(bytes, central + kCentralSize, 1000);
     },
     {RestoreResult::DataError}},
    {"DeclaredSizeHuge",
     [](std::string& bytes, std::size_t central) {
         // A size near 4 GiB may be refused as not fitting on disk or found wrong while inflating;
         // either result is allowed.
         Put32(bytes, kLocalSize, 0xFFFFFFF0u);
         Put32(bytes, central + kCentralSize, 0xFFFFFFF0u);
     },
     {RestoreResult::NoSpace, RestoreResult::DataError}},
    {"UnknownMethod",
     [](std::string& bytes, std::size_t central) {
         // Method 99 is neither stored (0) nor deflated (8), so the entry cannot be read at all.
         Put16(bytes, kLocalMethod, 99);
         Put16(bytes, central + kCentralMethod, 99);
     },
     {RestoreResult::EntryUnreadable}},
};

TEST_P(BackupArchiveDamageTest, RestoreFailsAndLeavesTheTargetAsItWas)
{
    // An entry name of 40 bytes puts the data at 70.
    const std::string name = "/home/someone/trees/a-fairly-long.ged";
    const std::string archive = MakeArchive(name + std::string(40 - name.size(), 'x'));
    std::string bytes = test_support::ReadFile(archive);
    // find gives the first central entry; the archive holds only one.
    const std::size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    GetParam().apply(bytes, central);
    test_support::WriteFile(archive, bytes);
    const std::string target = test_support::WriteFile(Path("target.ged"), "the good file");

    const RestoreResult result = Restore(archive, target);

    EXPECT_THAT(GetParam().allowed, testing::Contains(result));
    // The target keeps its old content, and FilesUnder shows no partial file, whichever stage the
    // failure came at.
    EXPECT_EQ(test_support::ReadFile(target), "the good file");
    EXPECT_EQ(FilesUnder(m_folder), (std::vector<std::string>{"Smith.ged", "b.zip", "target.ged"}));
}

INSTANTIATE_TEST_SUITE_P(Damages, BackupArchiveDamageTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupArchiveTest, ForgedEntryNamesWriteOnlyTheChosenFileOrNothing)
{
    const std::string inside = Path("inside");
    std::filesystem::create_directory(inside);
    // An absolute name, which every unzip program takes as one inside its folder, restores.
    EXPECT_EQ(Restore(MakeArchive("/tmp/escaped-absolute.ged", "forged.zip"), inside + "/a.ged"),
              RestoreResult::Ok);
    EXPECT_EQ(test_support::ReadFile(inside + "/a.ged"), SampleContent());
    // Removed so that the final file list holds no file from inside; the empty folder itself is
    // not listed.
    std::filesystem::remove(inside + "/a.ged");
    for (const char* forged : {"../../escaped.ged", "..", "C:\\..\\escaped.ged"}) {
        CZipBackupReader reader;
        // Each name climbs out of a folder: the archive opens, but GoToFirstEntry reports
        // OutsideFolder, still gives the name as stored, and extraction is then refused.
        ASSERT_EQ(reader.Open(MakeArchive(forged, "forged.zip")), CZipBackupReader::OpenResult::Ok);
        std::string name;
        EXPECT_EQ(reader.GoToFirstEntry(name), CZipBackupReader::EntryResult::OutsideFolder)
            << forged;
        EXPECT_EQ(name, forged);
        EXPECT_EQ(reader.ExtractEntryTo(inside + "/chosen.ged"), RestoreResult::EntryUnreadable);
    }
    // Nothing was written at the absolute path that the first forged name holds.
    EXPECT_FALSE(std::filesystem::exists("/tmp/escaped-absolute.ged"));
    EXPECT_EQ(FilesUnder(m_folder), (std::vector<std::string>{"Smith.ged", "forged.zip"}));
}

TEST_F(BackupArchiveTest, ArchivesOfOtherWritersRestoreTheirFileOrSayWhyNot)
{
    const std::string content =
        "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n";
    struct Case {
        const char* archive;
        CZipBackupReader::EntryResult entry;
        const char* storedName;
    };
    // Archives from other writers: one in zip64 form, one whose first entry is a directory that
    // the reader passes over to reach the file, and one whose entry is empty.
    for (const Case c :
         {Case{"zip64.zip", CZipBackupReader::EntryResult::Ok, "Smith.ged"},
          Case{"directory-first.zip", CZipBackupReader::EntryResult::Ok, "trees/Smith.ged"},
          Case{"empty-entry.zip", CZipBackupReader::EntryResult::Empty, ""}}) {
        const std::string target = test_support::WriteFile(Path("target.ged"), "kept");
        CZipBackupReader reader;
        ASSERT_EQ(reader.Open(test_support::DataPath(std::string("backup/") + c.archive)),
                  CZipBackupReader::OpenResult::Ok)
            << c.archive;
        std::string name;
        ASSERT_EQ(reader.GoToFirstEntry(name), c.entry) << c.archive;
        // An entry result other than Ok leaves nothing to extract, and the target keeps its
        // content.
        if (c.entry != CZipBackupReader::EntryResult::Ok) {
            EXPECT_EQ(reader.ExtractEntryTo(target), RestoreResult::EntryUnreadable);
            EXPECT_EQ(test_support::ReadFile(target), "kept");
            continue;
        }
        EXPECT_EQ(name, c.storedName);
        EXPECT_EQ(reader.ExtractEntryTo(target), RestoreResult::Ok) << c.archive;
        EXPECT_EQ(test_support::ReadFile(target), content) << c.archive;
    }
}

TEST_F(BackupArchiveTest, ACopyReplacesTheTargetOnlyWhenComplete)
{
    const std::string target = test_support::WriteFile(Path("copy.ged"), "older copy");
    // A missing source fails without touching the target.
    EXPECT_FALSE(CopyFileSafely(Path("missing.ged"), target));
    int error = 0;
    {
        // The 4096-byte limit stops the copy partway, and the old target survives it.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(CopyFileSafely(m_source, target, &error));
    }
    EXPECT_EQ(error, EFBIG) << "the reason is told";
    EXPECT_EQ(test_support::ReadFile(target), "older copy");
    // A read-only target is refused, not replaced.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    EXPECT_FALSE(CopyFileSafely(m_source, target, &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(test_support::ReadFile(target), "older copy");
    // Write permission is given back before the final copy, which must then succeed.
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    EXPECT_EQ(FilesUnder(m_folder), (std::vector<std::string>{"Smith.ged", "copy.ged"}));
    EXPECT_TRUE(CopyFileSafely(m_source, target));
    EXPECT_EQ(test_support::ReadFile(target), SampleContent());
}

// Each case gives a backup folder, the file being backed up, and the full name expected.
struct NameCase {
    const char* folder;
    const char* file;
    const char* expected;
};

class DefaultBackupNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(DefaultBackupNameTest, JoinsFolderTitleAndDate)
{
    const COleDateTime now(2026, 12, 6, 14, 30, 0);
    // The title is the file name without its last extension, joined to the folder with that
    // folder's own separator whether or not the folder ends in one, then a dash and the date; an
    // empty folder gives the bare name.
    EXPECT_EQ(DefaultBackupName(GetParam().folder, GetParam().file, now), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultBackupNameTest,
    testing::Values(NameCase{"/backups", "/trees/Smith.ged", "/backups/Smith - 06 Dec 2026"},
                    NameCase{"/backups/", "/trees/Smith.ged", "/backups/Smith - 06 Dec 2026"},
                    NameCase{"D:\\Backups\\", "D:\\Trees\\Smith.ged",
                             "D:\\Backups\\Smith - 06 Dec 2026"},
                    NameCase{"", "/trees/my.tree.ged", "my.tree - 06 Dec 2026"}));

// stored is the path kept in the archive; folder and title are what the proposal must hold.
struct ProposalCase {
    const char* stored;
    const char* folder;
    const char* title;
};

class ProposeRestoreTargetTest : public testing::TestWithParam<ProposalCase> {};

/// The cases run with HOME set to a folder of the test's own ("~" in a case stands for it),
/// which holds the folder "trees".
TEST_P(ProposeRestoreTargetTest, ProposesOnlyFoldersOfTheUsersOwn)
{
    // Made canonical so that home has no symbolic links or dots when it is put into the cases.
    const std::string home = std::filesystem::canonical(test_support::NewFolder("home")).string();
    std::filesystem::create_directory(home + "/trees");
    const auto withHome = [&home](std::string text) {
        // Only the first '~' is replaced, as each case holds at most one.
        if (const std::size_t at = text.find('~'); at != std::string::npos)
            text.replace(at, 1, home);
        return text;
    };
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME is changed only around the call and set back before any expectation is checked.
    setenv("HOME", home.c_str(), 1);
    const RestoreProposal proposal = ProposeRestoreTarget(withHome(GetParam().stored));
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(proposal.folder, withHome(GetParam().folder));
    EXPECT_EQ(proposal.title, GetParam().title);
}

// A folder is proposed only when it exists under home; missing folders, system folders, Windows
// and relative paths, and paths that climb out of home give an empty folder, while the title is
// the file name without its extension, or empty for a path ending in '..'.
INSTANTIATE_TEST_SUITE_P(Cases, ProposeRestoreTargetTest,
                         testing::Values(ProposalCase{"~/trees/Smith.ged", "~/trees", "Smith"},
                                         ProposalCase{"~/missing/Smith.ged", "", "Smith"},
                                         ProposalCase{"/etc/Smith.ged", "", "Smith"},
                                         ProposalCase{"/tmp/Smith.ged", "", "Smith"},
                                         ProposalCase{"D:\\Trees\\Smith.ged", "", "Smith"},
                                         ProposalCase{"trees/Smith.ged", "", "Smith"},
                                         ProposalCase{"Smith.ged", "", "Smith"},
                                         ProposalCase{"~/trees/../../etc/passwd", "", "passwd"},
                                         ProposalCase{"..\\..\\Smith.ged", "", "Smith"},
                                         ProposalCase{"/home/ann/..", "", ""}));

} // namespace
