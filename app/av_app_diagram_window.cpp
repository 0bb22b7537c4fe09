// app/av_app_diagram_window.cpp: the application object's part in diagrams: Show in Diagram for the
// selected person or couple, saved diagrams opened from their menus, a new person or couple
// shown in a diagram, and the Diagram Wizard.
#include "app/av_app.h"

#include "shell/app_ids.h"
#include "shell/main_frame.h"

#include "common/abort.h"

#include "database/dictionary/record_type_table.h"
#include "database/kin/ind_rec.h"
#include "database/nodes/change_tracking.h"
#include "database/records/fam_rec.h"
#include "database/records/record_id_state.h"
#include "diagrams/window/diagram_wizard.h"
#include "diagrams/window/sub_view_rel_tree.h"
#include "platform/base/paths.h"
#include "platform/base/prompt.h"
#include "platform/ui/windows/cmd_ui.h"

namespace {

// The position of each command in this array is the diagram kind that ShowInDiagram receives: the
// first entry passes kind 0, the second kind 1, and so on. Reordering the entries therefore
// changes which diagram each command draws.
constexpr UINT kDiagramKindCommands[] = {diagram_cmd::kShowAncestors, diagram_cmd::kShowDescendants,
                                         32774, 32900};
constexpr UINT kNewIndividualInDiagram = 32869, kNewCoupleInDiagram = 32870, kDiagramWizard = 32928;
constexpr const char* kMemoryError = "Memory error";

/// A new record of the list; null when it could not be made.
CRecordNode* NewRecordOf(int listIndex)
{
    // A list with no record-type root gives null without calling CreateChild. A child that is not
    // a CRecordNode also gives null, through the dynamic_cast.
    CDataNode* root = GetRecordTypeRoot(listIndex);
    return dynamic_cast<CRecordNode*>(root ? root->CreateChild(nullptr) : nullptr);
}

/// Deletes the records made for a diagram that could not be shown.
void DeleteMadeRecords(std::initializer_list<CRecordNode*> records)
{
    // Null entries are skipped, so callers can pass every pointer whether or not its record was
    // made. A record with no parent is left alone. The changes are announced once, after all
    // deletions.
    for (CRecordNode* record : records)
        if (record)
            if (CDataNode* root = record->GetParent())
                root->DeleteChild(record);
    NotifyChanges();
}

/// The file name without its folder and extension.
std::string DiagramName(const std::string& path)
{
    // The result keeps everything before the last dot: "Tree.dgm" gives "Tree" and "a.b.c" gives
    // "a.b". With no dot, rfind returns npos and substr(0, npos) keeps the whole name.
    std::string name = paths::FileName(path);
    return name.substr(0, name.rfind('.'));
}

} // namespace

void CAvApp::MapDiagramWindowCommands()
{
    for (int kind = 0; kind < int(std::size(kDiagramKindCommands)); ++kind) {
        const UINT id = kDiagramKindCommands[kind];
        // kind is captured by value, so each command keeps its own index after the loop moves on.
        MapCommand(id, [this, kind] { ShowInDiagram(kind, nullptr, nullptr); });
        MapUpdate(id, [this](CCmdUI* state) {
            CIndRec* person = nullptr;
            CFamRec* family = nullptr;
            // The command is enabled while a person or a family is selected. The pointers are only
            // needed as out parameters and are then dropped.
            state->Enable(GetSelectedIndividual(&person, &family) != 0);
        });
    }
    const auto always = [](CCmdUI* state) { state->Enable(TRUE); };
    MapCommand(kNewIndividualInDiagram, [this] { NewInDiagram(false); });
    MapUpdate(kNewIndividualInDiagram, always);
    MapCommand(kNewCoupleInDiagram, [this] { NewInDiagram(true); });
    MapUpdate(kNewCoupleInDiagram, always);
    MapCommand(kDiagramWizard, [this] {
        // The wizard's choice goes through the same ShowInDiagram as the menu commands, with its
        // own type, person and family.
        CDiagWizDlg wizard([this](int type, CIndRec* person,
                                  CFamRec* family) { ShowInDiagram(type, person, family); },
                           GetMainFrame());
        wizard.DoModal();
    });
    MapUpdate(kDiagramWizard, always);
}

void CAvApp::OpenSavedDiagramFile(const std::string& path)
{
    OpenSavedDiagram(path, DiagramName(path));
}

void CAvApp::NewInDiagram(bool couple)
{
    // Every pointer starts null, so that after an early stop or an exception DeleteMadeRecords
    // receives only the records that were actually made.
    CIndRec* person = nullptr;
    CFamRec* family = nullptr;
    CIndRec* husband = nullptr;
    CIndRec* wife = nullptr;
    bool shown = false;
    try {
        if (couple) {
            family = AsFamily(NewRecordOf(RECORD_LIST_FAM));
            bool cancelled = false;
            // Each record is made only if the one before it was, so a non-null wife means the
            // family and both spouses exist.
            husband = family ? family->AddNewSpouse(SEX_MALE, cancelled) : nullptr;
            wife = husband ? family->AddNewSpouse(SEX_FEMALE, cancelled) : nullptr;
        } else {
            person = AsIndividual(NewRecordOf(RECORD_LIST_INDI));
        }
        // The new records are announced before any diagram is built, whether or not all of them
        // were made.
        NotifyChanges();
        // A couple is shown only when its wife was made, which implies the family and the husband
        // were made too. A single person is shown only when that person was made.
        if (couple ? wife != nullptr : person != nullptr)
            shown = ShowInDiagram(kAllRelativesDiagram, person, family, true) != nullptr;
    } catch (...) {
        // Any exception ends the edit and leaves shown false, so control falls through to the
        // deletion and the message below.
        NotifyChanges();
        EndAbandonedOperation();
    }
    if (shown)
        return;
    // This line is reached on any failure, including ShowInDiagram returning null. The spouses are
    // listed before their family, so they are deleted first.
    DeleteMadeRecords({person, husband, wife, family});
    MessageBox(kMemoryError, MB_OK | MB_ICONEXCLAMATION);
}

CSubViewRelTree* CAvApp::ShowInDiagram(int kind, CIndRec* person, CFamRec* family,
                                       bool showProperties)
{
    // Menu commands pass neither a person nor a family, so the selection supplies them. The
    // selection may leave both null, which the next check catches.
    if (!person && !family)
        GetSelectedIndividual(&person, &family);
    if (!person && !family)
        return nullptr;
    // A family shown without a person needs a husband or a wife to root the tree on.
    if (!person && !family->GetHusband() && !family->GetWife()) {
        MessageBox("To display a family record in a diagram, it must have at least one parent.");
        return nullptr;
    }
    CSubViewRelTree* shown = nullptr;
    // A person takes priority and goes to BuildTree; otherwise the family goes to RebuildTree. If
    // the pane is not a CSubViewRelTree, shown stays null.
    ShowInWindowOfKind(kSubViewDiagram, RuntimeClassOf<CSubViewRelTree>(), [&](CSubView& pane) {
        auto* window = dynamic_cast<CSubViewRelTree*>(&pane);
        if (!window)
            return;
        if (person)
            window->BuildTree(person, true, kind, showProperties);
        else
            window->RebuildTree(family, true, kind, showProperties);
        shown = window;
    });
    // Null means no diagram was drawn; NewInDiagram treats that as a failure and deletes what it
    // made.
    return shown;
}

void CAvApp::OpenSavedDiagram(const std::string& path, const std::string& name)
{
    CIndRec* person = nullptr;
    CFamRec* family = nullptr;
    GetSelectedIndividual(&person, &family);
    // A selected family stands for its husband, or for its wife when it has no husband.
    if (!person && family)
        person = family->GetHusband() ? family->GetHusband() : family->GetWife();
    // The file is checked before the selection, so a missing file is reported even when nothing is
    // selected.
    if (!paths::IsFile(path)) {
        MessageBox("The custom diagram \"" + name + "\" is no longer in its folder (\"" + path +
                       "\").",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!person) {
        MessageBox("Select an individual first: a custom diagram opens for the selected "
                   "individual.",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowInWindowOfKind(kSubViewDiagram, RuntimeClassOf<CSubViewRelTree>(), [&](CSubView& pane) {
        if (auto* window = dynamic_cast<CSubViewRelTree*>(&pane))
            window->Parts().custom.OpenCustomDiagram(path, person, name);
    });
}
