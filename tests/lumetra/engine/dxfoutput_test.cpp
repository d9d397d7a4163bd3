// DXF output: the exact lines of entities and tables, the number form under any locale, entities
// with non-finite numbers left out, saving through a temporary file, and a whole scene read back
// by a standard reader (ezdxf) with its auditor.
#include "enginefixture.h"
#include "fakeglyphs.h"

#include "lumetra/engine/arcframe.h"
#include "lumetra/engine/textdefs.h"
#include "support/locale_guard.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>

namespace lumetra::testing {
namespace {

using V = TqzvglVertexObject;

// Sets the C library's numeric locale (what printf would follow) for one scope.
class TScopedCLocale {
public:
    // Queries the current name with a null argument and copies it into a string, because a later
    // setlocale call may overwrite the returned text. LC_ALL switches every category, not just
    // numbers. If the named locale is not installed, setlocale fails and the previous one stays in
    // force.
    explicit TScopedCLocale(const char *name) : F_Previous(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, name); }
    ~TScopedCLocale() { std::setlocale(LC_ALL, F_Previous.c_str()); }

private:
    std::string F_Previous;
};

// After the base setup the engine is switched to DXF output, so drawing calls append text lines to
// engine.DXFFile().
class DXFOutput : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine.SetOutputMode(TqzvglOutputMode::DXF);
    }
    // What the drawing appended to DXFFile since the last call.
    QStringList Written()
    {
        // The list is copied before it is cleared, so each call returns only the lines written
        // since the previous call. DXFFile() yields a reference, as the QStringList& binding in
        // the scene test shows.
        const QStringList lines = engine.DXFFile();
        engine.DXFFile().clear();
        return lines;
    }
    // Draws a two-vertex ekLines entity through the begin, add and end sequence, the path that
    // produces a LINE record.
    void DrawLine(const V &a, const V &b, const TqzvglEntityAttrib &attrib)
    {
        engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
        engine.AddVertex(a);
        engine.AddVertex(b);
        engine.EndEntity();
    }
    // The pivot doubles as the centre, and EndPoint lies one axis step from it. The tests use that
    // axis as the arc's normal: (0,0,1) upright, (1,0,0) sideways.
    static TqzvglArcParams Arc(const V &pivot, const V &axis, const V &start, double radius)
    {
        TqzvglArcParams arc;
        arc.Pivot = arc.Centre = pivot;
        arc.EndPoint = pivot + axis;
        arc.StartPoint = start;
        arc.Radius = radius;
        return arc;
    }
    // Expected values go through the engine's own formatting, so comparisons match its digit form
    // exactly.
    static QString R(double v) { return DXFReal(v); }
};

// Layer 12345 is not among the built layers and is written as "0". With 3D output not switched on,
// the Z values 5 and 3 give no 30 or 31 codes.
TEST_F(DXFOutput, LineOnAMissingLayerWithoutZ)
{
    TqzvglEntityAttrib attrib;
    attrib.SetLayer(12345);
    DrawLine(V(0, 0, 5), V(1, 2, 3), attrib);
    EXPECT_EQ(Written(), QStringList({"0", "LINE", "8", "0", "10", "0.0000000000000000", "20", "0.0000000000000000",
                                      "11", "1.0000000000000000", "21", "2.0000000000000000"}));
}

TEST_F(DXFOutput, HeadCarriesLayerLineTypeAndClampedColour)
{
    struct Case {
        int Color, LineType;
        QStringList Head;
    };
    // Colour 256 writes no 62 code, while 0 writes "62 0". Line type 0 writes no 6 code, -2 writes
    // CENTER and 77 writes BYLAYER. Colour -4 clamps to 0 and 300 to 256.
    const Case cases[] = {
        {256, 0, {"0", "LINE", "8", "CENTER"}},
        {0, 0, {"0", "LINE", "8", "CENTER", "62", "0"}},
        {3, -2, {"0", "LINE", "8", "CENTER", "6", "CENTER", "62", "3"}},
        {-4, 77, {"0", "LINE", "8", "CENTER", "6", "BYLAYER", "62", "0"}},
        {300, 0, {"0", "LINE", "8", "CENTER", "62", "256"}},
    };
    for (const Case &c : cases) {
        TqzvglEntityAttrib attrib;
        attrib.SetLayer(-18); // "center"
        attrib.SetColor(c.Color);
        attrib.SetLineType(c.LineType);
        DrawLine(V(0, 0, 0), V(1, 1, 1), attrib);
        // Only the head is compared; the coordinates after it do not matter here.
        EXPECT_EQ(Written().mid(0, c.Head.size()), c.Head) << c.Color;
    }
}

TEST_F(DXFOutput, NumbersKeepTheirFormWhateverTheLocale)
{
    // Both Qt's default locale and the C locale are set to German, whose decimal separator is a
    // comma. A number formatted through either one would then show a comma.
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TScopedCLocale c("de_DE.UTF-8");
    // Every value has sixteen fixed decimals. -1e-20 prints as plain zero with no minus sign, and
    // 1e17 prints in full with no exponent.
    const std::pair<double, const char *> cases[] = {
        {0, "0.0000000000000000"},          {-2.5, "-2.5000000000000000"},
        {1234567.125, "1234567.1250000000000000"}, {-1e-20, "0.0000000000000000"},
        {1.0 / 3, "0.3333333333333333"},    {1e17, "100000000000000000.0000000000000000"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(DXFReal(value), QString::fromLatin1(text));
}

TEST_F(DXFOutput, TablesKeepTheirOrderAndFixedCounts)
{
    // The later expectations show this name written as "TUBE_1__A": upper case, with <, > and :
    // each turned into an underscore. The line type 99 given to it does not appear in its layer
    // entry.
    engine.Layers().Objects(engine.Layers().AddLayer("tube<1>:a"))->SetLineType(99);
    QStringList lines;
    engine.WriteDXFLineTypeTable(&lines);
    EXPECT_EQ(lines.mid(0, 6), QStringList({"0", "TABLE", "2", "LTYPE", "70", "2"}));
    // After the CENTER name come flags 70 64, the pattern drawing, alignment 72 65 and four
    // elements (73). Then comes the total length 2 (1.25 + 0.25 + 0.25 + 0.25) and each length,
    // with gaps negative.
    const int center = static_cast<int>(lines.indexOf("CENTER"));
    ASSERT_GT(center, 0);
    EXPECT_EQ(lines.mid(center + 1, 18),
              QStringList({"70", "64", "3", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____", "72", "65", "73", "4",
                           "40", R(2), "49", R(1.25), "49", R(-0.25), "49", R(0.25), "49", R(-0.25)}));
    // The table must close with ENDTAB as its last record.
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"0", "ENDTAB"}));

    lines.clear();
    engine.WriteDXFLayerTable(&lines);
    // The header's 70 count stays 8 whatever the layer list holds. "LAYER" appears once as the
    // table name, plus once for each of the 94 entries.
    EXPECT_EQ(lines.mid(0, 6), QStringList({"0", "TABLE", "2", "LAYER", "70", "8"}));
    EXPECT_EQ(lines.count("LAYER"), 1 + 94);
    // Layer "0" is written first, with colour 7 and CONTINUOUS.
    EXPECT_EQ(lines.mid(6, 10), QStringList({"0", "LAYER", "2", "0", "70", "0", "62", "7", "6", "CONTINUOUS"}));
    const int cleaned = static_cast<int>(lines.indexOf("TUBE_1__A"));
    ASSERT_GT(cleaned, 0);
    // The cleaned layer is written with colour 255 and CONTINUOUS.
    EXPECT_EQ(lines.mid(cleaned + 1, 6), QStringList({"70", "0", "62", "255", "6", "CONTINUOUS"}));

    lines.clear();
    engine.WriteDXFStyleTable(&lines);
    EXPECT_TRUE(lines.isEmpty()); // no styles, no table
    engine.TextStyles().AddStyle("labels", "C:\\Fonts\\arial.ttf");
    engine.WriteDXFStyleTable(&lines);
    // Once a style exists, the table has one entry: the name upper-cased and the font cut to its
    // base name "arial", as FontFileBaseName does. Height is fixed at 0.0 and width factor at 1.
    EXPECT_EQ(lines, QStringList({"0", "TABLE", "2", "STYLE", "70", "0", "0", "STYLE", "2", "LABELS", "70", "0", "40",
                                  "0.0", "41", R(1), "50", "0.0", "71", "0", "42", "0.12", "3", "arial", "4", "", "0",
                                  "ENDTAB"}));
    engine.WriteDXFHeader(nullptr); // a null target writes nothing and does not fail
}

TEST_F(DXFOutput, CirclesAndArcsTakeTheirNormal)
{
    // Upright: no normal, Z only in 3D.
    TqzvglArcParams upright = Arc(V(1, 2, 3), V(0, 0, 1), V(2, 2, 3), 4);
    // The centre is (1, 2) and the radius 4. Code 30 carries 0 here, not the pivot's Z of 3.
    engine.DrawCircle(upright, TqzvglEntityAttrib());
    EXPECT_EQ(Written(), QStringList({"0", "CIRCLE", "8", "0", "10", R(1), "20", R(2), "30", R(0), "40", R(4)}));
    // Normal along X: the centre in the object frame of X, then the normal.
    TqzvglArcParams sideways = Arc(V(1, 2, 3), V(1, 0, 0), V(1, 3, 3), 4);
    engine.DrawCircle(sideways, TqzvglEntityAttrib());
    const QStringList circle = Written();
    // That is the 4-line head plus seven code/value pairs. Values are compared numerically within
    // 1e-12, because coordinates taken into the normal's frame need not come out as exact
    // decimals.
    ASSERT_EQ(circle.size(), 18);
    const char *codes[] = {"10", "20", "30", "40", "210", "220", "230"};
    const double values[] = {2, 0, 1, 4, 1, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(circle[4 + 2 * i], codes[i]);
        EXPECT_NEAR(circle[5 + 2 * i].toDouble(), values[i], 1e-12) << codes[i];
    }

    // By points: the sweep leads from point 1 to point 2, or the two change places.
    TqzvglArcParams arc = Arc(V(0, 0, 0), V(0, 0, 1), V(1, 0, 0), 1);
    arc.HasDXFPoints = true;
    arc.DXFPoint1 = V(1, 0, 0);
    arc.DXFPoint2 = V(0, 1, 0);
    arc.Sweep = 90;
    engine.DrawArc(arc, TqzvglEntityAttrib());
    EXPECT_EQ(Written().mid(12), QStringList({"50", R(0), "51", R(90)}));
    arc.Sweep = -270; // clockwise from 0 to 90: counter-clockwise from 90 to 0
    engine.DrawArc(arc, TqzvglEntityAttrib());
    EXPECT_EQ(Written().mid(12), QStringList({"50", R(90), "51", R(0)}));
    // The points stay at 0 and 90 degrees. The only counter-clockwise arc between them spanning
    // 270 degrees runs from 90 to 0, so +270 gives the same swap as -270.
    arc.Sweep = 270;
    engine.DrawArc(arc, TqzvglEntityAttrib());
    EXPECT_EQ(Written().mid(12), QStringList({"50", R(90), "51", R(0)}));

    // By angles: the angles come from the arc's own end points.
    TqzvglArcParams byAngles = Arc(V(0, 0, 0), V(0, 0, 1), V(1, 0, 0), 2);
    byAngles.StartAngle = 30;
    byAngles.DXFValue = 120;
    byAngles.Sweep = 90;
    engine.DrawArc(byAngles, TqzvglEntityAttrib());
    const QStringList lines = Written();
    ASSERT_EQ(lines.size(), 16);
    // In the 16-line record, indexes 13 and 15 hold the values of codes 50 and 51.
    EXPECT_NEAR(lines[13].toDouble(), 30, 1e-9);
    EXPECT_NEAR(lines[15].toDouble(), 120, 1e-9);
}

TEST_F(DXFOutput, TextNeedsItsStyleAndStaysOnOneLine)
{
    TFakeGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "arial"))->Id();
    TqzvglEntityAttrib attrib;
    // A style id one past the only style finds no style, so the text is not written at all.
    attrib.SetTextStyle(style + 1);
    attrib.SetHeight(2);
    engine.DXFWriter().WriteText("lost", attrib, V(0, 0, 0), 0, 0);
    EXPECT_TRUE(Written().isEmpty());

    TqzvglTextDefine d;
    // CR, LF and tab each become one space, giving "Bend 1  R 50" with two spaces where the line
    // break was.
    d.SetText("Bend 1\r\nR\t50");
    d.SetX(1);
    d.SetY(2);
    d.SetJustification(-1);
    d.SetRotation(90);
    d.Attrib().SetTextStyle(style);
    d.Attrib().SetHeight(2);
    engine.DrawTextDefine(&d, nullptr);
    // Baseline 0.5 above Y, turned a quarter about (1, 2): the insertion point is (0.5, 2).
    EXPECT_EQ(Written(), QStringList({"0", "TEXT", "8", "0", "10", R(0.5), "20", R(2), "40", R(2), "41", R(1), "1",
                                      "Bend 1  R 50", "50", R(90), "7", "LABELS"}));
}

TEST_F(DXFOutput, EntitiesWithNonFiniteNumbersAreLeftOut)
{
    TqzvglEntityAttrib attrib;
    // Each call below carries a NaN or an infinity, except the one-vertex polyline, which is also
    // dropped. None of them may write a single line.
    engine.DXFWriter().WriteLine(V(0, 0, 0), V(NAN, 1, 1), attrib);
    engine.DXFWriter().WritePolyline({V(0, 0, 0), V(1, INFINITY, 0)}, attrib);
    engine.DXFWriter().WritePolyline({V(0, 0, 0)}, attrib);
    TqzvglArcParams arc = Arc(V(0, 0, 0), V(0, 0, 1), V(1, 0, 0), NAN);
    engine.DXFWriter().WriteCircle(arc, attrib);
    attrib.SetHeight(INFINITY);
    engine.TextStyles().AddStyle("s", "f");
    // Objects(0) is the only style in this fixture, so its Id is the style just added.
    attrib.SetTextStyle(engine.TextStyles().Objects(0)->Id());
    engine.DXFWriter().WriteText("x", attrib, V(0, 0, 0), 0, 1);
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(DXFOutput, SavingEndsTheFileAndKeepsThePreviousOneOnFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.dxf");
    QString error;
    // Each line is written followed by CR LF, and the closing ENDSEC and EOF records are added
    // after the given lines.
    ASSERT_TRUE(SaveDXFFile({"0", "SECTION", "2", "ENTITIES"}, path, error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"));
    file.close();

    // A name as long as a file name can be: the temporary file beside it cannot be made.
    const QString longPath = dir.filePath(QString(250, u'd'));
    {
        // The inner scope closes this QFile, so "previous" is on disk before the save is
        // attempted.
        QFile previous(longPath);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
    }
    error.clear();
    // The failed save returns false with a message and leaves the existing file's content as it
    // was.
    EXPECT_FALSE(SaveDXFFile({"0", "EOF"}, longPath, error));
    EXPECT_FALSE(error.isEmpty());
    QFile kept(longPath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("previous"));
    // A path whose directory does not exist fails as well.
    EXPECT_FALSE(SaveDXFFile({"0", "EOF"}, dir.filePath("missing/out.dxf"), error));
}

// ---- a whole scene through a standard reader ----

// The first interpreter that can import ezdxf: the system's, then any on the path.
QString EzdxfInterpreter(QString &tried)
{
    // The fixed path is tried first. The python3 found on PATH is added only if it differs, so no
    // interpreter is probed twice.
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty() && !candidates.contains(onPath))
        candidates << onPath;
    for (const QString &python : candidates) {
        QProcess probe;
        probe.start(python, {"-c", "import ezdxf"});
        // An interpreter counts only if it imports ezdxf and exits normally with status 0 within
        // 30 s. A probe still running after the wait is killed and waited on before its QProcess
        // leaves scope.
        const bool ok = probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
                        probe.exitCode() == 0;
        if (probe.state() != QProcess::NotRunning) {
            probe.kill();
            probe.waitForFinished(5000);
        }
        if (ok)
            return python;
        // Each failed path is collected for the message given when no interpreter works.
        tried += python + QStringLiteral(" ");
    }
    return {};
}

// The read value must be an array of three numbers. An ASSERT failure here returns only from this
// helper, and the calling test goes on.
void ExpectPoint(const QJsonValue &read, const V &written, double tol = 1e-9)
{
    const QJsonArray a = read.toArray();
    ASSERT_EQ(a.size(), 3);
    ExpectNear(V(a[0].toDouble(), a[1].toDouble(), a[2].toDouble()), written, tol);
}

// Header, tables and entities are all written under German Qt and C locales with 3D output on. The
// file is saved, read by ezdxf through a checker script, and compared with what was drawn.
TEST_F(DXFOutput, SceneLoadsInEzdxfWithoutAuditFindings)
{
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TScopedCLocale cLocale("de_DE.UTF-8");
    TFakeGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    engine.SetDXFIs3D(true);
    engine.SetPointSize(0.5);
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "C:\\Fonts\\arial.ttf"))->Id();
    const int oddLayer = engine.Layers().AddLayer("tube<1>");
    engine.Layers().Objects(oddLayer)->SetLineType(99);
    engine.Layers().Objects(oddLayer)->SetColor(3);
    const int oddLayerId = engine.Layers().Objects(oddLayer)->Id();

    // The header and tables go straight into the engine's DXF list, and each entity drawn below
    // appends after them.
    QStringList &dxf = engine.DXFFile();
    engine.WriteDXFHeader(&dxf);
    engine.WriteDXFLineTypeTable(&dxf);
    engine.WriteDXFLayerTable(&dxf);
    engine.WriteDXFStyleTable(&dxf);
    engine.WriteDXFViewTable(&dxf);

    // What each entity should read back as: type, layer, points.
    struct Expected {
        QString Type, Layer;
        std::vector<V> Points;
    };
    std::vector<Expected> expected;
    // Draws one entity of the given kind with its layer, colour and line type through the usual
    // begin, add and end calls.
    auto entity = [&](TqzvglEntityKind kind, int layer, int color, int lineType, std::vector<V> vertices) {
        TqzvglEntityAttrib attrib;
        attrib.SetLayer(layer);
        attrib.SetColor(color);
        attrib.SetLineType(lineType);
        engine.BeginEntity(attrib, kind);
        for (const V &v : vertices)
            engine.AddVertex(v);
        engine.EndEntity();
    };
    entity(TqzvglEntityKind::ekPoints, -43, 256, 0, {V(1, 2, 3)});
    expected.push_back({"POINT", "AV_CLPOINTS", {V(1, 2, 3)}});
    // Five lines with line types -1 to -5, colours 1 - lt (2 to 6) and Y equal to their line type.
    // All are on layer -1, which reads back as "0".
    for (int lt = -1; lt >= -5; --lt) {
        entity(TqzvglEntityKind::ekLines, -1, 1 - lt, lt, {V(0, lt, 0), V(10, lt, 1.5)});
        expected.push_back({"LINE", "0", {V(0, lt, 0), V(10, lt, 1.5)}});
    }
    // An open polyline of three points is written as two LINE entities. Its colour 300 reads back
    // clamped to 256, as entity 6 checks.
    entity(TqzvglEntityKind::ekOpenPolyline, -18, 300, 0, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
    expected.push_back({"LINE", "CENTER", {V(0, 0, 0), V(1, 0, 0)}});
    expected.push_back({"LINE", "CENTER", {V(1, 0, 0), V(1, 1, 0)}});
    // A closed polyline adds its closing segment as a third LINE from the first point to the last,
    // (2,0,0) to (3,1,0).
    entity(TqzvglEntityKind::ekClosedPolyline, oddLayerId, 256, 0, {V(2, 0, 0), V(3, 0, 0), V(3, 1, 0)});
    expected.push_back({"LINE", "TUBE_1_", {V(2, 0, 0), V(3, 0, 0)}});
    expected.push_back({"LINE", "TUBE_1_", {V(3, 0, 0), V(3, 1, 0)}});
    expected.push_back({"LINE", "TUBE_1_", {V(2, 0, 0), V(3, 1, 0)}});
    // The triangle becomes a 3DFACE whose fourth corner repeats the third.
    entity(TqzvglEntityKind::ekTriangles, -33, 4, 0, {V(0, 0, 1), V(1, 0, 1), V(0, 1, 2)});
    expected.push_back({"3DFACE", "AV_ARCFACE", {V(0, 0, 1), V(1, 0, 1), V(0, 1, 2), V(0, 1, 2)}});
    const std::vector<V> tube{V(0, 0, 0), V(10, 0, 2.5), V(10, 10, -4), V(20, 10, 7.25)};
    // This kind keeps all four vertices in one POLYLINE, which later reads back flagged as 3D.
    entity(TqzvglEntityKind::ekPolylineEntity, -84, 256, -5, tube);
    expected.push_back({"POLYLINE", "RV_OLSTR", tube});

    TqzvglArcParams upright = Arc(V(5, 5, 1), V(0, 0, 1), V(6, 5, 1), 2);
    engine.DrawCircle(upright, TqzvglEntityAttrib());
    TqzvglArcParams sideways = Arc(V(-3, 4, 2), V(1, 0, 0), V(-3, 5, 2), 1.5);
    engine.DrawCircle(sideways, TqzvglEntityAttrib());

    // A bend arc in a tilted plane: 60 degrees of radius 3 about the axis (1, 1, 1).
    const V centre(5, 5, 2);
    // u is perpendicular to the axis, since (1,-1,0)·(1,1,1) = 0, and w = axis × u completes the
    // plane. p2 = centre + 3(u cos 60 + w sin 60) lies 60 degrees on from p1.
    const V axis = V(1, 1, 1).Normalised();
    const V u = V(1, -1, 0).Normalised();
    const V w = axis.Cross(u);
    const double c60 = 0.5, s60 = std::sqrt(3.0) / 2;
    const V p1 = centre + u * 3, p2 = centre + (u * c60 + w * s60) * 3;
    TqzvglArcParams bend = Arc(centre, axis, p1, 3);
    bend.Sweep = 60;
    bend.HasDXFPoints = true;
    bend.DXFPoint1 = p1;
    bend.DXFPoint2 = p2;
    TqzvglEntityAttrib arcAttrib;
    arcAttrib.SetLayer(-28);
    engine.DrawArc(bend, arcAttrib);
    // The same arc given by its angles in its own plane.
    TqzvglArcParams byAngles = Arc(centre, axis, p1, 3);
    byAngles.StartAngle = 10;
    byAngles.DXFValue = 100;
    byAngles.Sweep = 90;
    // The frame is built from a copy, probe, leaving byAngles as set when it goes to DrawArc.
    // Later, frame.PointAt gives the expected end points.
    TqzvglArcParams probe = byAngles;
    const TqzvglArcFrame frame(probe);
    engine.DrawArc(byAngles, arcAttrib);

    TqzvglTextDefine label;
    label.SetText("Bend 1\r\nR 50");
    label.SetX(2);
    label.SetY(3);
    label.SetZ(4);
    label.SetRotation(30);
    label.SetJustification(-1);
    label.Attrib().SetTextStyle(style);
    label.Attrib().SetLayer(-98);
    label.Attrib().SetHeight(2);
    // The label sits on layer -98, which reads back as "RV_TEXT".
    engine.DrawTextDefine(&label, nullptr);

    // WriteDXFEnd closes the section and the file, so the list already ends with ENDSEC and EOF
    // before saving.
    engine.WriteDXFEnd(&dxf);
    EXPECT_EQ(dxf.mid(dxf.size() - 4), QStringList({"0", "ENDSEC", "0", "EOF"}));
    // A comma anywhere would mean a number was formatted by the German locale.
    for (const QString &line : dxf)
        EXPECT_FALSE(line.contains(u',')) << line.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("scene.dxf");
    QString error;
    ASSERT_TRUE(SaveDXFFile(dxf, path, error)) << error.toStdString();

    QString tried;
    const QString python = EzdxfInterpreter(tried);
    ASSERT_FALSE(python.isEmpty()) << "No Python interpreter can import ezdxf (tried " << tried.toStdString()
                                   << "); install the Debian package python3-ezdxf (scripts/deps.sh does).";
    QProcess check;
    // The checker script named by LUMETRA_DXF_CHECK runs on the saved file. It prints one JSON
    // object on standard output, holding audit results, tables and entities.
    check.start(python, {QStringLiteral(LUMETRA_DXF_CHECK), path});
    ASSERT_TRUE(check.waitForFinished(120000)) << "ezdxf did not finish within two minutes";
    ASSERT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
    ASSERT_FALSE(read.isEmpty());

    // ezdxf's auditor must report no errors and make no fixes.
    EXPECT_EQ(read["errors"].toArray(), QJsonArray()) << QJsonDocument(read["errors"].toArray()).toJson().toStdString();
    EXPECT_EQ(read["fixes"].toArray(), QJsonArray()) << QJsonDocument(read["fixes"].toArray()).toJson().toStdString();

    // Every layer with its colour and line type; every line type with its pattern.
    const QJsonObject layers = read["layers"].toObject();
    for (int i = 0; i < engine.Layers().ObjectCount(); ++i) {
        const TqzvglLayerControl *layer = engine.Layers().Objects(i);
        const QJsonObject l = layers[DXFTableName(layer->Name())].toObject();
        ASSERT_FALSE(l.isEmpty()) << layer->Name().toStdString();
        EXPECT_EQ(l["color"].toInt(), layer->Color());
        // The layer given line type 99 reads back as CONTINUOUS. Every other layer's line type is
        // compared by its upper-cased name.
        const QString lineType = i == oddLayer ? QStringLiteral("CONTINUOUS")
                                               : LineTypeNameById(engine.LineTypes(), layer->LineType()).toUpper();
        EXPECT_EQ(l["linetype"].toString(), lineType) << layer->Name().toStdString();
    }
    const QJsonObject lineTypes = read["linetypes"].toObject();
    for (int i = 0; i < engine.LineTypes().ObjectCount(); ++i) {
        const TqzvglLineType *lineType = engine.LineTypes().Objects(i);
        const QJsonArray pattern = lineTypes[lineType->GetName().toUpper()].toArray();
        ASSERT_EQ(pattern.size(), lineType->Segments().ObjectCount()) << lineType->GetName().toStdString();
        for (int j = 0; j < pattern.size(); ++j) // the reader gives dashes and gaps alike as lengths
            EXPECT_DOUBLE_EQ(pattern[j].toDouble(), std::fabs(lineType->Segments().Objects(j)->Length()));
    }
    EXPECT_TRUE(read["styles"].toArray().contains("LABELS"));

    // Entities in order, as written.
    const QJsonArray entities = read["entities"].toArray();
    // Beyond the expected list come five more entities, in drawing order: two circles, the arc by
    // points, the arc by angles and the text.
    ASSERT_EQ(entities.size(), static_cast<qsizetype>(expected.size()) + 5);
    for (size_t i = 0; i < expected.size(); ++i) {
        const QJsonObject e = entities[static_cast<qsizetype>(i)].toObject();
        SCOPED_TRACE(::testing::Message() << "entity " << i << " " << expected[i].Type.toStdString());
        EXPECT_EQ(e["type"].toString(), expected[i].Type);
        EXPECT_EQ(e["layer"].toString(), expected[i].Layer);
        const QJsonArray points = e["points"].toArray();
        ASSERT_EQ(points.size(), static_cast<qsizetype>(expected[i].Points.size()));
        for (size_t k = 0; k < expected[i].Points.size(); ++k)
            ExpectPoint(points[static_cast<qsizetype>(k)], expected[i].Points[k], 1e-12);
    }
    const qsizetype n = static_cast<qsizetype>(expected.size());
    // Line type -1 is written as CONTINUOUS and -2 as CENTER, as in the head test.
    EXPECT_EQ(entities[1].toObject()["linetype"].toString(), "CONTINUOUS");
    EXPECT_EQ(entities[2].toObject()["linetype"].toString(), "CENTER");
    EXPECT_EQ(entities[6].toObject()["color"].toInt(), 256); // 300 clamped
    // Entity n - 1 is the POLYLINE, which must be flagged as 3D.
    EXPECT_TRUE(entities[n - 1].toObject()["is3d"].toBool());

    const QJsonObject circle = entities[n].toObject(), tilted = entities[n + 1].toObject();
    EXPECT_EQ(circle["type"].toString(), "CIRCLE");
    ExpectPoint(circle["center"], V(5, 5, 1));
    ExpectPoint(tilted["center"], V(-3, 4, 2));
    EXPECT_EQ(tilted["radius"].toDouble(), 1.5);

    const QJsonObject arc = entities[n + 2].toObject();
    EXPECT_EQ(arc["type"].toString(), "ARC");
    EXPECT_EQ(arc["layer"].toString(), "AV_OLARC");
    ExpectPoint(arc["center"], centre);
    ExpectPoint(arc["points"].toArray()[0], p1);
    ExpectPoint(arc["points"].toArray()[1], p2);

    // The arc by angles reads back between the points its angles give in its own plane, in
    // whichever order the reader's counter-clockwise sense puts them.
    const QJsonArray ends = entities[n + 3].toObject()["points"].toArray();
    const V a = frame.PointAt(10), b = frame.PointAt(100);
    const QJsonArray first = ends[0].toArray();
    // The order is taken from whether the first point read lies within 1e-6 of the 10-degree
    // point.
    const bool forward = V(first[0].toDouble(), first[1].toDouble(), first[2].toDouble()).DistanceTo(a) < 1e-6;
    ExpectPoint(ends[0], forward ? a : b);
    ExpectPoint(ends[1], forward ? b : a);

    const QJsonObject text = entities[n + 4].toObject();
    EXPECT_EQ(text["type"].toString(), "TEXT");
    EXPECT_EQ(text["text"].toString(), "Bend 1  R 50");
    EXPECT_EQ(text["layer"].toString(), "RV_TEXT");
    EXPECT_EQ(text["style"].toString(), "LABELS");
    EXPECT_DOUBLE_EQ(text["rotation"].toDouble(), 30);
    // Baseline 0.5 above (2, 3), turned 30 degrees about it.
    ExpectPoint(text["points"].toArray()[0], V(2 - 0.5 * 0.5, 3 + 0.5 * std::sqrt(3.0) / 2, 4), 1e-12);
}

} // namespace
} // namespace lumetra::testing
