// The calculator and the viewer end to end on a display: the calculator started with a part file,
// its "Show Lumetra" command, and the real viewer (found next to the running program) maps its
// window beside the calculator's, draws that tube and computes the part's feed/rotation/bend rows
// from the hand-over file, in a point and in a comma locale. The viewer tells what it drew
// through its LUMETRA_DRAWN_REPORT file; it is killed by its process id when the case ends.
// Showing again replaces the viewer the calculator started by a new one, leaves a viewer started
// otherwise alone, and closing the calculator ends no viewer.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/startup.h"
#include "platform/programstarter.h"
#include "programenv.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"
#include "support/ondisplay.h"
#include "support/processes.h"
#include "support/scopedenv.h"
#include "support/xwindows.h"

#include <QApplication>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;
using testsupport::TKeptStarter;
using testsupport::TScopedEnv;
using testsupport::TScopedProgramFolders;
using testsupport::Black;
using testsupport::LitAround;
using testsupport::WaitUntil;

namespace {

const char *g_noDisplay = nullptr;

// A part of three bends in three planes, written as the calculator writes it; its XYZ rows are
// calculated again once it is loaded.
const QByteArray kPart = "[Veltrane File Type]=Pivora Calculator Data File v.2\r\n"
                         "\r\n"
                         "[Unit]=Millimeter\r\n"
                         "\r\n"
                         "[LRA]=4\r\n"
                         "100.00,   0.000,   90.00,   50.00\r\n"
                         "120.00,   90.000,   45.00,   50.00\r\n"
                         "80.00,   240.000,   60.00,   50.00\r\n"
                         "150.00,   0.000,   0.000,   0.000\r\n"
                         "\r\n"
                         "[XYZ]=0\r\n"
                         "\r\n"
                         "[Material OD]=25.40\r\n"
                         "[Cut Length]=0.00\r\n"
                         "[Part Name]=Three planes\r\n"
                         "[Customer Name]=\r\n"
                         "[Revision Date]=\r\n"
                         "[Revision Note]=\r\n"
                         "[Bender Type]=\r\n"
                         "[Other Notes]=0\r\n";

struct TLocaleCase {
    const char *Name;
    QLocale Locale;
};

class ShowLumetra : public ::testing::TestWithParam<TLocaleCase> {
protected:
    void SetUp() override
    {
        if (g_noDisplay)
            GTEST_SKIP() << "no display: " << g_noDisplay;
        if (const char *missing = testsupport::MissingXTools())
            FAIL() << missing << " (scripts/deps.sh installs it)";
    }
};

// The frame of the window as the X server shows it once the window manager has framed it.
std::optional<QRect> ShownFrame(quint64 window)
{
    const std::optional<testsupport::TXPlacement> placement = testsupport::XFramedPlacement(window);
    return placement ? std::optional<QRect>(placement->FrameRect()) : std::nullopt;
}

TEST_P(ShowLumetra, TheViewerAppearsBesideTheCalculatorWithThePartsTube)
{
    TScopedProgramFolders folders;
    const testsupport::TScopedDefaultLocale locale(GetParam().Locale);
    const TScopedEnv childLocale("LC_ALL", GetParam().Name);
    const QString report = folders.Path("drawn.txt");
    const TScopedEnv reportTo("LUMETRA_DRAWN_REPORT", report.toUtf8());
    const QString part = folders.WriteFile("parts/threeplanes.qvk", kPart);
    // The calculator's window placed by its settings, as at a real start. (A move() before the
    // window manager has framed the window places the inside, and the frame lands a title bar
    // higher once it is framed: the viewer would then be asked for that place.)
    folders.WriteFile("home/.local/share/Pivora/Pivora.cfg", "[Main Window]\r\nLeft=60\r\nTop=40\r\n");

    testsupport::TRecordingMessages messages;
    testsupport::TScriptedFileDialogs dialogs;
    TKeptStarter starter;
    const auto program = pivora::StartPivora({"pivora", part}, {&messages, &dialogs, &starter, false});
    pivora::TForm_Main &w = program->Main();
    // Framed where the settings put it, and the window knows its frame.
    std::optional<QRect> shown;
    ASSERT_TRUE(WaitUntil([&] {
        shown = ShownFrame(w.winId());
        return shown && shown->topLeft() == QPoint(60, 40) && w.frameGeometry() == *shown;
    }, 60s)) << "the calculator's window was not placed; its frame is at "
             << testing::PrintToString(shown.value_or(QRect()));
    // Entering the first length again calculates the points from the file's rows.
    w.Part().EditLRACell(1, 1, "100");
    ASSERT_EQ(w.Part().LRAdata().ObjectCount(), 4);
    const QRect calculator = w.frameGeometry();

    w.ShowLumetra();
    EXPECT_EQ(starter.Program, QCoreApplication::applicationDirPath() + "/lumetra");
    ASSERT_TRUE(starter.Started.Started()) << "the viewer was not started";
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(report); }, 60s))
        << "the viewer reported no drawn tube within 60 s";
    EXPECT_TRUE(messages.Warnings.isEmpty()) << messages.Warnings.join(u'\n').toStdString();

    const QString drawn = QString::fromUtf8(TScopedProgramFolders::ReadFile(report));
    SCOPED_TRACE(drawn.toStdString());
    std::vector<QStringList> frb;
    QStringList straights;
    std::vector<QPoint> points;
    QRect viewer;
    for (const QString &line : drawn.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        if (f[0] == "window" && f.size() == 5)
            viewer = QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        else if (f[0] == "frb" && f.size() == 5)
            frb.push_back(f.mid(1));
        else if (f[0] == "straights" && f.size() == 3)
            straights = f.mid(1);
        else if (f[0] == "point" && f.size() == 3)
            points.emplace_back(f[1].toInt(), f[2].toInt());
    }

    // Beside the calculator, as the window system shows it: its right edge where the calculator's
    // window ends, at the same top; the viewer knows its own frame.
    std::optional<QRect> viewerShown;
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<testsupport::TShownWindow> windows = testsupport::ShownWindows(starter.Started.Pid);
        viewerShown = windows.size() == 1 ? ShownFrame(windows[0].Id) : std::nullopt;
        return viewerShown && viewerShown->topRight() == calculator.topRight();
    }, 10s)) << "the viewer's frame is at " << testing::PrintToString(viewerShown.value_or(QRect()))
             << ", the calculator's at " << testing::PrintToString(calculator);
    EXPECT_EQ(viewer, viewerShown.value_or(QRect()));

    // The viewer's rows are the part's rows. The hand-over carries the points as the grid shows
    // them (two decimals), which bounds the difference. The viewer keeps the first straight apart
    // and counts a rotation from the plane at a quarter turn to the calculator's.
    const pivora::TLRAList &lra = w.Part().LRAdata();
    const int bends = lra.ObjectCount() - 1;
    ASSERT_EQ(static_cast<int>(frb.size()), bends);
    ASSERT_EQ(straights.size(), 2);
    constexpr double kLength = 0.02, kAngle = 0.02;
    EXPECT_NEAR(straights[0].toDouble(), double(lra.Objects(0)->L()), kLength);
    EXPECT_NEAR(straights[1].toDouble(), double(lra.Objects(bends)->L()), kLength);
    for (int i = 0; i < bends; ++i) {
        const pivora::TLRA &row = *lra.Objects(i);
        const QStringList &got = frb[size_t(i)];
        EXPECT_NEAR(got[2].toDouble(), double(row.A()), kAngle) << "bend " << i;
        EXPECT_NEAR(got[3].toDouble(), double(row.CLR()), 1e-9) << "bend " << i;
        if (i == 0)
            continue;
        EXPECT_NEAR(got[0].toDouble(), double(row.L()), kLength) << "bend " << i;
        const double turn = std::remainder(got[1].toDouble() - (double(row.R()) - 90), 360.0);
        EXPECT_NEAR(turn, 0, kAngle) << "bend " << i << " rotation " << got[1].toStdString();
    }

    // The frame shows the tube where the view puts it and black around it.
    const QImage frame(report + ".png");
    ASSERT_FALSE(frame.isNull()) << "no frame saved";
    ASSERT_EQ(points.size(), 4u);
    for (const QPoint &p : points)
        EXPECT_GT(LitAround(frame, p.x(), p.y(), 4), 0) << "no tube at " << p.x() << "," << p.y();
    EXPECT_TRUE(Black(frame.pixelColor(2, 2)));
    EXPECT_TRUE(Black(frame.pixelColor(frame.width() - 3, frame.height() - 3)));
}

class ShowLumetraAgain : public testsupport::TXDisplayTest {};

TEST_F(ShowLumetraAgain, OneViewerShowsThePartAndOthersAreLeftAlone)
{
    TScopedProgramFolders folders;
    const QString part = folders.WriteFile("parts/threeplanes.qvk", kPart);
    const QString viewerProgram = QCoreApplication::applicationDirPath() + "/lumetra";
    const QString folder = folders.AppData();
    QDir().mkpath(folder);
    const testsupport::TProcessSweep sweep(viewerProgram, folder);
    const auto viewers = [&] { return testsupport::RunningProcesses(viewerProgram, folder); };
    const auto sorted = [](std::vector<qint64> pids) {
        std::sort(pids.begin(), pids.end());
        return pids;
    };
    // The process's one shown window, with the title the viewer gives it.
    const auto showsItsWindow = [](qint64 pid) {
        return WaitUntil(
            [pid] {
                const auto shown = testsupport::ShownWindows(pid);
                return shown.size() == 1 && shown[0].Title == QStringLiteral("Veltrane");
            },
            60s);
    };

    // A viewer started some other way, in the same folder.
    qint64 stranger = 0;
    ASSERT_TRUE(QProcess::startDetached(viewerProgram, {}, folder, &stranger));
    ASSERT_TRUE(showsItsWindow(stranger)) << "the other viewer shows no window";

    testsupport::TRecordingMessages messages;
    testsupport::TScriptedFileDialogs dialogs;
    auto program = pivora::StartPivora({"pivora", part}, {&messages, &dialogs, nullptr, false});
    pivora::TForm_Main &w = program->Main();
    ASSERT_TRUE(WaitUntil([&] { return w.isVisible(); }));
    w.Part().EditLRACell(1, 1, "100");

    w.ShowLumetra();
    const platform::TStartedProgram first = w.ViewerStarter().Current();
    ASSERT_TRUE(first.Started()) << "the viewer was not started";
    ASSERT_TRUE(showsItsWindow(first.Pid)) << "the first viewer shows no window";
    EXPECT_EQ(viewers(), sorted({stranger, first.Pid}));

    w.ShowLumetra();
    ASSERT_TRUE(WaitUntil([&] { return !w.ViewerStarter().Waiting(); })) << "the first viewer was not ended";
    const platform::TStartedProgram second = w.ViewerStarter().Current();
    ASSERT_TRUE(second.Started()) << "no second viewer was started";
    ASSERT_TRUE(showsItsWindow(second.Pid)) << "the second viewer shows no window";
    EXPECT_FALSE(platform::IsRunning(first));
    EXPECT_TRUE(testsupport::ShownWindows(first.Pid).empty()) << "the first viewer's window is still shown";
    EXPECT_EQ(viewers(), sorted({stranger, second.Pid}));

    // Closing the calculator ends no viewer.
    messages.Answer = platform::TAnswer::No;
    w.close();
    program.reset();
    EXPECT_FALSE(WaitUntil([&] { return viewers() != sorted({stranger, second.Pid}); }, 1s))
        << "a viewer ended with the calculator";
}

INSTANTIATE_TEST_SUITE_P(Locales, ShowLumetra,
                         ::testing::Values(TLocaleCase{"C", QLocale::c()},
                                           TLocaleCase{"de_DE.UTF-8", testsupport::GermanLocale()}),
                         [](const auto &info) { return info.index == 0 ? std::string("Point") : std::string("Comma"); });

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_noDisplay = testsupport::ChooseDisplayPlatform();
    QApplication app(argc, argv);
    if (!g_noDisplay)
        g_noDisplay = testsupport::CheckGLDisplay();
    testsupport::TXDisplayTest::NoDisplay = g_noDisplay;
    return RUN_ALL_TESTS();
}
