/*
 * Finds the hand-over file, loads its points into a tube, and sets the tube's layer assignments
 * and display mode. FindHandOverFile takes the first existing path from HandOverFileCandidates.
 * LoadHandOverFile reads that file through TQDdata and rebuilds the tube's shape from it.
 * AssignTubeLayers and ApplyDisplayModeFlags work from fixed tables, and no function keeps state
 * between calls.
 */
#include "lumetra/ui/handoverload.h"

#include "lumetra/engine/layers.h"
#include "lumetra/tube/qdreader.h"
#include "lumetra/tube/tubedata.h"
#include "platform/handover.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace lumetra {

QStringList HandOverFileCandidates(const QString &programFolder)
{
    QStringList candidates{platform::HandOverFolder() + platform::kHandOverFileName};
    // With an empty program folder the list holds only the hand-over folder path.
    if (!programFolder.isEmpty())
        candidates << QDir(programFolder).filePath(platform::kHandOverFileName);
    return candidates;
}

QString FindHandOverFile(const QString &programFolder)
{
    for (const QString &path : HandOverFileCandidates(programFolder))
        if (QFileInfo(path).isFile())
            return path;
    return QString();
}

THandOverLoad LoadHandOverFile(const QString &path, TqzvglTubeData &tube)
{
    THandOverLoad result;
    TQDdata qd;
    qd.SetDataFile(path);
    // A failed read keeps the points read before the failing line; the viewer goes on with them.
    qd.LoadDataFromQDFile();
    const int n = qd.Points();
    // With zero or one point it returns before touching the tube, so Loaded stays false and the
    // tube keeps its shape.
    if (n <= 1)
        return result;

    TqzvglTubeShapeData &shape = tube.ShapeData();
    TqzvglXYZDataRowList &rows = shape.XYZRows();
    rows.SetObjectCount(n);
    // The reader counts points from 1 and the row list from 0, hence Objects(k - 1) for point k.
    for (int k = 1; k <= n; ++k) {
        TqzvglXYZDataRow *row = rows.Objects(k - 1);
        row->SetX(static_cast<double>(qd.GetX(k)));
        row->SetY(static_cast<double>(qd.GetY(k)));
        row->SetZ(static_cast<double>(qd.GetZ(k)));
        row->SetRadius(static_cast<double>(qd.GetXYZrad(k)));
    }
    // All XYZ rows are filled before the shape loads them, calculates, and stores its bender rows
    // from them.
    shape.LoadXYZRows();
    shape.Calculate();
    shape.StoreBenderRows();
    shape.SetDiameter(static_cast<double>(qd.Diameter()));
    tube.SetSquareSection(qd.Square());
    tube.SetShadedArcStep(5);

    result.Loaded = true;
    result.Points = n;
    // FilePoints never drops below Points: with 3 points taken and PointsInFile 5, Points is 3,
    // FilePoints is 5 and Truncated reports true.
    result.FilePoints = std::max(n, qd.PointsInFile());
    return result;
}

void AssignTubeLayers(TqzvglTubeData &tube)
{
    // Slot, default layer id, shown.
    static constexpr std::array<std::tuple<int, int, bool>, 26> kSlots{{
        {0, 18, true},  {1, 21, true},  {2, 29, true},  {3, 28, true},  {6, 43, true},  {7, 44, false},
        {8, 61, false}, {9, 62, false}, {10, 60, false}, {11, 63, false}, {12, 22, true}, {13, 24, false},
        {14, 23, true}, {15, 25, true}, {16, 26, true},  {17, 30, true},  {18, 35, true}, {19, 27, false},
        {20, 34, true}, {21, 33, true}, {22, 32, true},  {23, 31, true},  {24, 39, true}, {25, 40, false},
        {26, 42, false}, {27, 41, false},
    }};
    for (const auto &[slot, layer, shown] : kSlots) {
        // Each layer id is stored negated. A slot marked shown keeps its enabled flag as it was;
        // only hidden slots are changed.
        tube.Attribs(slot).SetLayer(-layer);
        if (!shown)
            tube.Attribs(slot).SetEnabled(false);
    }
}

bool ApplyDisplayModeFlags(int index, TqzvglTubeData &tube, TqzvglLayerControlList &layers)
{
    static const std::array<QString, 8> kLayers = {
        QStringLiteral("av_endprof"),  QStringLiteral("av_tanprof"),  QStringLiteral("av_modprof"),
        QStringLiteral("av_bendprof"), QStringLiteral("av_arcwire"),  QStringLiteral("av_strwire"),
        QStringLiteral("av_arcface"),  QStringLiteral("av_strface")};
    // Per mode: the layers switched off, in the order above.
    static constexpr std::array<std::array<bool, 8>, 5> kOff{{
        {true, true, true, true, true, true, false, false},
        {true, true, true, true, true, true, false, false},
        {false, false, false, true, true, true, true, true},
        {false, false, false, false, false, false, true, true},
        {true, true, true, true, true, true, false, false},
    }};
    // The render mode is chosen first, so an unknown index returns before any layer is touched.
    switch (index) {
    case 0: tube.SetRenderShadedSmooth(); break;
    case 1: tube.SetRenderShadedFlat(); break;
    case 2: tube.SetRenderOutline(); break;
    case 3: tube.SetRenderWireMesh(); break;
    case 4: tube.SetRenderShadedMesh(); break;
    default: return false;
    }
    for (size_t i = 0; i < kLayers.size(); ++i) {
        const int found = layers.FindListIndexByName(kLayers[i]);
        if (found >= 0)
            layers.Objects(found)->SetOff(kOff[static_cast<size_t>(index)][i]);
    }
    return true;
}

} // namespace lumetra
