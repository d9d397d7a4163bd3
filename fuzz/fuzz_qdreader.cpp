// Drives the full QD reader with arbitrary file bytes, then writes what it read and reads that
// back: no step may crash, hang or leak, and the written frame must check.
#include "pivora/formats/qddata.h"

#include "platform/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    pivora::TQDdata qd;
    qd.SetIncludeQZVsection(true);
    qd.SetIncludeXYZErrorSection(true);
    qd.ExtractFileData(pivora::TQDdata::SplitFileText(platform::DecodeTextFile(bytes)));

    // Writing a full model (a thousand rows of thirteen numbers) takes milliseconds under the
    // sanitizers; the write-back runs on the smaller models, which cover every section.
    if (qd.Bends() > 100 || qd.Points() > 100)
        return 0;
    QStringList lines;
    QString comm;
    qd.BuildFileData(lines, comm);
    // The frame check holds whenever no value carries an STX or ETX character of its own.
    const QString all = lines.join(QString());
    if (!all.contains(QChar(2)) && !all.contains(QChar(3)) && !pivora::TQDdata::CheckTheSumXOR(comm))
        std::abort();
    qd.ExtractFileData(lines);
    return 0;
}
