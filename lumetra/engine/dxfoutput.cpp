/*
 * Turns the vector engine's tables and drawing pieces into DXF group-code/value line pairs, and
 * saves a finished list as a file. The file-level writers append fixed section text and one table
 * each, and must run in the order the header declares: HEADER closes into TABLES, and the view
 * table closes TABLES and opens ENTITIES. Each entity writer fills a TEntity through Head and
 * Coordinates, which track whether every real was finite, and appends the lines only when all
 * were. The engine's WriteDXF functions make a short-lived writer for each call that holds just
 * the engine and the target list. SaveDXFFile adds any missing file end, encodes the lines and
 * writes them through QSaveFile.
 */
#include "lumetra/engine/dxfoutput.h"

#include "lumetra/engine/arcframe.h"
#include "lumetra/engine/intersections.h"
#include "lumetra/engine/vectorengine.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"

#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumetra {

namespace {

// Normals closer to Z than this (in X and in Y) count as the Z axis.
constexpr double kNormalTilt = 1.0 / 64.0;

// A component of 1/64 or more in X or in Y counts as tilted. (0.01, 0.01, 0.9999) is not tilted,
// so such an entity keeps world coordinates and gets no 210/220/230 groups.
bool IsTilted(const TqzvglVertexObject &n)
{
    return std::fabs(n.X()) >= kNormalTilt || std::fabs(n.Y()) >= kNormalTilt;
}

// The unit direction from Centre to EndPoint: the normal of an arc's plane.
TqzvglVertexObject ArcNormal(const TqzvglArcParams &arc)
{
    double bx = arc.Centre.X(), by = arc.Centre.Y(), bz = arc.Centre.Z();
    double dx = arc.EndPoint.X(), dy = arc.EndPoint.Y(), dz = arc.EndPoint.Z();
    ExtrusionDirection(bx, by, bz, dx, dy, dz);
    return {dx, dy, dz};
}

// A world point in the object coordinates of the (tilted) normal n.
TqzvglVertexObject ObjectCoords(const TqzvglVertexObject &p, const TqzvglVertexObject &n)
{
    double x = p.X(), y = p.Y(), z = p.Z();
    WorldToObjectCoords(x, y, z, 0, 0, 0, n.X(), n.Y(), n.Z());
    return {x, y, z};
}

// Keeps colours within 0..256: -5 becomes 0 (by block) and 300 becomes 256 (by layer).
int ClampedColor(int color)
{
    return std::clamp(color, kColorByBlock, kColorByLayer);
}

} // namespace

QString DXFReal(double value)
{
    // This text stands in for a non-finite value; TEntity::Real still marks the entity as not
    // finite, so the entity is dropped whole.
    if (!std::isfinite(value))
        return QStringLiteral("0.0000000000000000");
    // 400 bytes hold the longest fixed form of a double: about 309 integer digits, a sign, the
    // point and 16 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 16);
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    // A negative value that rounds to all zeros loses its minus. -1e-20 gives
    // "-0.0000000000000000", whose 17 zeros equal its size less 2, so "0.0000000000000000" is
    // returned.
    if (text.startsWith(u'-') && text.mid(1).count(u'0') == text.size() - 2)
        text.remove(0, 1);
    return text;
}

QString DXFTableName(const QString &name)
{
    static const QString forbidden = QStringLiteral("<>/\\\":;?*|=`");
    // Upper-casing comes first, so the replacements see the upper-cased text. Characters are
    // checked one UTF-16 unit at a time, and anything else, non-ASCII included, is kept.
    QString cleaned = name.toUpper();
    for (QChar &c : cleaned)
        if (c.unicode() < 32 || c.unicode() == 127 || forbidden.contains(c))
            c = u'_';
    return cleaned;
}

QString DXFTextValue(const QString &text)
{
    QString cleaned = text;
    for (QChar &c : cleaned)
        if (c.unicode() < 32 || c.unicode() == 127 || (c.unicode() >= 0x80 && c.unicode() <= 0x9F))
            c = u' ';
    return cleaned;
}

// One entity's lines, kept back until it is known that every number in it is finite.
class TqzvglDXFWriter::TEntity {
public:
    void Add(const char *code, const QString &value)
    {
        // Each call adds two list entries, the group code and then its value, since DXF lines
        // alternate that way.
        Lines << QString::fromLatin1(code) << value;
    }
    void Int(const char *code, int value) { Add(code, QString::number(value)); }
    void Real(const char *code, double value)
    {
        // Once any real is not finite the flag stays false; Int and Add do not touch it.
        Finite = Finite && std::isfinite(value);
        Add(code, DXFReal(value));
    }

    QStringList Lines;
    bool Finite = true;
};

void TqzvglDXFWriter::Append(const QStringList &lines)
{
    // A null target makes every write do nothing, though the entities are still built.
    if (F_Target)
        F_Target->append(lines);
}

// ---- file level ----

void TqzvglDXFWriter::WriteHeader()
{
    // Ends HEADER and opens TABLES, so the table writers belong between this call and
    // WriteViewTable; $PDSIZE comes from the engine's point size.
    Append({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1004", "9", "$MENU", "1", "ACAD", "9", "$PDMODE",
            "70", "34", "9", "$PDSIZE", "40", DXFReal(F_Engine.PointSize()), "9", "$LTSCALE", "40", "1.0", "9",
            "$QTEXTMODE", "70", "0", "0", "ENDSEC", "0", "SECTION", "2", "TABLES"});
}

void TqzvglDXFWriter::WriteLineTypeTable()
{
    // Returns before building anything when there is no target.
    if (!F_Target)
        return;
    QStringList lines{"0", "TABLE", "2", "LTYPE", "70", "2"};
    const TqzvglLineTypeList &lineTypes = F_Engine.LineTypes();
    for (int i = 0; i < lineTypes.ObjectCount(); ++i) {
        const TqzvglLineType *lineType = lineTypes.Objects(i);
        const TqzvglLineTypeSegmentList &segments = lineType->Segments();
        // For each line type: name, flags, description, alignment, segment count and total length,
        // then one group 49 per segment with its sign kept, negative for gaps.
        lines << "0" << "LTYPE" << "2" << DXFTableName(lineType->GetName()) << "70" << "64" << "3"
              << DXFTextValue(lineType->GetDescription()) << "72" << "65" << "73"
              << QString::number(segments.ObjectCount()) << "40" << DXFReal(lineType->TotalLength());
        for (int j = 0; j < segments.ObjectCount(); ++j)
            lines << "49" << DXFReal(segments.Objects(j)->ScaledLength());
    }
    lines << "0" << "ENDTAB";
    Append(lines);
}

void TqzvglDXFWriter::WriteLayerTable()
{
    const TqzvglLayerControlList &layers = F_Engine.Layers();
    // With no layers the LAYER table is left out entirely rather than written empty.
    if (!F_Target || layers.ObjectCount() == 0)
        return;
    const TqzvglLineTypeList &lineTypes = F_Engine.LineTypes();
    QStringList lines{"0", "TABLE", "2", "LAYER", "70", "8"};
    for (int i = 0; i < layers.ObjectCount(); ++i) {
        const TqzvglLayerControl *layer = layers.Objects(i);
        const int lineType = lineTypes.FindIndexById(layer->LineType());
        // A layer whose line type id is not in the table is written as CONTINUOUS; a layer that is
        // Off gets flag 1.
        lines << "0" << "LAYER" << "2" << DXFTableName(layer->Name()) << "70" << (layer->Off() ? "1" : "0") << "62"
              << QString::number(ClampedColor(layer->Color())) << "6"
              << (lineType >= 0 ? DXFTableName(lineTypes.Objects(lineType)->GetName())
                                : QStringLiteral("CONTINUOUS"));
    }
    lines << "0" << "ENDTAB";
    Append(lines);
}

void TqzvglDXFWriter::WriteStyleTable()
{
    const TqzvglTextStyleList &styles = F_Engine.TextStyles();
    if (!F_Target || styles.ObjectCount() == 0)
        return;
    QStringList lines{"0", "TABLE", "2", "STYLE", "70", "0"};
    for (int i = 0; i < styles.ObjectCount(); ++i) {
        const TqzvglTextStyle *style = styles.Objects(i);
        // A non-finite width factor is written as 1.0. The font is given by its file base name,
        // and group 4 is left empty.
        lines << "0" << "STYLE" << "2" << DXFTableName(style->Name()) << "70" << "0" << "40" << "0.0" << "41"
              << DXFReal(std::isfinite(style->WidthFactor()) ? style->WidthFactor() : 1.0) << "50" << "0.0" << "71"
              << "0" << "42" << "0.12" << "3" << DXFTextValue(FontFileBaseName(style->FontName())) << "4" << "";
    }
    lines << "0" << "ENDTAB";
    Append(lines);
}

void TqzvglDXFWriter::WriteViewTable()
{
    Append({"0", "TABLE", "2", "VIEW", "70", "0", "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "0",
            "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
}

void TqzvglDXFWriter::WriteEnd()
{
    Append({"0", "ENDSEC", "0", "EOF"});
}

// ---- entities ----

void TqzvglDXFWriter::Head(TEntity &e, const char *name, const TqzvglEntityAttrib &attrib, bool withLineType)
{
    e.Add("0", QString::fromLatin1(name));
    // The layer is named through its id. Group 6 is added only when asked for and when the id is
    // not 0, which ResolveLineTypeNow treats as the layer's own line type.
    e.Add("8", DXFTableName(LayerNameById(F_Engine.Layers(), attrib.Layer())));
    if (withLineType && attrib.LineType() != 0)
        e.Add("6", DXFTableName(LineTypeNameById(F_Engine.LineTypes(), attrib.LineType())));
    // Group 62 is written only for a colour other than kColorByLayer, clamped into 0..256.
    if (attrib.Color() != kColorByLayer)
        e.Int("62", ClampedColor(attrib.Color()));
}

// Group codes code, code + 10 and, in 3D, code + 20 of the point.
void TqzvglDXFWriter::Coordinates(TEntity &e, int code, const TqzvglVertexObject &v)
{
    // Code 10 gives groups 10, 20 and 30, and code 11 gives 11, 21 and 31. The byte arrays live
    // until the Real calls have copied their codes.
    const QByteArray x = QByteArray::number(code), y = QByteArray::number(code + 10),
                     z = QByteArray::number(code + 20);
    e.Real(x.constData(), v.X());
    e.Real(y.constData(), v.Y());
    // Z is written only in 3D mode; in 2D the point goes out with X and Y alone.
    if (F_Engine.DXFIs3D())
        e.Real(z.constData(), v.Z());
}

void TqzvglDXFWriter::WriteLine(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2,
                                const TqzvglEntityAttrib &attrib)
{
    TEntity e;
    Head(e, "LINE", attrib, true);
    Coordinates(e, 10, v1);
    Coordinates(e, 11, v2);
    // An entity with any non-finite number is dropped whole, so nothing partial reaches the
    // target.
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::WritePolyline(const std::vector<TqzvglVertexObject> &vertices, const TqzvglEntityAttrib &attrib)
{
    // Fewer than two vertices give no entity.
    if (vertices.size() < 2)
        return;
    // In 3D the polyline is a 3D polyline (flag 8, its vertices flag 32), so readers keep Z.
    const bool is3D = F_Engine.DXFIs3D();
    // Each VERTEX repeats the polyline's layer but carries no colour or line type.
    const QString layer = DXFTableName(LayerNameById(F_Engine.Layers(), attrib.Layer()));
    TEntity e;
    Head(e, "POLYLINE", attrib, true);
    // Flag 128 is always set, which makes 136 in 3D.
    e.Int("70", is3D ? 128 | 8 : 128);
    // Group 66 = 1 says vertices follow. The zero 10/20/30 point is the polyline's own point, not
    // a vertex.
    e.Add("66", "1");
    e.Add("10", "0.0");
    e.Add("20", "0.0");
    e.Add("30", "0.0");
    for (const TqzvglVertexObject &v : vertices) {
        e.Add("0", "VERTEX");
        e.Add("8", layer);
        Coordinates(e, 10, v);
        if (is3D)
            e.Int("70", 32);
    }
    // SEQEND closes the vertex list; one non-finite vertex drops the whole polyline.
    e.Add("0", "SEQEND");
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::Write3DFace(const TqzvglVertexObject &v1, const TqzvglVertexObject &v2,
                                  const TqzvglVertexObject &v3, const TqzvglEntityAttrib &attrib)
{
    TEntity e;
    Head(e, "3DFACE", attrib, false);
    Coordinates(e, 10, v1);
    Coordinates(e, 11, v2);
    Coordinates(e, 12, v3);
    // The fourth corner repeats the third, so the face is a triangle.
    Coordinates(e, 13, v3);
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::WritePoint(const TqzvglVertexObject &v, const TqzvglEntityAttrib &attrib)
{
    TEntity e;
    Head(e, "POINT", attrib, false);
    Coordinates(e, 10, v);
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::WriteText(const QString &text, const TqzvglEntityAttrib &attrib, const TqzvglVertexObject &at,
                                double rotation, double widthFactor)
{
    const TqzvglTextStyleList &styles = F_Engine.TextStyles();
    const int style = styles.FindIndexById(attrib.TextStyle());
    // A text style id not found in the table writes nothing.
    if (style < 0)
        return;
    // The negated test also sends NaN to the style's width factor.
    if (!(widthFactor > 0))
        widthFactor = styles.Objects(style)->WidthFactor();
    TEntity e;
    Head(e, "TEXT", attrib, false);
    Coordinates(e, 10, at);
    e.Real("40", attrib.Height());
    e.Real("41", widthFactor);
    e.Add("1", DXFTextValue(text));
    e.Real("50", rotation);
    // The style is named again through its id, not through the index found above.
    e.Add("7", DXFTableName(TextStyleNameById(styles, attrib.TextStyle())));
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::WriteCircle(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    const TqzvglVertexObject n = ArcNormal(arc);
    // In 2D the centre is flattened before the tilt test, and a tilted centre then goes through
    // ObjectCoords.
    TqzvglVertexObject centre = F_Engine.DXFIs3D() ? arc.Pivot : arc.Pivot.WithZ(0);
    const bool tilted = IsTilted(n);
    if (tilted)
        centre = ObjectCoords(centre, n);
    TEntity e;
    Head(e, "CIRCLE", attrib, true);
    e.Real("10", centre.X());
    e.Real("20", centre.Y());
    // Group 30 is always written here, unlike in Coordinates, which leaves Z out in 2D.
    e.Real("30", centre.Z());
    e.Real("40", arc.Radius);
    if (tilted) {
        e.Real("210", n.X());
        e.Real("220", n.Y());
        e.Real("230", n.Z());
    }
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::WriteArc(const TqzvglArcParams &arc, const TqzvglVertexObject &start,
                               const TqzvglVertexObject &end, const TqzvglEntityAttrib &attrib)
{
    const TqzvglVertexObject n = ArcNormal(arc);
    const bool tilted = IsTilted(n);
    // In a tilted plane the centre and both end points move to object coordinates, so the angles
    // are measured in that plane. An untilted arc in 2D only needs the centre's Z cleared, since
    // the angles use X and Y alone.
    TqzvglVertexObject centre = arc.Pivot, p1 = start, p2 = end;
    if (tilted) {
        centre = ObjectCoords(centre, n);
        p1 = ObjectCoords(p1, n);
        p2 = ObjectCoords(p2, n);
    } else if (!F_Engine.DXFIs3D()) {
        centre.SetZ(0);
    }
    auto direction = [&](const TqzvglVertexObject &p) {
        const double a = Angle2D(centre.X(), centre.Y(), p.X(), p.Y());
        // Angle2D results below 0 are shifted up by 360.
        return a < 0 ? a + 360 : a;
    };
    const double a1 = direction(p1), a2 = direction(p2);
    // DXF arcs run counter-clockwise from group 50 to group 51. With a1 = 30 and a2 = 90, a Sweep
    // of 60 lands on 90 within 0.01, so the arc is written from 30 to 90. A Sweep of -60 misses,
    // so the ends swap and the arc is written from 90 to 30.
    const bool forward =
        std::fabs(NormalizeAngle(NormalizeAngle(a1 + arc.Sweep)) - NormalizeAngle(a2)) < 0.01;
    TEntity e;
    Head(e, "ARC", attrib, true);
    e.Real("10", centre.X());
    e.Real("20", centre.Y());
    e.Real("30", centre.Z());
    e.Real("40", arc.Radius);
    e.Real("50", forward ? a1 : a2);
    e.Real("51", forward ? a2 : a1);
    if (tilted) {
        e.Real("210", n.X());
        e.Real("220", n.Y());
        e.Real("230", n.Z());
    }
    if (e.Finite)
        Append(e.Lines);
}

void TqzvglDXFWriter::WriteArcByPoints(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    WriteArc(arc, arc.DXFPoint1, arc.DXFPoint2, attrib);
}

void TqzvglDXFWriter::WriteArcByAngles(const TqzvglArcParams &arc, const TqzvglEntityAttrib &attrib)
{
    // The angles belong to the arc's own plane; its end points, found there as drawing finds
    // them, give the angles in the plane DXF uses.
    TqzvglArcParams placed = arc;
    // The frame is taken from the copy before Sweep changes. Sweep then becomes the span from
    // StartAngle to DXFValue, which WriteArc tests the two end points against.
    const TqzvglArcFrame frame(placed);
    placed.Sweep = arc.DXFValue - arc.StartAngle;
    WriteArc(placed, frame.PointAt(arc.StartAngle), frame.PointAt(arc.DXFValue), attrib);
}

// ---- the engine's file-level writers ----

void TqzvglVectorEngine::WriteDXFHeader(QStringList *target)
{
    // Each wrapper builds a writer for the one call. The writer keeps nothing but the engine and
    // the target, so the file's parts can be written through separate calls in file order.
    TqzvglDXFWriter(*this, target).WriteHeader();
}

void TqzvglVectorEngine::WriteDXFLineTypeTable(QStringList *target)
{
    TqzvglDXFWriter(*this, target).WriteLineTypeTable();
}

void TqzvglVectorEngine::WriteDXFLayerTable(QStringList *target)
{
    TqzvglDXFWriter(*this, target).WriteLayerTable();
}

void TqzvglVectorEngine::WriteDXFStyleTable(QStringList *target)
{
    TqzvglDXFWriter(*this, target).WriteStyleTable();
}

void TqzvglVectorEngine::WriteDXFViewTable(QStringList *target)
{
    TqzvglDXFWriter(*this, target).WriteViewTable();
}

void TqzvglVectorEngine::WriteDXFEnd(QStringList *target)
{
    TqzvglDXFWriter(*this, target).WriteEnd();
}

// ---- saving ----

bool SaveDXFFile(const QStringList &lines, const QString &fileName, QString &error)
{
    QStringList all = lines;
    const qsizetype n = all.size();
    // A list already ending in 0 EOF is saved as it is, and one ending in 0 ENDSEC gets only 0
    // EOF. Any other list, the empty one included, gets 0 ENDSEC and then 0 EOF.
    const bool ended = n >= 2 && all[n - 2] == u"0" && all[n - 1] == u"EOF";
    if (!ended) {
        if (!(n >= 2 && all[n - 2] == u"0" && all[n - 1] == u"ENDSEC"))
            all << QStringLiteral("0") << QStringLiteral("ENDSEC");
        all << QStringLiteral("0") << QStringLiteral("EOF");
    }
    QByteArray bytes;
    for (const QString &line : all) {
        // Every line, the last included, ends in CR LF after its Windows-1252 bytes.
        bytes += platform::EncodeWindows1252(line);
        bytes += "\r\n";
    }
    // The previous file is replaced only by a complete one.
    QSaveFile file(fileName);
    // A failure to open leaves the old file untouched and reports QSaveFile's message.
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const bool complete = file.write(bytes) == bytes.size();
    // A short write cancels the save, so committing cannot replace the previous file with a
    // partial one.
    if (!complete)
        file.cancelWriting();
    if (!complete || !platform::CommitSaveFile(file)) {
        // An empty error string from QSaveFile is replaced by a fixed message, so error is never
        // empty on failure.
        error = file.errorString().isEmpty() ? QStringLiteral("the file could not be written") : file.errorString();
        return false;
    }
    return true;
}

} // namespace lumetra
