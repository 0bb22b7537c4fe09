// tests/support/test_support.cpp: the shared test environment.
#include "tests/support/test_support.h"

#include "platform/base/abandon.h"
#include "platform/base/prompt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace test_support {
namespace {

// Path of the private folder. It stays empty until SetUp succeeds, and TearDown removes nothing
// while it is empty.
std::string g_root;
CPromptScript g_prompt;
// Counts the folders NewFolder has made, so a repeated name still gives a new path. NewFolder("a")
// twice gives root/a-1 and then root/a-2.
int g_folders = 0;
// These two checks run around each test in CCleanStart. They default to the scripted prompt, and
// WatchEachTest replaces both.
std::function<bool()> g_hasUnusedAnswers = [] { return g_prompt.HasQueuedAnswers(); };
std::function<void()> g_forgetAnswers = [] { g_prompt.Forget(); };

/// Starts each test clean, so that one fault fails one test, not every test after it.
class CCleanStart final : public testing::EmptyTestEventListener {
    // Forgetting at the start keeps answers or records left by an earlier, failed test out of this
    // one.
    void OnTestStart(const testing::TestInfo&) override { g_forgetAnswers(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        EXPECT_FALSE(g_hasUnusedAnswers()) << "The test left an answer that nothing asked for";
    }
};

} // namespace

// mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array. If it fails, the
// program exits with code 2 before any test runs.
void SetUp()
{
    char pattern[] = "/tmp/ardenvel-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    g_root = made;
    for (const char* sub : {"config", "data", "tmp"})
        std::filesystem::create_directories(g_root + "/" + sub);
    // The last argument of 1 overwrites any value the environment already had, so no test reads or
    // writes the user's real folders.
    setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_root + "/data").c_str(), 1);
    setenv("TMPDIR", (g_root + "/tmp").c_str(), 1);
    g_prompt.SetOnUnanswered([](const std::string& text) {
        ADD_FAILURE() << "A message box was shown with no answer queued: " << text;
    });
    SetPrompt(&g_prompt);
    // Google Test takes ownership of the appended listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new CCleanStart);
    // As the window layer does: the message in a stop box.
    SetOutOfMemoryReport(
        [](const std::string& message) { MessageBox(message, MB_OK | MB_ICONSTOP); });
}

void WatchEachTest(std::function<bool()> hasUnusedAnswers, std::function<void()> forgetAnswers)
{
    g_hasUnusedAnswers = std::move(hasUnusedAnswers);
    g_forgetAnswers = std::move(forgetAnswers);
}

void TearDown()
{
    SetPrompt(nullptr);
    // Passing an error code makes a failed removal silent instead of throwing while the program
    // ends.
    std::error_code ignored;
    if (!g_root.empty())
        std::filesystem::remove_all(g_root, ignored);
}

CPromptScript& Prompt()
{
    return g_prompt;
}

const std::string& TempDir()
{
    return g_root;
}

std::string NewFolder(std::string_view name)
{
    // The counter makes each path unique. A name of "db" on the third call gives root/db-3.
    const std::string path = g_root + "/" + std::string(name) + "-" + std::to_string(++g_folders);
    std::filesystem::create_directories(path);
    return path;
}

std::string WriteFile(const std::string& path, std::string_view bytes)
{
    // trunc replaces any earlier content, and binary keeps the bytes exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string MakePipe(const std::string& path)
{
    // A failed mkfifo records a nonfatal failure naming the path, but the path is still returned.
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    return path;
}

bool ReturnsWithoutWaitingOnPipe(const std::string& path, const std::function<void()>& step)
{
    using namespace std::chrono_literals;
    // The step runs on its own thread, so this thread stays free to release it from a blocked
    // open.
    std::future<void> done = std::async(std::launch::async, step);
    bool waited = false;
    // The first wait lasts five seconds. Once it times out, waited stays true, the pipe is opened
    // and closed every 100 ms until the step returns, and the result is false.
    while (done.wait_for(waited ? 100ms : 5s) != std::future_status::ready) {
        waited = true;
        // Opened for reading and writing, the pipe has both ends for a moment: a waiting open
        // goes on, and a read then finds the end of the pipe.
        const int bothEnds = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (bothEnds >= 0)
            close(bothEnds);
    }
    // get rethrows any exception the step threw.
    done.get();
    return !waited;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened yields an empty string.
    content << in.rdbuf();
    return content.str();
}

std::string DataPath(std::string_view relative)
{
    // Joins the relative path to ARDENVEL_TEST_DATA with one slash.
    return std::string(ARDENVEL_TEST_DATA) + "/" + std::string(relative);
}

std::vector<std::string> TextsOf(const std::vector<CPromptScript::Shown>& shown)
{
    std::vector<std::string> texts;
    for (const CPromptScript::Shown& box : shown)
        texts.push_back(box.text);
    return texts;
}

} // namespace test_support
