// One cell edit's whole road on the real main window with 100 bends: validate the typed text,
// read the LRA grid back, convert to the internal form, calculate and refill the XYZ grid.
// BM_CellEditRoad measures the road alone; BM_CellEditOnScreen edits a visible row and lets the
// window repaint before the next edit, which is what the user waits for.
#include "pivora/ui/mainwindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

class TSilentMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &) override {}
    void Warn(const QString &, const QString &) override {}
    platform::TAnswer Ask(const QString &, const QString &, bool) override { return platform::TAnswer::Yes; }
};

// Counts the paint events a widget receives.
class TPaintCounter final : public QObject {
public:
    explicit TPaintCounter(QWidget *widget) : F_Widget(widget) { widget->installEventFilter(this); }
    ~TPaintCounter() override { F_Widget->removeEventFilter(this); }
    TPaintCounter(const TPaintCounter &) = delete;
    TPaintCounter &operator=(const TPaintCounter &) = delete;
    int Paints() const { return F_Paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == F_Widget && event->type() == QEvent::Paint)
            ++F_Paints;
        return false;
    }

private:
    QWidget *F_Widget;
    int F_Paints = 0;
};

// A shown main window holding a part of 100 bends, every one with its own values.
class TEditBench {
public:
    TEditBench()
    {
        qputenv("XDG_DATA_HOME", F_Dir.filePath(QStringLiteral("data")).toUtf8());
        Window = std::make_unique<pivora::TForm_Main>(&F_Messages, false);
        Window->SetSettingsFileName(F_Dir.filePath(QStringLiteral("Pivora.cfg")));
        Window->show();
        QApplication::processEvents();

        Window->Part().SetBendCount(pivora::kMaxBends);
        pivora::TCellGridWidget &lra = LRA();
        for (int r = 1; r < lra.RowCount(); ++r) {
            lra.SetCells(1, r, QString::number(40 + r));
            if (r < lra.RowCount() - 1) {
                if (r > 1)
                    lra.SetCells(2, r, QString::number((r * 37) % 360 - 180));
                lra.SetCells(3, r, QString::number(30 + r % 120));
                lra.SetCells(4, r, QStringLiteral("25"));
            }
        }
        lra.CommitCellText(1, 1, QStringLiteral("100"));
        QApplication::processEvents();
    }

    bool HasAllPoints() const { return Window->findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_XYZdata"))->RowCount() == 103; }
    pivora::TCellGridWidget &LRA() { return *Window->findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata")); }

    std::unique_ptr<pivora::TForm_Main> Window;

private:
    QTemporaryDir F_Dir;
    TSilentMessages F_Messages;
};

void BM_CellEditRoad(benchmark::State &state)
{
    TEditBench bench;
    if (!bench.HasAllPoints())
        state.SkipWithError("expected 102 points");
    pivora::TCellGridWidget &lra = bench.LRA();
    int i = 0;
    for (auto _ : state) {
        // Alternate the typed value so every edit changes the part.
        lra.CommitCellText(1, 50, (++i % 2) ? QStringLiteral("120") : QStringLiteral("121-1/2"));
    }
    QApplication::processEvents();
}
BENCHMARK(BM_CellEditRoad)->Unit(benchmark::kMillisecond);

void BM_CellEditOnScreen(benchmark::State &state)
{
    TEditBench bench;
    if (!bench.HasAllPoints())
        state.SkipWithError("expected 102 points");
    pivora::TCellGridWidget &lra = bench.LRA();
    pivora::TCellGridWidget &xyz = *bench.Window->findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_XYZdata"));
    // Row 3 is on screen in both grids; an edit there moves every point after it.
    lra.scrollToTop();
    xyz.scrollToTop();
    QApplication::processEvents();
    const TPaintCounter paints(xyz.viewport());
    int i = 0;
    for (auto _ : state) {
        const int before = paints.Paints();
        lra.CommitCellText(1, 3, (++i % 2) ? QStringLiteral("120") : QStringLiteral("121-1/2"));
        // Until the new points are painted (a bound keeps a lost repaint from looping forever).
        for (int k = 0; k < 1000 && paints.Paints() == before; ++k)
            QApplication::processEvents();
        if (paints.Paints() == before) {
            state.SkipWithError("the XYZ grid was not repainted");
            break;
        }
    }
}
BENCHMARK(BM_CellEditOnScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
