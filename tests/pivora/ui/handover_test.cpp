// The hand-over to the viewer: the QD file of the shown points, the viewer's command line and
// working folder (a stand-in program records them), and a hand-over file that cannot be written.
#include "pivora/part/handover.h"
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/properties.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>

using testsupport::TScopedProgramFolders;
using namespace std::chrono_literals;

namespace {

TEST(HandOver, ViewerArgumentsNameTheRightEdgeAndTheTop)
{
    EXPECT_EQ(pivora::ViewerArguments(QRect(100, 50, 800, 600)), QStringList({"alignment=1", "x=900", "y=50"}));
    EXPECT_EQ(pivora::ViewerArguments(QRect(-1500, -20, 1024, 700)), QStringList({"alignment=1", "x=-476", "y=-20"}));
}

class HandOverProgram : public ::testing::TestWithParam<QLocale> {
protected:
    void StartWith(platform::IProgramStarter *starter)
    {
        F_Program = pivora::StartPivora({"pivora"}, {&Messages, &Dialogs, starter, false});
        QApplication::processEvents();
        pivora::TForm_Main &w = Main();
        w.Part().SetBendCount(1);
        w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(1, 1, "100");
        w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(3, 1, "90");
        w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(4, 1, "50");
        w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"))->CommitCellText(1, 2, "100");
        w.findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setValue(25.4);
        w.findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1000);
        w.findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->setText("P-1");
    }
    pivora::TForm_Main &Main() { return F_Program->Main(); }

    TScopedProgramFolders Folders;
    testsupport::TScopedDefaultLocale Locale{GetParam()};
    testsupport::TRecordingMessages Messages;
    testsupport::TScriptedFileDialogs Dialogs;

private:
    std::unique_ptr<pivora::TPivoraProgram> F_Program;
};

TEST_P(HandOverProgram, WritesThePointsAndStartsTheViewerBesideTheWindow)
{
    StartWith(nullptr); // the real, detached start
    pivora::TForm_Main &w = Main();
    ASSERT_EQ(w.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_XYZdata"))->RowCount(), 4);
    w.SetViewerProgram(PV_VIEWER_STANDIN);
    w.move(100, 50);
    const QRect frame = w.frameGeometry();
    w.findChild<QAction *>(QStringLiteral("Action_ShowLumetra"))->trigger();

    EXPECT_EQ(TScopedProgramFolders::ReadFile(Folders.AppData() + "lumetra.dat"),
              QByteArray("\r\n"
                         "$pnum P-1\r\n"
                         "\r\n"
                         "$unit M\r\n"
                         "\r\n"
                         "$mxyz 3\r\n"
                         "0.00000000 0.00000000 0.00000000 0.00000000\r\n"
                         "150.00000000 0.00000000 0.00000000 50.00000000\r\n"
                         "150.00000000 150.00000000 0.00000000 0.00000000\r\n"
                         "\r\n"
                         "$clra 0\r\n"
                         "0.00000000 0 0 0\r\n"
                         "\r\n"
                         "$pvar 2\r\n"
                         "TBDI 25.40000000\r\n"
                         "TUBL 1000.00000000\r\n"
                         "\r\n"
                         "\r\n"));

    const QString call = Folders.AppData() + "viewer_call.txt";
    ASSERT_TRUE(testsupport::WaitUntil([&call] { return QFileInfo::exists(call); }, 20s))
        << "the viewer stand-in did not record its start within 20 s";
    const QStringList lines = QString::fromUtf8(TScopedProgramFolders::ReadFile(call)).split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected = {QFileInfo(Folders.AppData()).canonicalFilePath(), "alignment=1",
                                  "x=" + QString::number(frame.x() + frame.width()), "y=" + QString::number(frame.y())};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(Messages.Warnings.isEmpty());
}

TEST_P(HandOverProgram, AFileThatCannotBeWrittenStartsNoViewer)
{
    testsupport::TRecordingStarter starter;
    StartWith(&starter);
    QDir().mkpath(Folders.AppData() + "lumetra.dat"); // a folder where the file should go
    Main().findChild<QAction *>(QStringLiteral("Action_ShowLumetra"))->trigger();
    ASSERT_EQ(Messages.Warnings.size(), 1);
    EXPECT_TRUE(Messages.Warnings[0].contains(Folders.AppData() + "lumetra.dat"));
    EXPECT_TRUE(starter.Starts.empty());

    // Once it can be written, the viewer next to the program is started in the hand-over folder.
    QDir(Folders.AppData() + "lumetra.dat").removeRecursively();
    Main().findChild<QAction *>(QStringLiteral("Action_ShowLumetra"))->trigger();
    ASSERT_EQ(starter.Starts.size(), 1u);
    EXPECT_EQ(starter.Starts[0].Program, QCoreApplication::applicationDirPath() + "/lumetra");
    EXPECT_EQ(starter.Starts[0].WorkingFolder, Folders.AppData());
    EXPECT_EQ(starter.Starts[0].Arguments.size(), 3);
}

TEST_P(HandOverProgram, DiameterAndCutLengthGoOverWithEveryDigit)
{
    testsupport::TRecordingStarter starter;
    StartWith(&starter);
    pivora::TForm_Main &w = Main();
    pivora::TPartProperties props = w.Part().Properties();
    props.MMDecimals = 4;
    props.InchDecimals = 2;
    w.Part().SetProperties(props);
    w.findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setValue(33.3333);
    w.findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1000.1234);
    w.findChild<QRadioButton *>(QStringLiteral("RadioButton_Inch"))->click();
    w.findChild<QRadioButton *>(QStringLiteral("RadioButton_Millimeter"))->click();
    w.findChild<QAction *>(QStringLiteral("Action_ShowLumetra"))->trigger();
    const QByteArray handOver = TScopedProgramFolders::ReadFile(Folders.AppData() + "lumetra.dat");
    EXPECT_TRUE(handOver.contains("TBDI 33.33330000\r\n")) << handOver.constData();
    EXPECT_TRUE(handOver.contains("TUBL 1000.12340000\r\n")) << handOver.constData();
}

INSTANTIATE_TEST_SUITE_P(Locales, HandOverProgram, ::testing::Values(QLocale::c(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.index == 0 ? std::string("Point") : std::string("Comma"); });

} // namespace
