// One cell edit's whole road on the real main window with 100 bends: validate the typed text,
// read the LRA grid back, convert to the internal form, calculate and refill the XYZ grid.
#include "pivora/ui/mainwindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class TSilentMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &) override {}
    void Warn(const QString &, const QString &) override {}
    platform::TAnswer Ask(const QString &, const QString &, bool) override { return platform::TAnswer::Yes; }
};

void BM_CellEditRoad(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    TSilentMessages messages;
    pivora::TForm_Main window(&messages, false);
    window.SetSettingsFileName(dir.filePath(QStringLiteral("Pivora.cfg")));
    window.show();
    QApplication::processEvents();

    window.ApplyBendCount(pivora::kMaxBends);
    pivora::TCellGridWidget &lra = *window.AdvStringGrid_LRAdata;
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
    if (window.AdvStringGrid_XYZdata->RowCount() != 103)
        state.SkipWithError("expected 102 points");

    int i = 0;
    for (auto _ : state) {
        // Alternate the typed value so every edit changes the part.
        lra.CommitCellText(1, 50, (++i % 2) ? QStringLiteral("120") : QStringLiteral("121-1/2"));
    }
    QApplication::processEvents();
}
BENCHMARK(BM_CellEditRoad)->Unit(benchmark::kMillisecond);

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
