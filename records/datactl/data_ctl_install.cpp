// records/datactl/data_ctl_install.cpp: the control factories, the control host and the value
// access over the real data controls, and the value editors' date and record inputs.
#include "records/datactl/data_ctl_install.h"

#include "controls/value_inputs.h"
#include "database/dates/date_node.h"
#include "database/nodes/data_control_access.h"
#include "database/nodes/data_control_host.h"
#include "platform/base/prompt.h"
#include "records/datactl/data_ctl_assoc.h"
#include "records/datactl/data_ctl_assoc_combo.h"
#include "records/datactl/data_ctl_date.h"
#include "records/datactl/data_ctl_edit.h"
#include "records/datactl/data_ctl_enum.h"
#include "records/datactl/data_ctl_multi.h"

namespace {

// Each factory hands back a new control of type T that the caller then owns; CControlHost deletes
// it itself when the control's window cannot be made.
template <class T> CDataCtl* Make()
{
    return new T;
}

struct ClassRow {
    const char* name;
    CControlClass::Factory factory;
};

// One row per control class named in the field definitions; a name with no registered class is
// skipped by InstallDataControls, and DataControlHooks reports the rows in this order.
constexpr ClassRow kClasses[] = {
    {"CDataCtlEdit", &Make<CDataCtlEdit>},         {"CDataCtlName", &Make<CDataCtlName>},
    {"CDataCtlNumber", &Make<CDataCtlNumber>},     {"CDataCtlEditMulti", &Make<CDataCtlEditMulti>},
    {"CDataCtlAddress", &Make<CDataCtlAddress>},   {"CDataCtlFile", &Make<CDataCtlFile>},
    {"CDataCtlEnum", &Make<CDataCtlEnum>},         {"CDataCtlSex", &Make<CDataCtlSex>},
    {"CDataCtlEnumEdit", &Make<CDataCtlEnumEdit>}, {"CDataCtlDate", &Make<CDataCtlDate>},
    {"CDataCtlAge", &Make<CDataCtlAge>},           {"CDataCtlAssoc", &Make<CDataCtlAssoc>},
};

class CControlHost final : public IDataControlHost {
public:
    // The window style argument goes unused; the control is made not held, with no data path, and
    // only flags reach CreateCtl. The caller gets either a control whose window exists or null,
    // never a half-made one.
    CDataCtl* CreateControl(const CControlClass& controlClass, CDataNode& node, CWnd* parent,
                            const RECT& rect, IDataCtlOwner* owner, DWORD, UINT id,
                            DWORD flags) override
    {
        CDataCtl* control = controlClass.Create();
        if (!control)
            return nullptr;
        if (!control->CreateCtl(FALSE, rect, parent, &node, id, owner, nullptr, flags)) {
            delete control;
            return nullptr;
        }
        return control;
    }
};

class CControlAccess final : public IDataControlAccess {
public:
    bool GetText(CDataCtl& control, std::string& text) override
    {
        return control.GetValueText(text);
    }
    void SetText(CDataCtl& control, std::string_view text) override { control.SetValueText(text); }
    void SelectText(CDataCtl& control, int start, int end) override
    {
        control.SelectValueText(start, end);
    }
    void ClearModified(CDataCtl& control) override { control.ClearModified(); }
    // UpdateWindow paints the control at once, so it is seen before it takes the focus.
    void ShowAndFocus(CDataCtl& control) override
    {
        CWnd& wnd = control.GetWnd();
        wnd.ShowWindow(SW_SHOW);
        wnd.UpdateWindow();
        wnd.SetFocus();
    }
    void SetFocus(CDataCtl& control) override { control.GetWnd().SetFocus(); }
    bool GetCurSel(CDataCtl& control, int& position) override
    {
        return control.GetListSelection(position);
    }
    void SetCurSel(CDataCtl& control, int position) override { control.SetListSelection(position); }
    int GetCount(CDataCtl& control) override { return control.GetListCount(); }
    // The control is not consulted: the refusal is a plain OK message box with the given text.
    void RefuseValue(CDataCtl&, const std::string& message) override { MessageBox(message, MB_OK); }
};

// Both objects live for the whole program because InstallDataControls hands out their addresses,
// which stay registered until UninstallDataControls takes them back.
CControlHost g_host;
CControlAccess g_access;

// A plain function so that it can be passed where a function pointer is taken; the answer comes
// from the control itself.
bool UsesCompactDates(CDataCtl& control)
{
    return control.UsesCompactDates();
}

} // namespace

void InstallDataControls()
{
    for (const ClassRow& row : kClasses) {
        if (CControlClass* record = FindControlClass(row.name))
            record->SetFactory(row.factory);
    }
    SetDataControlHost(&g_host);
    SetDataControlAccess(&g_access);
    SetDateControlCompactModeQuery(&UsesCompactDates);
    InstalledInputFactory<IDateInput>() = &MakeDateInput;
    InstalledInputFactory<IRecordInput>() = &MakeRecordInput;
}

void UninstallDataControls()
{
    // Only the factories are taken out; the class records themselves stay registered.
    for (const ClassRow& row : kClasses) {
        if (CControlClass* record = FindControlClass(row.name))
            record->SetFactory(nullptr);
    }
    SetDataControlHost(nullptr);
    SetDataControlAccess(nullptr);
    SetDateControlCompactModeQuery(nullptr);
    InstalledInputFactory<IDateInput>() = nullptr;
    InstalledInputFactory<IRecordInput>() = nullptr;
}

// One entry per row of kClasses, then five for the host, the access, the compact-date query and
// the two inputs: twelve plus five, 17 in all. After InstallDataControls with every class
// registered all are true; after UninstallDataControls all are false.
std::vector<bool> DataControlHooks()
{
    std::vector<bool> hooks;
    for (const ClassRow& row : kClasses) {
        const CControlClass* record = FindControlClass(row.name);
        hooks.push_back(record && record->HasFactory());
    }
    hooks.insert(hooks.end(), {GetDataControlHost() != nullptr, GetDataControlAccess() != nullptr,
                               GetDateControlCompactModeQuery() != nullptr,
                               InstalledInputFactory<IDateInput>() != nullptr,
                               InstalledInputFactory<IRecordInput>() != nullptr});
    return hooks;
}
