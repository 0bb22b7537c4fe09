// diagrams/window/rel_tree_edit_text.cpp: the editor's override text of a box, typed in the Text
// dialog over the one selected box's text and given to the box through the document.
#include "diagrams/window/rel_tree_editor.h"

#include "controls/text_dlg.h"
#include "diagrams/diagram_document.h"
#include "platform/base/prompt.h"
#include "platform/ui/windows/wnd.h"

#include <string>

void CRelTreeEditor::OverrideText()
{
    if (m_doc.Selection().Size() != 1)
        return;
    CDiagElem& box = *m_doc.Selection().Boxes()[0];
    CTextDlg dialog(&m_view.Window());
    dialog.m_caption = "Override Default Text";
    // Every line feed not after a carriage return becomes a line break of the edit.
    const std::string text = box.GetText();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            dialog.m_text += '\r';
        dialog.m_text += text[i];
    }
    if (dialog.DoModal() != IDOK)
        return;
    m_doc.SetOverrideText(box, dialog.m_text.c_str());
}
