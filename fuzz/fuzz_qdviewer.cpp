// Drives the viewer's reduced QD reader with arbitrary file bytes: it may fail the read, but
// never crash, hang or leak, never keeps more than 52 points or 49 bends, and never counts a
// point whose row is not in the file (each point takes a line after its section's header).
#include "lumetra/tube/qdreader.h"

#include "platform/codepage.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = platform::DecodeTextFile(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.append(text.mid(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));

    lumetra::TQDdata qd;
    qd.ExtractFileData(lines);
    if (qd.Points() < 0 || qd.Points() > lumetra::kQDViewMaxPoints || qd.Bends() < 0 ||
        qd.Bends() > lumetra::kQDViewMaxBends || qd.Diameter() < 0)
        std::abort();
    const qsizetype rowsAfterAHeader = std::max<qsizetype>(lines.size() - 1, 0);
    if (qd.PointsInFile() < qd.Points() || qd.PointsInFile() > rowsAfterAHeader)
        std::abort();
    for (int k = 1; k <= qd.Points(); ++k)
        if (!std::isfinite(qd.GetX(k)) || !std::isfinite(qd.GetY(k)) || !std::isfinite(qd.GetZ(k)) ||
            !std::isfinite(qd.GetXYZrad(k)) || qd.GetXYZrad(k) < 0)
            std::abort();
    return 0;
}
