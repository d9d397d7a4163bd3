// Opening a data file whose notes hold one very long line (a quarter of a million and a million
// characters with hardly a place to wrap): the part editor alone, and the main window until it has
// painted, which is what the user waits for. The notes keep such a line in pieces, so both grow
// with the line's length.
#include "pivora/part/filecommands.h"
#include "pivora/ui/mainwindow.h"
#include "pivorabench.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using pivorabench::TSilentMessages;

// Nothing is asked for: the file is named.
class TNoFileDialogs final : public pivora::IFileDialogs {
public:
    std::optional<pivora::TFileDialogResult> Execute(const pivora::TFileDialogRequest &) override
    {
        return std::nullopt;
    }
};

// A data file of one bend whose notes are one line of Length characters.
QString WriteNoteFile(const QTemporaryDir &dir, qsizetype length)
{
    QByteArray note;
    for (int i = 0; note.size() < length; ++i)
        note += QByteArray::number(static_cast<qint64>(i) * 7919) + (i % 1000 == 999 ? " " : "");
    const QString path = dir.filePath(QStringLiteral("note%1.qvk").arg(length));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("[LRA]=2\r\n100,0,90,50\r\n100,0,0,0\r\n[Other Notes]=1\r\n" + note + "\r\n") < 0)
        return QString();
    return path;
}

void BM_OpenLongNotePart(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = WriteNoteFile(dir, state.range(0));
    TSilentMessages messages;
    TNoFileDialogs dialogs;
    pivora::TPartEditor part(messages);
    pivora::TFileCommands commands(part, messages, dialogs);
    for (auto _ : state)
        if (path.isEmpty() || !commands.OpenDataFile(path)) {
            state.SkipWithError("the file did not open");
            break;
        }
}
BENCHMARK(BM_OpenLongNotePart)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OpenLongNoteWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    const QString path = WriteNoteFile(dir, state.range(0));
    TSilentMessages messages;
    TNoFileDialogs dialogs;
    pivora::TForm_Main window(&messages, false);
    window.SetSettingsFileName(dir.filePath(QStringLiteral("Pivora.cfg")));
    window.show();
    QApplication::processEvents();
    pivora::TFileCommands commands(window.Part(), messages, dialogs);
    for (auto _ : state) {
        if (path.isEmpty() || !commands.OpenDataFile(path)) {
            state.SkipWithError("the file did not open");
            break;
        }
        QApplication::processEvents();
        window.grab();
    }
}
BENCHMARK(BM_OpenLongNoteWindow)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return pivorabench::RunWindowBenchmarks(argc, argv); }
