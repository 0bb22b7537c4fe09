// tests/reports/window/report_window_fixture.h: what the Report window's tests share: an
// application on the virtual printer with the reports' device over it, and a Report window in a
// host window.
#pragma once

#include "reports/window/sub_view_report.h"

#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/resources/resources.h"
#include "platform/ui/windows/app.h"
#include "platform/ui/windows/test_hooks.h"
#include "reports/rpt_gen.h"
#include "reports/window/rpt_services.h"
#include "shell/printer_setup.h"
#include "tests/database/records/record_test_support.h"
#include "tests/support/window_test.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace rpt_window_test {

class ReportWindowFixture : public record_test::CRecordTest {
protected:
    void SetUp() override
    {
        CRecordTest::SetUp();
        PrepareEnvironment();
        test_support::UseCompiledResources();
        TestHooks::SetNoPrinter(false);
        if (!AfxGetApp())
            m_app = std::make_unique<CWinApp>("Report Window Test");
        ASSERT_TRUE(AfxGetApp()->GetPrinterSettings().LoadDefaults());
        m_printer = std::make_unique<CAppPrinter>(AfxGetApp()->GetPrinterSettings());
        m_device = std::make_unique<CRptPrinterDevice>(*m_printer);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 900, 560), nullptr, 0));
        m_window = std::make_unique<CSubViewReport>();
        CWnd& wnd = *m_window;
        ASSERT_TRUE(wnd.Create("AvSubView", "AV Subview", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 900, 560), &m_host, 99));
    }
    void TearDown() override
    {
        m_window.reset();
        m_host.DestroyWindow();
        m_device.reset();
        m_printer.reset();
        m_app.reset();
        TestHooks::DeliverPosted();
        TestHooks::TakeMessages();
        CRecordTest::TearDown();
    }
    /// What a test needs in place before the application starts (its profile folders).
    virtual void PrepareEnvironment() {}

    CWnd m_host;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CAppPrinter> m_printer;
    /// The canvases reports shown in m_window are laid out on.
    std::unique_ptr<CRptPrinterDevice> m_device;
    std::unique_ptr<CSubViewReport> m_window;
};

/// The texts of the controls ids of window that the controls cut: each measured in the font of
/// the window's template, wrapped to its control's width as a static wraps it.
inline std::vector<std::string> CutTexts(CWnd& window, UINT templateId,
                                         std::initializer_list<int> ids)
{
    const CDialogTemplate* dialog = AppResources().FindDialog(templateId);
    if (!dialog)
        return {"no template"};
    const LOGFONT logFont = dialog->GetFont();
    std::vector<std::string> cut;
    TestHooks::RenderDC(1, 1, [&](CDC& dc) {
        CFont font;
        font.CreateFontIndirect(&logFont);
        CFont* old = dc.SelectObject(&font);
        for (const int id : ids) {
            std::string text;
            CRect shown;
            if (CWnd* control = window.GetDlgItem(id)) {
                control->GetWindowText(text);
                control->GetClientRect(&shown);
            }
            CRect needed(0, 0, shown.Width(), 0);
            dc.DrawText(text, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            if (needed.Width() > shown.Width() || needed.Height() > shown.Height())
                cut.push_back(text);
        }
        dc.SelectObject(old);
    });
    return cut;
}

} // namespace rpt_window_test
