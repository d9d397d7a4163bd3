// The calculator's boxes, questions and dialogs with the real viewer up, under the window manager.
// The viewer is a stay-on-top tool window over the calculator's top right corner; every box and
// dialog the calculator shows must lie above it, whole, while it is open: at the dialog's centre,
// just inside each corner of its frame (the title bar's close box among them) and at each of its
// buttons, the top-most viewable window of the X server's stacking (the root's children, with
// the window manager's frames) is the dialog's frame. Once the dialog is closed, the viewer is on
// top of the calculator's main window again. Checked with the calculator at 800 x 700, where
// the viewer covers most of it, and at its default size on a 1920 x 1200 screen, where the viewer
// covers its top right corner. Boxes opened from inside a dialog lie above it and the viewer too,
// also after a click on the viewer and one on the calculator. Every dialog, modal or not (the
// calculation's notification), lies above the viewer only while the calculator is the active
// program: another program's window activated over it covers it, and back in the calculator it is
// on top again. CTest runs it under all five window managers.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "support/xwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace std::chrono_literals;
using testsupport::WaitUntil;

namespace {

// The calculator's window as the settings file gives it (no size there: the default size, the
// screen's less 200 pixels each way), and whether the viewer then lies over every dialog's place.
struct TSizeCase {
    const char *Name;
    QByteArray Settings;
    QSize Inside;
    bool ViewerOverEveryDialog;
};

void PrintTo(const TSizeCase &c, std::ostream *os) { *os << c.Name; }

const TSizeCase kSizes[] = {
    {"Small", "[Main Window]\r\nLeft=60\r\nTop=40\r\nWidth=800\r\nHeight=700\r\n", QSize(800, 700), true},
    {"Default", "", QSize(1720, 1000), false},
};

class DialogsAboveViewer : public testsupport::TXDisplayTest, public ::testing::WithParamInterface<TSizeCase> {
protected:
    // What the window at a point is, for failure messages.
    std::string Named(quint64 frame) const
    {
        const auto known = F_Names.find(frame);
        return QStringLiteral("0x%1 (%2)")
            .arg(frame, 0, 16)
            .arg(known == F_Names.end() ? QStringLiteral("another window") : known->second)
            .toStdString();
    }

    // The points of the dialog that are not on top: one line each, with the window there; empty
    // when the dialog is on top at all of them.
    QStringList Covered(const QWidget &dialog) const
    {
        const quint64 window = dialog.windowHandle() ? dialog.windowHandle()->winId() : 0;
        // Framed by the window manager; a window without a frame (the version window) is given no
        // frame extents by some (KWin), or no frame window at all (metacity), and its placement is
        // taken once it is shown: the window is then its own top-level window.
        std::optional<testsupport::TXPlacement> placement = testsupport::XFramedPlacement(window);
        const bool framed = placement.has_value();
        if (!placement && (placement = testsupport::XPlacement(window)) && !placement->Viewable)
            placement.reset();
        const quint64 frame = testsupport::XTopLevelOf(window);
        if (!placement || !frame || (frame == window && framed))
            return {QStringLiteral("not shown in a frame")};
        const QRect outer = placement->FrameRect();
        std::vector<std::pair<QString, QPoint>> points{
            {QStringLiteral("centre"), outer.center()},
            {QStringLiteral("top left corner"), outer.topLeft() + QPoint(3, 3)},
            {QStringLiteral("top right corner"), outer.topRight() + QPoint(-3, 3)},
            {QStringLiteral("bottom left corner"), outer.bottomLeft() + QPoint(3, -3)},
            {QStringLiteral("bottom right corner"), outer.bottomRight() + QPoint(-3, -3)},
        };
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            if (button->isVisible() && button->window() == &dialog) {
                const QString name = !button->text().isEmpty()      ? button->text()
                                     : !button->toolTip().isEmpty() ? button->toolTip()
                                                                    : button->objectName();
                points.emplace_back(QStringLiteral("button \"%1\"").arg(name),
                                    placement->Inside.topLeft() + button->mapTo(&dialog, button->rect().center()));
            }
        QStringList covered;
        for (const auto &[where, point] : points)
            if (const quint64 top = testsupport::XTopWindowAt(point); top != frame)
                covered << QStringLiteral("%1 at %2,%3: %4")
                               .arg(where)
                               .arg(point.x())
                               .arg(point.y())
                               .arg(QString::fromStdString(Named(top)));
        return covered;
    }

    // The dialog is on top wherever it lies (the window manager may still be placing it: it is
    // given a while to do so).
    void ExpectOnTop(const QWidget &dialog, const char *what)
    {
        QStringList covered;
        const bool onTop = WaitUntil([&] { return (covered = Covered(dialog)).isEmpty(); }, 10s);
        EXPECT_TRUE(onTop) << what << " is not on top:\n  " << covered.join(QStringLiteral("\n  ")).toStdString();
        // It asked for its layer before its window was made: the window it has is the first one.
        ASSERT_TRUE(dialog.windowHandle());
        EXPECT_EQ(dialog.windowHandle()->winId(), dialog.winId()) << what << "'s window was made again";
        // Checked where the viewer lies: a dialog beside it would show nothing here.
        const std::optional<testsupport::TXPlacement> shown = testsupport::XFramedPlacement(dialog.winId());
        if (shown && GetParam().ViewerOverEveryDialog) {
            EXPECT_TRUE(shown->FrameRect().intersects(F_Viewer))
                << what << " lies beside the viewer, at " << testing::PrintToString(shown->FrameRect());
        }
    }

    // Where the dialog lies under the viewer: the user clicks the viewer, which comes over the
    // dialog, then the calculator's main window (where neither covers it), and the dialog is on
    // top again. Nothing to do where the viewer does not reach the dialog.
    void CoverAndComeBack(const QWidget &dialog, const char *what, const QWidget &main)
    {
        const QRect box =
            testsupport::XFramedPlacement(dialog.winId()).value_or(testsupport::TXPlacement{}).FrameRect();
        const QRect under = box & F_Viewer;
        if (under.isEmpty())
            return;
        EXPECT_TRUE(testsupport::ActivateXWindow(F_ViewerClient));
        EXPECT_TRUE(WaitUntil([&] { return testsupport::XTopWindowAt(under.center()) == F_ViewerFrame; }, 10s))
            << "the viewer did not come over " << what;
        const QRect mainFrame =
            testsupport::XFramedPlacement(main.winId()).value_or(testsupport::TXPlacement{}).FrameRect();
        EXPECT_TRUE(testsupport::ClickAt(mainFrame.bottomLeft() + QPoint(40, -40)));
        ExpectOnTop(dialog, (std::string(what) + " after a click on the viewer and one on the calculator").c_str());
    }

    // The user turns to another program while the dialog is open: its window, over the dialog's
    // place and activated, lies above the dialog (which leaves the stay-on-top layer while the
    // calculator is not the active program). Back in the calculator (a click on its main window),
    // the dialog is on top again, above the viewer.
    void AnotherProgramComesOver(const QWidget &dialog, const char *what, const QWidget &main)
    {
        // The user sees the dialog take the focus before turning away: a window manager that has
        // not yet focused a new dialog, or the toolkit passing the focus on to a modal one from the
        // main window just clicked, would otherwise activate it after the other program. The
        // calculation's notification, shown while the main window is active, is given the focus
        // by some window managers (xfwm4, late on a busy machine) and left without it by others
        // (metacity): a moment for it.
        const bool modal = dialog.windowModality() != Qt::NonModal;
        const bool focused = WaitUntil(
            [&] { return dialog.isActiveWindow() && testsupport::XActiveWindow() == dialog.winId(); }, modal ? 10s : 5s);
        if (modal) {
            ASSERT_TRUE(focused) << what << " did not get the focus";
        }
        const QRect place =
            testsupport::XFramedPlacement(dialog.winId()).value_or(testsupport::TXPlacement{}).FrameRect();
        // A title of its own: the window of the program started before may not be gone yet.
        const QString title = QStringLiteral("Another program %1").arg(++F_OtherPrograms);
        QProcess other;
        other.start(QStringLiteral("xmessage"),
                    {QStringLiteral("-title"), title, QStringLiteral("-geometry"),
                     QStringLiteral("%1x%2+%3+%4").arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y()),
                     QStringLiteral("Another program's window")});
        quint64 otherWindow = 0;
        ASSERT_TRUE(WaitUntil([&] { return (otherWindow = testsupport::XShownWindowTitled(title)) != 0; }, 60s))
            << "another program's window was not shown";
        F_Names[testsupport::XTopLevelOf(otherWindow)] = QStringLiteral("another program's window");
        EXPECT_TRUE(testsupport::ActivateXWindow(otherWindow));
        // The dialog has left the stay-on-top layer, as the window manager shows it.
        quint64 active = 0;
        const auto inLayer = [&dialog] {
            return testsupport::XAtomNames(dialog.winId(), QStringLiteral("_NET_WM_STATE"))
                .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
        };
        EXPECT_TRUE(WaitUntil([&] { return (active = testsupport::XActiveWindow()) == otherWindow && !inLayer(); }, 10s))
            << "the calculator's dialog stayed above other programs: the active window is "
            << Named(testsupport::XTopLevelOf(active)) << ", " << what << (inLayer() ? " in" : " out of")
            << " the stay-on-top layer";
        EXPECT_TRUE(WaitUntil([&] { return testsupport::XStackedAbove(otherWindow, dialog.winId()); }, 10s))
            << "another program's window lies under " << what;
        const QRect mainFrame =
            testsupport::XFramedPlacement(main.winId()).value_or(testsupport::TXPlacement{}).FrameRect();
        EXPECT_TRUE(testsupport::ClickAt(mainFrame.bottomLeft() + QPoint(40, -40)));
        ExpectOnTop(dialog, (std::string(what) + ", the calculator active again").c_str());
        other.kill();
        other.waitForFinished(10000);
    }

    // The viewer is back on top of the main window: at its centre, the viewer's frame.
    void ExpectViewerOnTop(const char *after)
    {
        quint64 top = 0;
        EXPECT_TRUE(WaitUntil([&] { return (top = testsupport::XTopWindowAt(F_Viewer.center())) == F_ViewerFrame; }, 10s))
            << "after " << after << ", the window at the viewer's centre is " << Named(top);
    }

    QRect F_Viewer;
    quint64 F_ViewerClient = 0;
    quint64 F_ViewerFrame = 0;
    std::map<quint64, QString> F_Names;
    int F_OtherPrograms = 0;
};

// One command of the calculator that shows a dialog: whether the part has unsaved changes when it
// runs, and how it is given.
struct TDialogCase {
    const char *Name;
    bool Changed;
    std::function<void(pivora::TForm_Main &)> Open;
    bool ViewerClicked = false; // the user clicks the viewer, then the calculator, while it is open
    bool AnotherProgram = false; // the user turns to another program, then back, while it is open (and its inner box)
    // A box the dialog opens from within (named), and how: the user clicks the viewer, then the
    // calculator, while both are open.
    const char *InnerName = nullptr;
    std::function<void(QDialog &)> OpenInner = {};
};

// Clicks the dialog's push button with the text (mnemonics left out), on its page first where it
// lies on a page of tabs.
void ClickButton(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text().remove(u'&') == text) {
            for (QTabWidget *pages : dialog.findChildren<QTabWidget *>())
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->widget(i)->isAncestorOf(button))
                        pages->setCurrentIndex(i);
            EXPECT_TRUE(button->isVisible() && button->isEnabled()) << text.toStdString() << " cannot be clicked";
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

std::function<void(pivora::TForm_Main &)> Triggers(const char *action)
{
    return [action](pivora::TForm_Main &w) {
        QAction *a = w.findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << "no action " << action;
        a->trigger();
    };
}

TEST_P(DialogsAboveViewer, EveryBoxAndDialogLiesAboveTheViewer)
{
    testsupport::TScopedProgramFolders folders;
    if (!GetParam().Settings.isEmpty())
        folders.WriteFile("home/.local/share/Pivora/Pivora.cfg", GetParam().Settings);
    const QString notAPart = folders.WriteFile("parts/notes.txt", "not a part\r\n");

    // The real message boxes and file dialogs; the viewer started as the calculator starts it.
    testsupport::TKeptStarter starter;
    const auto program = pivora::StartPivora({"pivora"}, {nullptr, nullptr, &starter, false});
    pivora::TForm_Main &w = program->Main();
    std::optional<testsupport::TXPlacement> main;
    // Framed, and the window knows its frame (the viewer is placed by it).
    ASSERT_TRUE(WaitUntil(
        [&] {
            main = testsupport::XFramedPlacement(w.winId());
            return main && w.frameGeometry() == main->FrameRect();
        },
        60s))
        << "the calculator's window is not shown in a frame";
    ASSERT_EQ(main->Inside.size(), GetParam().Inside);
    w.Part().EditLRACell(1, 1, "100");
    w.Part().EditLRACell(1, 3, "90");
    w.Part().EditLRACell(1, 4, "50");

    w.ShowLumetra();
    ASSERT_TRUE(starter.Started.Started()) << "the viewer was not started";
    // The viewer at the calculator's top right corner, once it has placed itself there.
    quint64 viewer = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            main = testsupport::XFramedPlacement(w.winId());
            const std::vector<testsupport::TShownWindow> shown = testsupport::ShownWindows(starter.Started.Pid);
            viewer = shown.size() == 1 ? shown[0].Id : 0;
            const std::optional<testsupport::TXPlacement> placed =
                viewer ? testsupport::XFramedPlacement(viewer) : std::nullopt;
            F_Viewer = placed ? placed->FrameRect() : QRect();
            return main && placed && F_Viewer.topRight() == main->FrameRect().topRight();
        },
        60s))
        << "the viewer is not shown at the calculator's top right corner; it is at "
        << testing::PrintToString(F_Viewer) << ", the calculator at "
        << testing::PrintToString(main ? main->FrameRect() : QRect());
    F_ViewerClient = viewer;
    F_ViewerFrame = testsupport::XTopLevelOf(viewer);
    F_Names = {{F_ViewerFrame, QStringLiteral("the viewer")},
               {testsupport::XTopLevelOf(w.winId()), QStringLiteral("the calculator's main window")}};
    ExpectViewerOnTop("the viewer started");

    const QString existing = folders.WriteFile("parts/existing.qvk", "not a part\r\n");
    const TDialogCase cases[] = {
        {"New's confirmation", true, Triggers("Action_ClearAllData"), true, true},
        {"the save question before Open", true, Triggers("Action_Open")},
        {"Open", false, Triggers("Action_Open")},
        {"Save As", false, Triggers("Action_SaveAs"), false, true, "its question whether to replace a file",
         [&existing](QDialog &dialog) {
             // The path typed whole, as the user types it, and Enter.
             auto *files = qobject_cast<QFileDialog *>(&dialog);
             ASSERT_TRUE(files) << "Save As is no file dialog";
             auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
             ASSERT_TRUE(name) << "Save As has no file name to type";
             name->setText(existing);
             QMetaObject::invokeMethod(files, "accept");
         }},
        {"the error box of a dropped file that is no part", false,
         [&notAPart](pivora::TForm_Main &main) { main.WMDropFiles({notAPart}); }},
        {"Show Clipboard Data List", false, Triggers("Action_ShowClipboardList")},
        {"Calculate Last Length's question", false, Triggers("Action_CalcLastLength")},
        {"Convert Distance Units", false, Triggers("Action_ConvertUnits")},
        {"Properties", false, Triggers("Action_Properties"), false, false, "its font dialog",
         [](QDialog &dialog) { ClickButton(dialog, QStringLiteral("Set Font for Edit Controls in pane")); }},
        {"Set Bend Count", false,
         [](pivora::TForm_Main &main) {
             auto *button = main.findChild<QAbstractButton *>(QStringLiteral("sBitBtn_SetBendCount"));
             ASSERT_TRUE(button);
             button->click();
         }},
        {"Print LRA Grid", false, Triggers("Action_PrintLRA"), false, false, "its printer properties",
         [](QDialog &dialog) { ClickButton(dialog, QStringLiteral("Properties")); }},
        {"Set the LRA Grid Font", false, Triggers("Action_FontLRA")},
        {"Version Information", false, Triggers("Action_VersionInformation")},
    };
    for (const TDialogCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Changed)
            w.Part().SetOutsideDiameter(w.Part().OutsideDiameter() + 1);
        else
            w.Part().RememberSavedData();
        ASSERT_EQ(w.Part().DataChanged(), c.Changed);
        // The user works in the calculator's window: it is active when the command comes.
        ASSERT_TRUE(testsupport::ActivateXWindow(w.winId()));
        {
            testsupport::TModalWatch watch(
                [&](QDialog *dialog) {
                    ExpectOnTop(*dialog, c.Name);
                    if (c.ViewerClicked)
                        CoverAndComeBack(*dialog, c.Name, w);
                    if (c.AnotherProgram)
                        AnotherProgramComesOver(*dialog, c.Name, w);
                    if (c.OpenInner) {
                        // The box opened from within lies above the viewer, and the dialog with it.
                        testsupport::TModalWatch inner(
                            [&](QDialog *box) {
                                EXPECT_NE(box, dialog) << "no box opened from within";
                                ExpectOnTop(*box, c.InnerName);
                                CoverAndComeBack(*box, c.InnerName, w);
                                if (c.AnotherProgram)
                                    AnotherProgramComesOver(*box, c.InnerName, w);
                                box->reject();
                            },
                            60s, QString::fromLatin1(c.InnerName));
                        c.OpenInner(*dialog);
                        EXPECT_TRUE(inner.Acted());
                        ExpectOnTop(*dialog, (std::string(c.Name) + ", its inner box closed").c_str());
                    }
                    dialog->reject();
                },
                60s, QString::fromLatin1(c.Name));
            c.Open(w);
            EXPECT_TRUE(watch.Acted());
        }
        ExpectViewerOnTop(c.Name);
    }

    // The calculation's notification, a window of its own beside the main window's work: a
    // negative diameter makes the calculation report.
    ASSERT_TRUE(testsupport::ActivateXWindow(w.winId()));
    QWidget *notify = w.findChild<QWidget *>(QStringLiteral("Form_CalcNotify"));
    ASSERT_TRUE(notify);
    w.Part().SetOutsideDiameter(-1);
    w.Part().EditLRACell(1, 1, "110");
    ASSERT_TRUE(notify->isVisible()) << "the calculation reported nothing";
    ExpectOnTop(*notify, "the calculation's notification");
    // It may stay open while the user turns to another program.
    AnotherProgramComesOver(*notify, "the calculation's notification", w);
    notify->hide();
    ExpectViewerOnTop("the calculation's notification");

    w.Part().RememberSavedData();
    w.close();
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogsAboveViewer, ::testing::ValuesIn(kSizes),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
