// One cell edit's whole road with 100 bends: validate the typed text, read the LRA texts back,
// convert to the internal form, calculate. BM_PartEditRoad measures the part editor alone;
// BM_CellEditRoad adds the main window's refresh of what changed; BM_CellEditOnScreen edits a
// visible row and lets the window repaint before the next edit, which is what the user waits for.
#include "pivora/ui/mainwindow.h"
#include "pivorabench.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using pivorabench::TSilentMessages;

// Counts the paint events the widgets of one window receive.
class TPaintCounter final : public QObject {
public:
    explicit TPaintCounter(QWidget *window) : F_Window(window) { QApplication::instance()->installEventFilter(this); }
    ~TPaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    TPaintCounter(const TPaintCounter &) = delete;
    TPaintCounter &operator=(const TPaintCounter &) = delete;
    int Paints() const { return F_Paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == F_Window)
                ++F_Paints;
        return false;
    }

private:
    QWidget *F_Window;
    int F_Paints = 0;
};

// A part of 100 bends, every one with its own values, typed as a user would.
void TypeHundredBends(pivora::TPartEditor &part)
{
    part.SetBendCount(pivora::kMaxBends);
    const int rows = part.LRACells().RowCount();
    for (int r = 1; r < rows; ++r) {
        part.EditLRACell(1, r, QString::number(40 + r));
        if (r < rows - 1) {
            if (r > 1)
                part.EditLRACell(2, r, QString::number((r * 37) % 360 - 180));
            part.EditLRACell(3, r, QString::number(30 + r % 120));
            part.EditLRACell(4, r, QStringLiteral("25"));
        }
    }
}

// A shown main window holding the part.
class TEditBench {
public:
    TEditBench()
    {
        qputenv("XDG_DATA_HOME", F_Dir.filePath(QStringLiteral("data")).toUtf8());
        Window = std::make_unique<pivora::TForm_Main>(&F_Messages, false);
        Window->SetSettingsFileName(F_Dir.filePath(QStringLiteral("Pivora.cfg")));
        Window->show();
        QApplication::processEvents();
        TypeHundredBends(Window->Part());
        QApplication::processEvents();
    }

    bool HasAllPoints() const { return Window->Part().PointCount() == 102; }

    std::unique_ptr<pivora::TForm_Main> Window;

private:
    QTemporaryDir F_Dir;
    TSilentMessages F_Messages;
};

// Alternate the typed value so every edit changes the part.
QString TypedLength(int i) { return i % 2 ? QStringLiteral("120") : QStringLiteral("121-1/2"); }

// The part editor's road alone, no window: validate, read back, internal form, calculate.
void BM_PartEditRoad(benchmark::State &state)
{
    TSilentMessages messages;
    pivora::TPartEditor part(messages);
    TypeHundredBends(part);
    if (part.PointCount() != 102)
        state.SkipWithError("expected 102 points");
    int i = 0;
    for (auto _ : state)
        part.EditLRACell(1, 50, TypedLength(++i));
}
BENCHMARK(BM_PartEditRoad)->Unit(benchmark::kMillisecond);

// The road with the window's refresh of what changed (grids, labels), without painting.
void BM_CellEditRoad(benchmark::State &state)
{
    TEditBench bench;
    if (!bench.HasAllPoints())
        state.SkipWithError("expected 102 points");
    int i = 0;
    for (auto _ : state)
        bench.Window->Part().EditLRACell(1, 50, TypedLength(++i));
    QApplication::processEvents();
}
BENCHMARK(BM_CellEditRoad)->Unit(benchmark::kMillisecond);

// What the user waits for: an edit of a visible row (it moves every point after it) until the
// window has repainted.
void BM_CellEditOnScreen(benchmark::State &state)
{
    TEditBench bench;
    if (!bench.HasAllPoints())
        state.SkipWithError("expected 102 points");
    QApplication::processEvents();
    const TPaintCounter paints(bench.Window.get());
    int i = 0;
    for (auto _ : state) {
        const int before = paints.Paints();
        bench.Window->Part().EditLRACell(1, 3, TypedLength(++i));
        // Until the new points are painted (a bound keeps a lost repaint from looping forever).
        for (int k = 0; k < 1000 && paints.Paints() == before; ++k)
            QApplication::processEvents();
        if (paints.Paints() == before) {
            state.SkipWithError("the window was not repainted");
            break;
        }
    }
}
BENCHMARK(BM_CellEditOnScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return pivorabench::RunWindowBenchmarks(argc, argv); }
