// "Show Lumetra" in the running program: the part's hand-over file written to the hand-over
// folder, the viewer started with its command line and working folder (a stand-in program records
// them), a hand-over file that cannot be written, and one viewer at a time: showing again ends the
// viewer the program started before, and no other, and closing the program ends none.
#include "pivora/part/handover.h"
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"
#include "support/processes.h"
#include "support/recordingmessages.h"
#include "support/scopedenv.h"
#include "uitesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>

#include <algorithm>

using testsupport::Control;
using testsupport::TScopedProgramFolders;
using namespace std::chrono_literals;

namespace {

class HandOverProgram : public ::testing::Test {
protected:
    // The program with a part of one bend, typed into its controls.
    void StartWith(platform::IProgramStarter *starter)
    {
        F_Program = pivora::StartPivora({"pivora"}, {&Messages, &Dialogs, starter, false});
        QApplication::processEvents();
        pivora::TForm_Main &w = Main();
        auto &lra = Control<pivora::TCellGridWidget>(w, "AdvStringGrid_LRAdata");
        w.Part().SetBendCount(1);
        lra.CommitCellText(1, 1, "100");
        lra.CommitCellText(3, 1, "90");
        lra.CommitCellText(4, 1, "50");
        lra.CommitCellText(1, 2, "100");
        Control<QDoubleSpinBox>(w, "RealEdit_OD").setValue(25.4);
        Control<QDoubleSpinBox>(w, "RealEdit_CutLength").setValue(1000);
        Control<QLineEdit>(w, "Edit_PartName").setText("P-1");
    }
    pivora::TForm_Main &Main() { return F_Program->Main(); }
    // Closes the main window, not saving the part, and ends the program.
    void EndProgram()
    {
        Messages.Answer = platform::TAnswer::No;
        Main().close();
        F_Program.reset();
    }
    void ShowLumetra() { Control<QAction>(Main(), "Action_ShowLumetra").trigger(); }

    TScopedProgramFolders Folders;
    testsupport::TScopedDefaultLocale Locale{QLocale::c()};
    testsupport::TRecordingMessages Messages;
    testsupport::TScriptedFileDialogs Dialogs;

private:
    std::unique_ptr<pivora::TPivoraProgram> F_Program;
};

TEST_F(HandOverProgram, WritesThePartsFileAndStartsTheViewerBesideTheWindow)
{
    StartWith(nullptr); // the real, detached start
    pivora::TForm_Main &w = Main();
    w.SetViewerProgram(PV_VIEWER_STANDIN);
    w.move(100, 50);
    const QRect frame = w.frameGeometry();
    ShowLumetra();

    // The hand-over folder holds the part's hand-over file, the diameter and part name included.
    const QString expected = Folders.Path("expected.dat");
    ASSERT_TRUE(pivora::WriteHandOverFile(w.Part(), expected));
    const QByteArray written = TScopedProgramFolders::ReadFile(Folders.AppData() + "lumetra.dat");
    EXPECT_EQ(written, TScopedProgramFolders::ReadFile(expected));
    EXPECT_TRUE(written.contains("$pnum P-1\r\n"));
    EXPECT_TRUE(written.contains("$mxyz 3\r\n"));
    EXPECT_TRUE(written.contains("TBDI 25.40000000\r\n"));

    const QString call = Folders.AppData() + "viewer_call.txt";
    ASSERT_TRUE(testsupport::WaitUntil([&call] { return QFileInfo::exists(call); }, 20s))
        << "the viewer stand-in did not record its start within 20 s";
    const QStringList lines = QString::fromUtf8(TScopedProgramFolders::ReadFile(call)).split(u'\n', Qt::SkipEmptyParts);
    const QStringList arguments = {QFileInfo(Folders.AppData()).canonicalFilePath(), "alignment=1",
                                   "x=" + QString::number(frame.x() + frame.width()), "y=" + QString::number(frame.y())};
    EXPECT_EQ(lines, arguments);
    EXPECT_TRUE(Messages.Warnings.isEmpty());
}

TEST_F(HandOverProgram, AFileThatCannotBeWrittenStartsNoViewer)
{
    testsupport::TRecordingStarter starter;
    StartWith(&starter);
    QDir().mkpath(Folders.AppData() + "lumetra.dat"); // a folder where the file should go
    ShowLumetra();
    ASSERT_EQ(Messages.Warnings.size(), 1);
    EXPECT_TRUE(Messages.Warnings[0].contains(Folders.AppData() + "lumetra.dat"));
    EXPECT_TRUE(starter.Starts.empty());

    // Once it can be written, the viewer next to the program is started in the hand-over folder.
    QDir(Folders.AppData() + "lumetra.dat").removeRecursively();
    ShowLumetra();
    ASSERT_EQ(starter.Starts.size(), 1u);
    EXPECT_EQ(starter.Starts[0].Program, QCoreApplication::applicationDirPath() + "/lumetra");
    EXPECT_EQ(starter.Starts[0].WorkingFolder, Folders.AppData());
    EXPECT_EQ(starter.Starts[0].Arguments, pivora::ViewerArguments(Main().frameGeometry()));
}

TEST_F(HandOverProgram, ShowingAgainEndsTheViewerItStartedAndNoOther)
{
    StartWith(nullptr);
    Main().SetViewerProgram(PV_VIEWER_STANDIN);
    const QString folder = Folders.AppData();
    QDir().mkpath(folder);
    const testsupport::TScopedEnv stays("VIEWER_STANDIN_STAYS", "1");
    const testsupport::TProcessSweep sweep(PV_VIEWER_STANDIN, folder);
    auto viewers = [&folder] { return testsupport::RunningProcesses(PV_VIEWER_STANDIN, folder); };
    auto sorted = [](std::vector<qint64> pids) {
        std::sort(pids.begin(), pids.end());
        return pids;
    };

    // A viewer started some other way, in the same folder.
    qint64 stranger = 0;
    ASSERT_TRUE(QProcess::startDetached(PV_VIEWER_STANDIN, {"other"}, folder, &stranger));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return viewers() == std::vector<qint64>{stranger}; }, 10s));

    ShowLumetra();
    const platform::TStartedProgram first = Main().ViewerStarter().Current();
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return viewers() == sorted({stranger, first.Pid}); }, 10s))
        << "the first viewer does not run beside the other one";

    ShowLumetra();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !Main().ViewerStarter().Waiting(); }, 10s))
        << "the viewer before was not ended";
    const platform::TStartedProgram second = Main().ViewerStarter().Current();
    ASSERT_TRUE(second.Started());
    EXPECT_NE(second.Pid, first.Pid);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return viewers() == sorted({stranger, second.Pid}); }, 10s))
        << "not the other viewer and the second one run";

    // Closing the program ends no viewer.
    EndProgram();
    EXPECT_FALSE(testsupport::WaitUntil([&] { return viewers() != sorted({stranger, second.Pid}); }, 500ms))
        << "a viewer ended with the program";
}

} // namespace
