// platform/ui/detail/hook_answers.cpp: the queues of answers for pickers, printer and font
// dialogs and pop-up menus.
#include "platform/ui/detail/hook_answers.h"

#include "platform/base/text.h"

#include <deque>
#include <utility>

namespace ui_detail::hooks {
namespace {

// Each kind of answer has its own first-in, first-out queue, so taking an answer for one kind
// never touches another.
std::deque<FileAnswer> g_fileAnswers;
std::deque<std::string> g_folderAnswers;
std::deque<std::function<UINT()>> g_popupAnswers;
std::deque<PrintJobAnswer> g_printJobAnswers;
std::deque<PrintSetupAnswer> g_printSetupAnswers;
// An inner nullopt is a queued Cancel. TakeFontAnswer wraps it once more, so there an outer
// nullopt means nothing was queued at all.
std::deque<std::optional<LOGFONT>> g_fontAnswers;
// These two hold only the last value set, and ForgetAnswers leaves them as they are.
std::vector<std::string> g_popupItems;
CWnd* g_messageBoxOwner = nullptr;
// How many more font creations are to fail. TakeFontFailure counts it down.
int g_fontFailures = 0;

// On an empty queue, reports, for example, "A font dialog was shown with no answer queued" and
// returns nullopt. Otherwise it moves the front answer out before popping it.
template <class T> std::optional<T> TakeFrom(std::deque<T>& queue, const char* what)
{
    if (queue.empty()) {
        ReportFailure(text::Format("%s was shown with no answer queued", what));
        return std::nullopt;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

void QueueFileAnswer(FileAnswer answer)
{
    g_fileAnswers.push_back(std::move(answer));
}

void QueueFolderAnswer(std::string path)
{
    g_folderAnswers.push_back(std::move(path));
}

void QueuePopupAnswer(std::function<UINT()> driver)
{
    g_popupAnswers.push_back(std::move(driver));
}

void QueuePrintJobAnswer(PrintJobAnswer answer)
{
    g_printJobAnswers.push_back(std::move(answer));
}

void QueuePrintSetupAnswer(PrintSetupAnswer answer)
{
    g_printSetupAnswers.push_back(answer);
}

void QueueFontAnswer(std::optional<LOGFONT> font)
{
    g_fontAnswers.push_back(font);
}

bool HasUnusedAnswers()
{
    return !g_fileAnswers.empty() || !g_folderAnswers.empty() || !g_popupAnswers.empty() ||
           !g_printJobAnswers.empty() || !g_printSetupAnswers.empty() || !g_fontAnswers.empty();
}

void ForgetAnswers()
{
    g_fileAnswers.clear();
    g_folderAnswers.clear();
    g_popupAnswers.clear();
    g_printJobAnswers.clear();
    g_printSetupAnswers.clear();
    g_fontAnswers.clear();
    // The failure count is reset too, so a count left over from one test does not fail fonts
    // later.
    g_fontFailures = 0;
}

void FailFontCreations(int count)
{
    // The count is replaced rather than added to: FailFontCreations(2) followed by
    // FailFontCreations(1) leaves one failure, and a zero or negative count makes none fail.
    g_fontFailures = count;
}

bool TakeFontFailure()
{
    // Example: after FailFontCreations(2), the calls answer true, true, and then false from then
    // on.
    if (g_fontFailures <= 0)
        return false;
    --g_fontFailures;
    return true;
}

std::optional<PrintJobAnswer> TakePrintJobAnswer()
{
    return TakeFrom(g_printJobAnswers, "A print dialog");
}

std::optional<PrintSetupAnswer> TakePrintSetupAnswer()
{
    return TakeFrom(g_printSetupAnswers, "A print-setup dialog");
}

std::optional<std::optional<LOGFONT>> TakeFontAnswer()
{
    return TakeFrom(g_fontAnswers, "A font dialog");
}

std::optional<FileAnswer> TakeFileAnswer()
{
    return TakeFrom(g_fileAnswers, "A file picker");
}

std::optional<std::string> TakeFolderAnswer()
{
    return TakeFrom(g_folderAnswers, "A folder picker");
}

std::optional<std::function<UINT()>> TakePopupAnswer()
{
    return TakeFrom(g_popupAnswers, "A pop-up menu");
}

void SetMessageBoxOwner(CWnd* owner)
{
    g_messageBoxOwner = owner;
}

CWnd* MessageBoxOwner()
{
    return g_messageBoxOwner;
}

void SetPopupItems(std::vector<std::string> items)
{
    g_popupItems = std::move(items);
}

const std::vector<std::string>& PopupItems()
{
    return g_popupItems;
}

} // namespace ui_detail::hooks
