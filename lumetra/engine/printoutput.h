// Print output of the vector engine: in OutputMode Print every entity piece becomes lines and
// texts on a page. Drawing coordinates are taken in the X-Y plane (Z is left out), scaled and
// offset, and Y is turned to run down the page:
//   page X = PrintScale * X + PrintOffsetX + PrintShiftX
//   page Y = -(PrintScale * Y - PrintOffsetY + PrintShiftY)
// Points print as a cross with a diamond; faces do not print; arcs and circles are laid out as
// on screen (without culling) and print as their lines and dots.
#pragma once

#include "lumetra/engine/entityoutput.h"
#include "lumetra/engine/printpage.h"

namespace lumetra {

class TqzvglVectorEngine;

class TqzvglPrintOutput final : public TqzvglEntityOutput {
public:
    // Reads the engine's PointSize for points and lays arcs out through it.
    explicit TqzvglPrintOutput(TqzvglVectorEngine &engine) : F_Engine(engine) {}

    // The page that receives everything (not owned); while null nothing prints.
    TqzvglPrintPage *PrintTarget() const { return F_PrintTarget; }
    void SetPrintTarget(TqzvglPrintPage *page) { F_PrintTarget = page; }
    // 1: the page takes millimetres; any other value: inches.
    int PrintUnits() const { return F_PrintUnits; }
    void SetPrintUnits(int v) { F_PrintUnits = v; }
    long double PrintOffsetX() const { return F_PrintOffsetX; }
    void SetPrintOffsetX(long double v) { F_PrintOffsetX = v; }
    long double PrintOffsetY() const { return F_PrintOffsetY; }
    void SetPrintOffsetY(long double v) { F_PrintOffsetY = v; }
    long double PrintShiftX() const { return F_PrintShiftX; }
    void SetPrintShiftX(long double v) { F_PrintShiftX = v; }
    long double PrintShiftY() const { return F_PrintShiftY; }
    void SetPrintShiftY(long double v) { F_PrintShiftY = v; }
    // Drawing units to page units.
    long double PrintScale() const { return F_PrintScale; }
    void SetPrintScale(long double v) { F_PrintScale = v; }
    // Text sizes are multiplied by PrintScale too.
    bool PrintScaleText() const { return F_PrintScaleText; }
    void SetPrintScaleText(bool v) { F_PrintScaleText = v; }

    double PageX(double x) const;
    double PageY(double y) const;
    TqzvglPageUnit Unit() const { return F_PrintUnits == 1 ? TqzvglPageUnit::Millimetres : TqzvglPageUnit::Inches; }
    // The point size text of the height prints at: the height read in the page's unit, times
    // PrintScale when text scales; never below kMinTextPoints.
    double TextPoints(double height) const;
    static constexpr double kMinTextPoints = 0.01;

    void PrintLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2);
    void PrintPoint(const TqzvglVertexObject &v);
    void PrintText(const QString &text, const QString &faceName, const TqzvglVertexObject &at, double rotation,
                   double height);

    void Point(const TqzvglVertexObject &v, const TqzvglEntityAttrib &) override { PrintPoint(v); }
    void Line(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglEntityAttrib &) override
    {
        PrintLine(v1, v2);
    }
    void Face(const TqzvglVertexObject &, const TqzvglVertexObject &, const TqzvglVertexObject &,
              const TqzvglEntityAttrib &) override
    {
    }
    void Polyline(const std::vector<TqzvglVertexObject> &vertices, const TqzvglEntityAttrib &) override;
    // The circle is the arc from 0 through 360 degrees.
    void Circle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) override;
    void Arc(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) override;
    void Text(const QString &text, const QString &faceName, const TqzvglVertexObject &at, double rotation,
              const TqzvglEntityAttrib &attrib) override
    {
        PrintText(text, faceName, at, rotation, attrib.Height());
    }

private:
    TqzvglVectorEngine &F_Engine;
    TqzvglPrintPage *F_PrintTarget = nullptr;
    int F_PrintUnits = 1;
    long double F_PrintOffsetX = 0;
    long double F_PrintOffsetY = 0;
    long double F_PrintShiftX = 0;
    long double F_PrintShiftY = 0;
    long double F_PrintScale = 1.0L;
    bool F_PrintScaleText = true;
};

} // namespace lumetra
