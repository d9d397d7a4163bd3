// Loads arbitrary hand-over bytes as the viewer does (reduced QD reader, points into the tube's XYZ
// rows, the bender calculation) and builds and draws the tube in every render mode: the build
// never crashes or hangs, and every built vertex and normal, and every recorded primitive, is a
// finite point.
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/qdreader.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/tube/tubehandler.h"

#include "platform/codepage.h"

#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

using namespace lumetra;

// A reader's extended value as a double: beyond the double range it is infinite.
double ToDouble(long double v)
{
    if (std::isnan(v))
        return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(v) > std::numeric_limits<double>::max())
        return v < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return static_cast<double>(v);
}

void CheckFinite(TqzvglVertexObjectList &list)
{
    for (int i = 0; i < list.ObjectCount(); ++i)
        if (!list.Objects(i)->IsFinite())
            std::abort();
}

void CheckPrimitives(const TqzvglVectorEngine &engine)
{
    for (int i = 0; i < engine.LinePrimitives().ObjectCount(); ++i) {
        const auto *line = engine.LinePrimitives().Objects(i);
        if (!line->Start().IsFinite() || !line->End().IsFinite())
            std::abort();
    }
    for (int i = 0; i < engine.TrianglePrimitives().ObjectCount(); ++i) {
        const auto *t = engine.TrianglePrimitives().Objects(i);
        for (int k = 0; k < 3; ++k)
            if (!t->Corner(k).IsFinite() || !t->Normal(k).IsFinite())
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList lines = platform::DecodeTextFile(bytes).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

    TQDdata qd;
    qd.ExtractFileData(lines);
    const int n = qd.Points();
    if (n <= 1)
        return 0;

    TqzvglVectorEngine engine;
    engine.Layers().BuildDefaultLayers();
    engine.LineTypes().BuildDefaultLinetypes();
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    engine.SetDisableCulling(true);
    TqzvglTubeIdentifyData identify;
    engine.SetData(&identify);

    Tqzvgl3dTubeList list;
    list.Tubes().SetObjectCount(1);
    TqzvglTubeData &tube = *list.Tubes().Objects(0);
    TqzvglTubeShapeData &shape = tube.ShapeData();
    shape.XYZRows().SetObjectCount(n);
    for (int k = 1; k <= n; ++k) {
        TqzvglXYZDataRow *row = shape.XYZRows().Objects(k - 1);
        row->SetX(ToDouble(qd.GetX(k)));
        row->SetY(ToDouble(qd.GetY(k)));
        row->SetZ(ToDouble(qd.GetZ(k)));
        row->SetRadius(ToDouble(qd.GetXYZrad(k)));
    }
    shape.LoadXYZRows();
    shape.Calculate();
    shape.StoreBenderRows();
    shape.SetDiameter(ToDouble(qd.Diameter()));
    tube.SetSquareSection(qd.Square());
    tube.SetShadedArcStep(5);
    tube.SetHighlightBend(n - 2);
    tube.SetDatumRow(n - 1);

    for (const int mode : {0, 1, 2, 3, 4}) {
        tube.SetRenderMode(mode);
        engine.ClearPrimitives();
        list.RegenerateTube(0, engine);
        list.DrawTube(0, engine);
        CheckFinite(tube.Vertices());
        CheckFinite(tube.VertexNormals());
        CheckFinite(tube.FaceNormals());
        CheckPrimitives(engine);
    }
    // The true views turn the tube before building it.
    tube.SetTruePointView(true);
    tube.SetActivePoint(n / 2);
    list.RegenerateTube(0, engine);
    CheckFinite(tube.Vertices());
    tube.SetTruePointView(false);
    tube.SetRotationView(true);
    list.RegenerateTube(0, engine);
    CheckFinite(tube.Vertices());
    return 0;
}
