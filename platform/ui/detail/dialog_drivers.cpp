// platform/ui/detail/dialog_drivers.cpp: the queues of dialog and sheet drivers.
#include "platform/ui/detail/dialog_drivers.h"

#include "platform/base/text.h"
#include "platform/ui/detail/hook_answers.h"

#include <deque>
#include <utility>

namespace ui_detail::hooks {
namespace {

// Pairs a driver with the template it expects; a templateId of 0 lets it drive any dialog.
struct QueuedDialog {
    UINT templateId;
    DialogDriver driver;
};

// Both queues are first in, first out, so a test queues its drivers in the order the dialogs and
// sheets will appear.
std::deque<QueuedDialog> g_dialogDrivers;
std::deque<SheetDriver> g_sheetDrivers;

} // namespace

void QueueDialogDriver(UINT templateId, DialogDriver driver)
{
    g_dialogDrivers.push_back({templateId, std::move(driver)});
}

void QueueSheetDriver(SheetDriver driver)
{
    g_sheetDrivers.push_back(std::move(driver));
}

DialogDriver TakeDialogDriver(UINT templateId)
{
    if (g_dialogDrivers.empty()) {
        ReportFailure(text::Format("Dialog %u was shown with no driver queued", templateId));
        return {};
    }
    // The driver is popped before the template check, so a mismatch still uses it up. Example:
    // with (5, d1) then (0, d2) queued, showing dialog 7 reports the failure and drops d1, and the
    // next dialog gets d2.
    QueuedDialog next = std::move(g_dialogDrivers.front());
    g_dialogDrivers.pop_front();
    if (next.templateId != 0 && next.templateId != templateId) {
        ReportFailure(text::Format("Dialog %u was shown while the next driver was for dialog %u",
                                   templateId, next.templateId));
        return {};
    }
    return std::move(next.driver);
}

SheetDriver TakeSheetDriver()
{
    if (g_sheetDrivers.empty()) {
        ReportFailure("A property sheet was shown with no driver queued");
        return {};
    }
    SheetDriver next = std::move(g_sheetDrivers.front());
    g_sheetDrivers.pop_front();
    return next;
}

bool HasUnusedDrivers()
{
    return !g_dialogDrivers.empty() || !g_sheetDrivers.empty();
}

// Empties both queues without reporting anything, so drivers a test left unused are not taken by a
// later dialog.
void ForgetDrivers()
{
    g_dialogDrivers.clear();
    g_sheetDrivers.clear();
}

} // namespace ui_detail::hooks
