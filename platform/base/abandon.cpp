// platform/base/abandon.cpp: the causes of abandoned operations.
#include "platform/base/abandon.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace {

// The report lives in a function-local static, so it is made on first use, whatever order the
// program's other statics start in.
std::function<void(const std::string&)>& OutOfMemoryReport()
{
    static std::function<void(const std::string&)> report;
    return report;
}

} // namespace

AbandonCause CauseOfAbandon()
{
    try {
        // Rethrows the exception being handled so its type can be matched below; any other type
        // passes out of this function as it is.
        throw;
    } catch (const COperationAborted&) {
        return AbandonCause::Aborted;
    } catch (const std::bad_alloc&) {
        return AbandonCause::OutOfMemory;
    } catch (const std::length_error&) {
        return AbandonCause::OutOfMemory;
    }
}

AbandonCause EndAbandonedOperation()
{
    const AbandonCause cause = CauseOfAbandon();
    if (cause == AbandonCause::OutOfMemory)
        ReportOutOfMemory();
    return cause;
}

AbandonCause CauseOfAbandon(const std::exception_ptr& kept)
{
    try {
        // Inside the handler below, the kept exception is the current one, so the overload without
        // arguments can rethrow and sort it.
        std::rethrow_exception(kept);
    } catch (...) {
        return CauseOfAbandon();
    }
}

AbandonCause EndAbandonedOperation(const std::exception_ptr& kept)
{
    const AbandonCause cause = CauseOfAbandon(kept);
    if (cause == AbandonCause::OutOfMemory)
        ReportOutOfMemory();
    return cause;
}

void ReportOutOfMemory()
{
    // An empty function tests false, so with no report installed nothing is told.
    if (const auto& report = OutOfMemoryReport())
        report("Memory error");
}

void SetOutOfMemoryReport(std::function<void(const std::string&)> report)
{
    OutOfMemoryReport() = std::move(report);
}

const std::function<void(const std::string&)>& GetOutOfMemoryReport()
{
    return OutOfMemoryReport();
}
