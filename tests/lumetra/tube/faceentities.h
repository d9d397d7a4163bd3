// A geometry handler that draws every lit face of the tube as an entity of its own: shade model,
// lighting, begin, colour, the three normals and corners, end, face after face. The standard
// handler gathers the faces of a marker into one entity; this one stands beside it to show that
// both leave the same primitives, replay, DXF text and page, and to measure what the gathering
// saves (bench/). The mesh mode draws each face as an outline of its own in both, so it is left
// to the standard steps.
#pragma once

#include "lumetra/tube/drawpasses_support.h"
#include "lumetra/tube/tubehandler.h"

namespace lumetra::testing {

class TOneEntityPerFaceHandler final : public TqzvglTubeDataHandler {
public:
    void DrawStraightFaces(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override
    {
        const TqzvglEntityAttrib &attrib = tube.Attribs(drawing::kSlotStraightFaces);
        TqzvglIndexMarkerList &markers = tube.IndexMarkers(2);
        if (tube.RenderMode() == 0 || !attrib.Enabled() || markers.ObjectCount() == 0) {
            TqzvglTubeDataHandler::DrawStraightFaces(tube, engine);
            return;
        }
        const drawing::RowWindow w = drawing::Window(tube);
        for (int i = 0; i < markers.ObjectCount(); ++i) {
            const TqzvglIndexMarker &m = *markers.Objects(i);
            if (m.First() < 0)
                return;
            if (m.Number() < w.First || m.Number() >= w.Last)
                continue;
            const int color = m.Number() == tube.HighlightBend() ? drawing::kHighlightStraightColor : -1;
            DrawEachFace(tube, engine, attrib, m.First(), m.Last(), color);
        }
    }

    void DrawArcFaces(TqzvglTubeData &tube, TqzvglVectorEngine &engine) override
    {
        const TqzvglEntityAttrib &attrib = tube.Attribs(drawing::kSlotArcFaces);
        TqzvglIndexMarkerList &bends = tube.IndexMarkers(3);
        TqzvglIndexMarkerList &pairs = tube.IndexMarkers(4);
        if (tube.RenderMode() == 0 || !attrib.Enabled() || bends.ObjectCount() == 0) {
            TqzvglTubeDataHandler::DrawArcFaces(tube, engine);
            return;
        }
        const drawing::RowWindow w = drawing::Window(tube);
        for (int a = w.First; a <= w.Last - 2; ++a) {
            int first = -1, last = -1;
            bends.MarkerRange(a, first, last);
            if (first < 0)
                return;
            for (int m = first; m <= last; ++m) {
                int firstFace = -1, lastFace = -1;
                pairs.MarkerRange(m, firstFace, lastFace);
                if (firstFace < 0)
                    return;
                const int color = pairs.Objects(m)->Number() == tube.HighlightBend() ? drawing::kHighlightBendColor : -1;
                DrawEachFace(tube, engine, attrib, firstFace, lastFace, color);
            }
        }
    }

private:
    // Faces first to last, each one entity of one triangle with its ring points' normals; the
    // highlight colour, when given, goes with the entity's attribute as the standard steps send it.
    void DrawEachFace(TqzvglTubeData &tube, TqzvglVectorEngine &engine, const TqzvglEntityAttrib &attrib, int first,
                      int last, int color)
    {
        for (int f = first; f <= last; ++f) {
            engine.SetShadeModel(tube.RenderMode() == 2 ? 20 : 10);
            engine.SetLightingIndex(kLightingShaded);
            engine.BeginEntity(drawing::Colored(attrib, color), TqzvglEntityKind::ekTriangles);
            if (color >= 0)
                engine.SetMaterialColor(color);
            else
                engine.ApplyEntityColor(attrib, false);
            const TqzvglFacePointer &face = *tube.FacePointers().Objects(f);
            for (int c = 0; c < 3; ++c) {
                const TqzvglProfilePointer &profile = *tube.ProfilePointers().Objects(face.CornerProfile(c));
                const int normal = profile.Ring().Objects(face.CornerRingPosition(c))->NormalIndex();
                engine.AddNormal(*tube.VertexNormals().Objects(normal));
                AddVertexPoint(tube, drawing::Vertex(tube, face.CornerVertex(c)), &engine, drawing::kCodeFace);
            }
            engine.EndEntity();
        }
    }
};

} // namespace lumetra::testing
