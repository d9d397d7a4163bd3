// Where the tube's drawing steps send their points: the geometry handler widens the model box
// with every point and hands it to the engine's current entity unless it is only measuring.
#pragma once

#include "lumetra/engine/vertex.h"

namespace lumetra {

class TqzvglTubeData;
class TqzvglVectorEngine;
class TqzvglViewVolume;

class TqzvglTubePointSink {
public:
    virtual ~TqzvglTubePointSink() = default;

    // Code is a tag the caller passes along; nothing reads it. Engine may be absent.
    virtual void AddPoint(TqzvglTubeData &tube, int code, TqzvglVectorEngine *engine, double x, double y, double z) = 0;
    void AddVertexPoint(TqzvglTubeData &tube, const TqzvglVertexObject &vertex, TqzvglVectorEngine *engine, int code)
    {
        AddPoint(tube, code, engine, vertex.X(), vertex.Y(), vertex.Z());
    }
    // The points in order, as AddPoint one after the other (a sink may take them together).
    virtual void AddPoints(TqzvglTubeData &tube, int code, TqzvglVectorEngine *engine, const TqzvglVertexObject *points,
                           int count)
    {
        for (int i = 0; i < count; ++i)
            AddVertexPoint(tube, points[i], engine, code);
    }
    // The view the engine's label drawing writes the box of the last label into.
    virtual TqzvglViewVolume &LabelView() = 0;
};

} // namespace lumetra
