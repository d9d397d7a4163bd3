// What the viewer's user waits for, on a real display (run under xvfb-run): from the hand-over
// file to the first drawn frame of the tube (the window, its GL context, the load, the bender
// calculation, the build and the frame; the one-second delay before the load is left out), and one
// step of a held rotate button (turn, rebuild and the next frame) and a redraw alone, for a 3-bend and a 100-bend
// part (the viewer keeps the first 50 bends of the latter).
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/formgraphics.h"
#include "lumetra/ui/startup.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace lumetra;

QTemporaryDir *g_folder = nullptr;

// A tube of Bends bends with straights of about 100 turning in all three directions.
void WriteHandOver(int bends)
{
    const int points = bends + 2;
    QByteArray text = "\r\n$pnum B-1\r\n\r\n$unit M\r\n\r\n$mxyz " + QByteArray::number(points) + "\r\n";
    for (int k = 0; k < points; ++k) {
        const double radius = k == 0 || k == points - 1 ? 0 : 10;
        text += QByteArray::number(100.0 * k, 'f', 8) + ' ' + QByteArray::number((k % 2) * 60.0, 'f', 8) + ' ' +
                QByteArray::number(((k / 2) % 2) * 50.0, 'f', 8) + ' ' + QByteArray::number(radius, 'f', 8) + "\r\n";
    }
    text += "\r\n$pvar 1\r\nTBDI 20.00000000\r\n\r\n";
    const QString folder = g_folder->filePath(QStringLiteral("data/Pivora"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("lumetra.dat")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write the hand-over file");
}

// Runs the event loop until the canvas has drawn a frame after Before; false after 10 s.
bool WaitForFrame(TqzvglViewer &viewer, int before)
{
    QElapsedTimer clock;
    clock.start();
    while (viewer.FramesDrawn() <= before) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

std::unique_ptr<TForm_Graphics> LoadedWindow()
{
    auto form = std::make_unique<TForm_Graphics>(DefaultGraphicsSetup({}, QString()));
    form->show();
    form->StopTimers();
    auto *viewer = static_cast<TqzvglViewer *>(form->Viewer());
    const int before = viewer->FramesDrawn();
    form->Timer_DelayLoadTimer();
    if (!WaitForFrame(*viewer, before))
        return nullptr;
    return form;
}

void BM_HandOverToFirstFrame(benchmark::State &state)
{
    WriteHandOver(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto form = LoadedWindow();
        if (!form) {
            state.SkipWithError("no frame was drawn");
            return;
        }
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HandOverToFirstFrame)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each iteration: Change on the loaded window, then the frame it asks for.
void MeasureFrames(benchmark::State &state, const std::function<void(TForm_Graphics &)> &change)
{
    WriteHandOver(static_cast<int>(state.range(0)));
    auto form = LoadedWindow();
    if (!form) {
        state.SkipWithError("no frame was drawn");
        return;
    }
    auto *viewer = static_cast<TqzvglViewer *>(form->Viewer());
    for (auto _ : state) {
        const int before = viewer->FramesDrawn();
        change(*form);
        if (!WaitForFrame(*viewer, before)) {
            state.SkipWithError("no frame was drawn");
            return;
        }
    }
}

// The frame alone: a full redraw of the built tube (replay into GL).
void BM_RedrawFrame(benchmark::State &state)
{
    MeasureFrames(state, [](TForm_Graphics &form) { form.VectorEngine().Redraw(true); });
}
BENCHMARK(BM_RedrawFrame)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(50);

// One step of a held rotate button: turn, rebuild, frame.
void BM_RotateStepFrame(benchmark::State &state)
{
    MeasureFrames(state, [](TForm_Graphics &form) { form.RotatePitchUp(); });
}
BENCHMARK(BM_RotateStepFrame)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    g_folder = &folder;
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
