// Test helpers for the drawing steps: a point sink that hands every point to the engine and keeps
// it with its code and the kind of the entity it joined, an entity output that keeps the arcs and
// circles the engine lays out in DXF mode, and a fixture with one distinct colour per slot.
#pragma once

#include "lumetra/engine/vectorengine.h"
#include "lumetra/engine/viewvolume.h"
#include "lumetra/tube/centreline.h"
#include "lumetra/tube/outline.h"
#include "lumetra/tube/pointsink.h"
#include "lumetra/tube/profiles.h"
#include "lumetra/tube/tubedata.h"

#include "tubetestrows.h"

#include <vector>

namespace lumetra::testing {

class TRecordingPointSink final : public TqzvglTubePointSink {
public:
    struct Point {
        int Code;
        TqzvglVertexObject At;
        TqzvglEntityKind Kind;
        int Entity;
    };

    void AddPoint(TqzvglTubeData &, int code, TqzvglVectorEngine *engine, double x, double y, double z) override
    {
        Points.push_back({code, {x, y, z}, engine ? engine->EntityAttrib().EntityKind() : TqzvglEntityKind::ekNone,
                          engine ? engine->EntityCount() : -1});
        if (engine)
            engine->AddVertexXYZ(x, y, z);
    }
    TqzvglViewVolume &LabelView() override { return View; }

    // Entities that received points, by kind.
    int Entities(TqzvglEntityKind kind) const
    {
        int count = 0, last = -1;
        for (const Point &p : Points)
            if (p.Kind == kind && p.Entity != last) {
                ++count;
                last = p.Entity;
            }
        return count;
    }

    std::vector<Point> Points;
    TqzvglViewVolume View;
};

// Arcs and circles as the engine hands them to DXF output.
class TArcRecorder final : public TqzvglEntityOutput {
public:
    struct Shape {
        bool Circle;
        TqzvglArcParams Arc;
        int Color;
    };
    void Point(const TqzvglVertexObject &, const TqzvglEntityAttrib &) override {}
    void Line(const TqzvglVertexObject &, const TqzvglVertexObject &, const TqzvglEntityAttrib &) override {}
    void Face(const TqzvglVertexObject &, const TqzvglVertexObject &, const TqzvglVertexObject &,
              const TqzvglEntityAttrib &) override
    {
    }
    void Polyline(const std::vector<TqzvglVertexObject> &, const TqzvglEntityAttrib &) override {}
    void Circle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) override
    {
        Shapes.push_back({true, arc, attrib.Color()});
    }
    void Arc(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) override
    {
        Shapes.push_back({false, arc, attrib.Color()});
    }
    std::vector<Shape> Shapes;
};

// Slot i draws in ACI colour kSlotColor + i.
inline constexpr int kSlotColor = 100;

class DrawFixture : public ::testing::Test {
protected:
    DrawFixture()
    {
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetDisableCulling(true);
        engine.SetData(&identify);
        engine.SetDXFOutput(&arcs);
        for (int i = 0; i < kTubeAttribCount; ++i)
            tube.Attribs(i).SetColor(kSlotColor + i);
        // Drawn as after a regeneration, not measured.
        tube.SetMeasuring(false);
    }

    // A tube through the points, radius 10, diameter 8, 8 facets in every mode, a bend point every
    // 30 degrees, built for the render mode (rings; faces in the shaded modes, the outline in the outline mode); drawing goes to the screen.
    void Build(const std::vector<TqzvglVertexObject> &points, int mode)
    {
        SetRows(tube.ShapeData(), points, 10);
        tube.ShapeData().SetDiameter(8);
        tube.SetFacets(8);
        tube.SetShadedFacets(8);
        tube.SetArcStep(30);
        tube.SetShadedArcStep(30);
        tube.SetRenderMode(mode);
        tube.ClearGeometry();
        BuildCentreline(tube, engine);
        BuildProfiles(tube, engine);
        if (mode <= 2) {
            BuildFaces(tube);
            ComputeVertexNormals(tube);
        } else if (mode == 3) {
            BuildOutlineNodes(tube);
            BuildEndViews(tube);
        }
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.ClearPrimitives();
        sink.Points.clear();
        arcs.Shapes.clear();
    }

    // Line primitives (and triangles) by the colour their attribute carries.
    int Lines(int color) const
    {
        int count = 0;
        for (const TqzvglLinePrimative &p : engine.LinePrimitives())
            count += p.Attrib().Attrib().Color() == color;
        return count;
    }
    int Triangles(int color) const
    {
        int count = 0;
        for (const TqzvglTrianglePrimative &p : engine.TrianglePrimitives())
            count += p.Attrib().Attrib().Color() == color;
        return count;
    }

    TqzvglTubeData tube;
    TqzvglVectorEngine engine;
    TqzvglTubeIdentifyData identify;
    TRecordingPointSink sink;
    TArcRecorder arcs;
};

// One 90-degree bend in the X-Y plane; three bends in and out of plane.
inline const std::vector<TqzvglVertexObject> kOneBend{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
inline const std::vector<TqzvglVertexObject> kThreeD{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {100, 100, 100}};

} // namespace lumetra::testing
