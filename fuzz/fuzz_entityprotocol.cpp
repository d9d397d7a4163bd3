// Drives the vector engine with arbitrary calls of the entity protocol, arcs, dashes and view
// changes: random kinds, vertex counts, coordinates (huge, NaN and infinite among them), line
// types and scales. No input may crash, hang, trip a sanitizer, leave a view that is not finite,
// or put a non-finite vertex into a primitive.
#include "lumetra/engine/recordingsink.h"
#include "lumetra/engine/vectorengine.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using lumetra::TqzvglVertexObject;

// Reads the input one byte at a time. Once the bytes run out every read returns 0, so decoding
// always stays defined, and Done ends the command loop.
class TReader {
public:
    TReader(const std::uint8_t *data, std::size_t size) : F_Data(data), F_Size(size) {}
    bool Done() const { return F_Pos >= F_Size; }
    std::uint8_t Byte() { return F_Pos < F_Size ? F_Data[F_Pos++] : 0; }
    // The first byte is taken as signed times 16 and the other adds its low four bits, so the
    // result lies between -2048 and 2047.
    int Int() { return static_cast<std::int8_t>(Byte()) * 16 + Byte() % 16; }
    // Mostly small numbers, often the values that break arithmetic, sometimes any bit pattern.
    double Number()
    {
        // Thirteen values that break arithmetic: zero, signs, extremes, infinities, NaN and the
        // smallest denormal.
        static constexpr double kSpecial[] = {0, 1, -1, 0.5, 1e-300, -1e-300, 1e300, -1e300,
                                              std::numeric_limits<double>::max(),
                                              std::numeric_limits<double>::infinity(),
                                              -std::numeric_limits<double>::infinity(),
                                              std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::denorm_min()};
        const std::uint8_t kind = Byte();
        // Kinds 0 to 159 map the next byte to (b - 128) / 4, from -32 to 31.75 in quarter steps.
        // For example, 130 gives 0.5.
        if (kind < 160)
            return (static_cast<int>(Byte()) - 128) / 4.0;
        // Kinds 160 to 239 cycle through the specials by kind % 13.
        if (kind < 240)
            return kSpecial[kind % std::size(kSpecial)];
        // Kinds 240 to 255 read eight more bytes, most significant first, and reinterpret them as
        // a double: any bit pattern, NaN payloads included.
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | Byte();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // A braced list evaluates in order, so x, y and z take the numbers one after another.
    TqzvglVertexObject Vertex() { return {Number(), Number(), Number()}; }

private:
    const std::uint8_t *F_Data;
    std::size_t F_Size;
    std::size_t F_Pos = 0;
};

// Aborting makes the fuzzer record the input as a crash.
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckPrimitives(const lumetra::TqzvglVectorEngine &engine)
{
    for (const auto &l : engine.LinePrimitives())
        Check(l.Start().IsFinite() && l.End().IsFinite());
    for (const auto &t : engine.TrianglePrimitives())
        for (int i = 0; i < 3; ++i)
            Check(t.Corner(i).IsFinite() && t.Normal(i).IsFinite());
    for (const auto &p : engine.PointPrimitives())
        Check(p.Vertex().IsFinite());
}

} // namespace

// Each input gets a fresh engine drawing into a null sink, with default layers and line types. At
// most 399 commands run, and after every one the view must still be finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lumetra;
    using K = TqzvglEntityKind;
    // ekNone and the out-of-range value 60 test how kinds that are not valid are handled.
    static constexpr K kKinds[] = {K::ekPoints,    K::ekLines,          K::ekOpenPolyline, K::ekClosedPolyline,
                                   K::ekTriangles, K::ekPolylineEntity, K::ekNone,         static_cast<K>(60)};
    TReader in(data, size);
    TqzvglVectorEngine engine;
    TqzvglNullSink sink;
    engine.SetRenderSink(&sink);
    engine.Layers().BuildDefaultLayers();
    engine.LineTypes().BuildDefaultLinetypes();
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    engine.SetViewportAspect(0, 0, 600, 800);
    engine.SetView(engine.CurrentView());
    TqzvglEntityAttrib attrib;
    int steps = 0;
    while (!in.Done() && ++steps < 400) {
        switch (in.Byte() % 16) {
        case 0:
            // The line type runs from 0 to -6 and the layer from 0 to -99. The colour is any byte.
            attrib.SetLineType(-static_cast<int>(in.Byte() % 7));
            attrib.SetLayer(-static_cast<int>(in.Byte() % 100));
            attrib.SetColor(in.Byte());
            engine.BeginEntity(attrib, kKinds[in.Byte() % std::size(kKinds)]);
            break;
        case 1:
            // Counts down to 0 inclusive, so one to eight vertices.
            for (int n = in.Byte() % 8; n >= 0; --n)
                engine.AddVertex(in.Vertex());
            break;
        case 2: engine.AddNormal(in.Vertex()); break;
        case 3: engine.EndEntity(); break;
        case 4: engine.SetLTScale(in.Number()); break;
        case 5: engine.SetPointSize(in.Number()); break;
        case 6: {
            TqzvglArcParams arc;
            arc.Pivot = arc.Centre = in.Vertex();
            arc.Radius = in.Number();
            // Int can make the segment count zero or negative.
            arc.Segments = in.Int();
            arc.StartAngle = in.Number();
            arc.Sweep = in.Number();
            arc.StartPoint = in.Vertex();
            arc.EndPoint = in.Vertex();
            if (in.Byte() % 2)
                engine.DrawArc(arc, attrib);
            else
                engine.DrawCircle(arc, attrib);
            break;
        }
        case 7: engine.ZoomByFactor(in.Number()); break;
        case 8: engine.ZoomExtents(); break;
        case 9:
            engine.SetDisableCulling(in.Byte() % 2);
            engine.SetDisableLineTypes(in.Byte() % 2);
            break;
        case 10:
            engine.CurrentView().Translate(in.Number(), in.Number(), in.Number());
            engine.SetView(engine.CurrentView());
            break;
        case 11: engine.SetViewportAspect(in.Int(), in.Int(), in.Int(), in.Int()); break;
        case 12: engine.Redraw(true); break;
        case 13:
            SetViewFromCorners(engine.CurrentView(), in.Number(), in.Number(), in.Number(), in.Number());
            engine.SetView(engine.CurrentView());
            break;
        case 14:
            engine.StartZoomWindow();
            engine.SetWindowFirstCorner(in.Number(), in.Number());
            engine.DrawZoomWindow(in.Int(), in.Int());
            engine.SetWindowSecondCorner(in.Number(), in.Number());
            // One time in four the margin is an arbitrary number; otherwise it is 1.0.
            engine.SetMarginAllowance(in.Byte() % 4 == 0 ? in.Number() : 1.0);
            break;
        default:
            // The output mode takes the values -1 to 3.
            engine.SetOutputMode(static_cast<TqzvglOutputMode>(static_cast<int>(in.Byte() % 5) - 1));
            engine.SetScreenSize(in.Int(), in.Int());
            break;
        }
        Check(ViewIsFinite(engine.CurrentView()));
        // Above 50,000 lines and triangles the primitives are checked and then cleared, which
        // keeps memory and time bounded.
        if (engine.LinePrimitives().ObjectCount() + engine.TrianglePrimitives().ObjectCount() > 50000) {
            CheckPrimitives(engine);
            engine.ClearPrimitives();
        }
    }
    CheckPrimitives(engine);
    // A last zoom over whatever primitives remain must also give a finite view.
    engine.ZoomExtents();
    Check(ViewIsFinite(engine.CurrentView()));
    return 0;
}
