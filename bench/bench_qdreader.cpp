// Opening a QD file whose variable section holds many distinct names, in Pivora's full reader and
// in the viewer's reader: 1 MB and 10 MB files of "$pvar" names, loaded from disk as the programs
// load them (read, decode, split into lines, store every variable).
#include "lumetra/tube/qdreader.h"
#include "pivora/formats/qddata.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A file of about megabytes MB: "$pvar n" and n lines "Vnnnnnnn 1".
QString WriteDistinctNames(const QTemporaryDir &dir, int megabytes)
{
    const int names = megabytes * (1 << 20) / 12;
    QByteArray text = "$pvar " + QByteArray::number(names) + "\r\n";
    text.reserve(names * 12 + 16);
    for (int i = 0; i < names; ++i)
        text += "V" + QByteArray::number(i).rightJustified(7, '0') + " 1\r\n";
    const QString path = dir.filePath(QStringLiteral("names%1.qd").arg(megabytes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

template <typename TReader>
void BM_ReadDistinctNames(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = WriteDistinctNames(dir, static_cast<int>(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    int names = 0;
    for (auto _ : state) {
        TReader qd;
        qd.SetDataFile(path);
        if (!qd.LoadDataFromQDFile()) {
            state.SkipWithError("the file did not load");
            return;
        }
        names = qd.PVarList().ObjectCount();
        benchmark::DoNotOptimize(names);
    }
    state.counters["names"] = names;
}

} // namespace

BENCHMARK(BM_ReadDistinctNames<pivora::TQDdata>)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDistinctNames<lumetra::TQDdata>)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
