// DXF output of the vector engine: the file's header, tables and section openings, and one DXF
// entity per drawing piece, appended line by line (group code, then value) to a string list.
// Numbers are written with a point and 16 decimals whatever the locale; an entity holding a
// number that is not finite is left out whole. SaveDXFFile puts a finished list on disk.
#pragma once

#include "lumetra/engine/entityoutput.h"

#include <QString>
#include <QStringList>

namespace lumetra {

class TqzvglVectorEngine;

// The real value as DXF writes it: at least one integer digit, exactly 16 decimals, "." as the
// separator, a minus only for a value that does not round to zero.
QString DXFReal(double value);
// Table names: upper case, each character DXF forbids in a name (control characters and
// < > / \ " : ; ? * | = `) made an underscore.
QString DXFTableName(const QString &name);
// A text value on one line: CR, LF and every other control character become blanks.
QString DXFTextValue(const QString &text);

class TqzvglDXFWriter final : public TqzvglEntityOutput {
public:
    // Reads the engine's tables and DXF settings; writes into target (nothing while it is null).
    TqzvglDXFWriter(TqzvglVectorEngine &engine, QStringList *target) : F_Engine(engine), F_Target(target) {}

    // ---- file level, in this order ----
    void WriteHeader();
    void WriteLineTypeTable();
    void WriteLayerTable();
    void WriteStyleTable();
    // An empty VIEW table, the end of TABLES, an empty BLOCKS section and the start of ENTITIES.
    void WriteViewTable();
    // The end of ENTITIES and of the file.
    void WriteEnd();

    // ---- entities ----
    void WriteLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglEntityAttrib &attrib);
    void WritePolyline(const std::vector<TqzvglVertexObject> &vertices, const TqzvglEntityAttrib &attrib);
    void Write3DFace(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglVertexObject &v3,
                     const TqzvglEntityAttrib &attrib);
    void WritePoint(const TqzvglVertexObject &v, const TqzvglEntityAttrib &attrib);
    // A width factor not above 0 takes the text style's; nothing when the style is missing.
    void WriteText(const QString &text, const TqzvglEntityAttrib &attrib, const TqzvglVertexObject &at,
                   double rotation, double widthFactor);
    void WriteCircle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib);
    // From DXFPoint1 to DXFPoint2 when the sweep leads there, else the other way round.
    void WriteArcByPoints(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib);
    // The arc from StartAngle to DXFValue in the arc's own plane, written through its end points.
    void WriteArcByAngles(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib);

    // ---- the engine's entity output in DXF mode ----
    void Point(const TqzvglVertexObject &v, const TqzvglEntityAttrib &attrib) override { WritePoint(v, attrib); }
    void Line(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglEntityAttrib &attrib) override
    {
        WriteLine(v1, v2, attrib);
    }
    void Face(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2, const TqzvglVertexObject &v3,
              const TqzvglEntityAttrib &attrib) override
    {
        Write3DFace(v1, v2, v3, attrib);
    }
    void Polyline(const std::vector<TqzvglVertexObject> &vertices, const TqzvglEntityAttrib &attrib) override
    {
        WritePolyline(vertices, attrib);
    }
    void Circle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) override { WriteCircle(arc, attrib); }
    void Arc(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib) override
    {
        if (arc.HasDXFPoints)
            WriteArcByPoints(arc, attrib);
        else
            WriteArcByAngles(arc, attrib);
    }
    void Text(const QString &text, const QString &, const TqzvglVertexObject &at, double rotation,
              const TqzvglEntityAttrib &attrib) override
    {
        WriteText(text, attrib, at, rotation, 0);
    }

private:
    class TEntity;
    void Append(const QStringList &lines);
    // The common head: name, layer, [line type], [colour].
    void Head(TEntity &e, const char *name, const TqzvglEntityAttrib &attrib, bool withLineType);
    void Coordinates(TEntity &e, int code, const TqzvglVertexObject &v);
    void WriteArc(const TqzvglArcParams &arc, const TqzvglVertexObject &start, const TqzvglVertexObject &end,
                  const TqzvglEntityAttrib &attrib);

    TqzvglVectorEngine &F_Engine;
    QStringList *F_Target;
};

// Writes the lines to fileName, CR LF after each, in Windows-1252, through a temporary file that
// replaces the old one only when everything was written. A list that does not end the file gets
// its end first. On failure the previous file stays and error says why.
bool SaveDXFFile(const QStringList &lines, const QString &fileName, QString &error);

} // namespace lumetra
