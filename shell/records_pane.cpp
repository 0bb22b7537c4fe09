// shell/records_pane.cpp: the records window's kind.
#include "shell/records_pane.h"

#include "shell/app_ids.h"

int CRecordsPane::GetSubViewType() const
{
    return kSubViewRecords;
}
