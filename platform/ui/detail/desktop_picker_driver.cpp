// platform/ui/detail/desktop_picker_driver.cpp: keys and clicks sent to the desktop file
// picker's own widgets, and the watch that keeps a driven picker from hanging a test.
#include "platform/ui/detail/desktop_picker_driver.h"

#include "platform/ui/detail/hook_answers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace ui_detail {
namespace {

/// A key as the desktop delivers it to widget: to the pop-up that is open instead (the list of
/// names the File name box offers), which hands on to the widget what it does not use.
void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    if (QWidget* popup = QApplication::activePopupWidget())
        widget = popup;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

/// A click as the desktop gives it: a pop-up that is open (the list of names the File name box
/// offers) is closed by a click of its own first; the press gives the focus to the first widget
/// from widget up that takes it on a click.
void SendClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget* taker = widget; taker; taker = taker->parentWidget()) {
        if (taker->isEnabled() && (taker->focusPolicy() & Qt::ClickFocus)) {
            taker->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (taker->isWindow())
            break;
    }
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(widget, &release);
}

/// The picker's widgets as the driver reaches them.
class PickerWidgets final : public TestHooks::DesktopPicker {
public:
    explicit PickerWidgets(QFileDialog& dialog) : m_dialog(dialog) {}

    std::string NameText() const override
    {
        const QLineEdit* edit = Widget<QLineEdit>("fileNameEdit");
        return edit ? edit->text().toStdString() : std::string();
    }

    void TypeName(std::string_view text) override
    {
        QLineEdit* edit = Widget<QLineEdit>("fileNameEdit");
        if (!edit)
            return;
        edit->setFocus();
        SendKey(edit, Qt::Key_A, Qt::ControlModifier); // select what it holds
        for (const QChar c : QString::fromUtf8(text.data(), qsizetype(text.size())))
            SendKey(edit, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }

    void ChooseType(std::string_view text) override
    {
        QComboBox* types = Widget<QComboBox>("fileTypeCombo");
        if (!types)
            return;
        const int wanted = types->findText(QString::fromUtf8(text.data(), qsizetype(text.size())));
        if (wanted < 0) {
            hooks::ReportFailure("The file picker offers no type \"" + std::string(text) + "\"");
            return;
        }
        while (types->currentIndex() != wanted) {
            const int before = types->currentIndex();
            SendKey(types, before < wanted ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            if (types->currentIndex() == before) {
                hooks::ReportFailure("The file picker's type box did not move");
                return;
            }
        }
    }

    void ClickFiles(const std::vector<std::string>& names) override
    {
        QAbstractItemView* view = ShownList();
        if (!view)
            return;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const std::string& name : names) {
            const QModelIndex index = WaitForRow(*view, QString::fromStdString(name));
            if (!index.isValid()) {
                hooks::ReportFailure("The file picker does not list " + name);
                return;
            }
            view->scrollTo(index);
            SendClick(view->viewport(), view->visualRect(index).center(), modifiers);
            modifiers = Qt::ControlModifier;
        }
    }

    bool AcceptEnabled() const override
    {
        const QPushButton* button = AcceptButton();
        return button && button->isEnabled();
    }

    void ClickAccept() override
    {
        if (QPushButton* button = AcceptButton())
            SendClick(button, button->rect().center(), Qt::NoModifier);
    }

    void PressReturn() override
    {
        if (QLineEdit* edit = Widget<QLineEdit>("fileNameEdit"))
            SendKey(edit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }

    void PressEscape() override
    {
        if (QApplication::activePopupWidget()) // the first Escape closes the offered names
            SendKey(&m_dialog, Qt::Key_Escape, Qt::NoModifier);
        SendKey(&m_dialog, Qt::Key_Escape, Qt::NoModifier);
    }

private:
    template <class W> W* Widget(const char* name) const
    {
        auto* widget = m_dialog.findChild<W*>(QString::fromLatin1(name));
        if (!widget || !widget->isVisible())
            hooks::ReportFailure(std::string("The file picker shows no ") + name);
        return widget && widget->isVisible() ? widget : nullptr;
    }

    QPushButton* AcceptButton() const
    {
        const auto* box = Widget<QDialogButtonBox>("buttonBox");
        if (!box)
            return nullptr;
        return box->button(m_dialog.acceptMode() == QFileDialog::AcceptOpen
                               ? QDialogButtonBox::Open
                               : QDialogButtonBox::Save);
    }

    /// The list or the detail view, whichever the picker shows.
    QAbstractItemView* ShownList() const
    {
        for (const char* name : {"listView", "treeView"})
            if (auto* view = m_dialog.findChild<QAbstractItemView*>(QString::fromLatin1(name));
                view && view->isVisible())
                return view;
        hooks::ReportFailure("The file picker shows no list of files");
        return nullptr;
    }

    /// The row of that name once the folder is listed, which happens in the background.
    static QModelIndex WaitForRow(const QAbstractItemView& view, const QString& name)
    {
        const QDeadlineTimer deadline(5000);
        for (;;) {
            const QAbstractItemModel* model = view.model();
            for (int row = 0; model && row < model->rowCount(view.rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view.rootIndex());
                if (index.data().toString() == name)
                    return index;
            }
            if (deadline.hasExpired())
                return {};
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }

    QFileDialog& m_dialog;
};

} // namespace

void DriveWhenShown(QFileDialog& dialog, std::function<void(TestHooks::DesktopPicker&)> driver)
{
    auto* watch = new QTimer(&dialog);
    QObject::connect(watch, &QTimer::timeout, &dialog, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        hooks::ReportFailure("The file picker said: " + box->text().toStdString());
        box->reject();
    });
    watch->start(50);
    // The modal loop shows the picker before it runs this.
    QTimer::singleShot(0, &dialog, [&dialog, driver = std::move(driver)] {
        // Active, as the desktop makes it, so that its File name box has the focus it types in.
        dialog.activateWindow();
        QApplication::processEvents();
        PickerWidgets widgets(dialog);
        driver(widgets);
        if (dialog.isVisible()) {
            hooks::ReportFailure("The file picker was left open by its driver");
            dialog.reject();
        }
    });
}

} // namespace ui_detail
