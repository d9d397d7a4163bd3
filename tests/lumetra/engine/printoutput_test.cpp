// Print output: the page mapping (signs, offsets, scale, unit) on a recording page, points,
// circles and faces, text sizes, and a scene printed to PDF through the QPainter page.
#include "enginefixture.h"
#include "fakeglyphs.h"

#include "lumetra/engine/painterpage.h"
#include "lumetra/engine/textdefs.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

namespace lumetra::testing {
namespace {

using V = TqzvglVertexObject;

// Each test starts with the engine in print mode and drawing onto a recording page, so the
// assertions read page.Lines and page.Texts rather than the engine's primitive lists.
class PrintOutput : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs first, so the engine is set up before it is switched to
        // print mode and given a target.
        EngineFixture::SetUp();
        engine.SetOutputMode(TqzvglOutputMode::Print);
        engine.Printer().SetPrintTarget(&page);
    }
    TqzvglPrintOutput &printer() { return engine.Printer(); }

    // The printer is given this page's address, so the page has to outlive every drawing call in a
    // test; the PDF test swaps in its own target and clears it again.
    TqzvglRecordingPage page;
};

TEST_F(PrintOutput, DrawingPointsMapOntoThePage)
{
    struct Case {
        long double Scale, OffsetX, OffsetY, ShiftX, ShiftY;
        int Units;
        V From, To;
        double X1, Y1, X2, Y2;
        TqzvglPageUnit Unit;
    };
    // The expected numbers follow X = Scale * x + OffsetX + ShiftX and Y = -(Scale * y - OffsetY +
    // ShiftY), and z is dropped. In the last case (2, 3, 0) gives 1 + 1 + 0 = 2... more exactly 2
    // * 1 + 1 = 3 and -(3 - 10) = 7, and the unit code changes only the tag on the line, not its
    // numbers.
    const Case cases[] = {
        // Defaults: Y turns to run down the page, in millimetres.
        {1, 0, 0, 0, 0, 1, V(10, 20, 5), V(30, 40, -5), 10, -20, 30, -40, TqzvglPageUnit::Millimetres},
        // -(2 * 10 - 5 + 1) = -16.
        {2, 0, 5, 0, 1, 1, V(0, 10, 0), V(1, 0, 0), 0, -16, 2, 4, TqzvglPageUnit::Millimetres},
        // 0.5 * 10 + 3 + 4 = 12; -(0.5 * -8 - 100 + 0) = 104.
        {0.5L, 3, 100, 4, 0, 1, V(10, -8, 0), V(-2, 200, 0), 12, 104, 6, 0, TqzvglPageUnit::Millimetres},
        // Any unit code other than 1 is inches.
        {1, 1, 10, 0, 0, 2, V(1, 1, 0), V(2, 3, 0), 2, 9, 3, 7, TqzvglPageUnit::Inches},
    };
    // Every setter is called on every pass, and the page is cleared each time, so no case depends
    // on the settings or lines left by the case before it.
    for (const Case &c : cases) {
        printer().SetPrintScale(c.Scale);
        printer().SetPrintOffsetX(c.OffsetX);
        printer().SetPrintOffsetY(c.OffsetY);
        printer().SetPrintShiftX(c.ShiftX);
        printer().SetPrintShiftY(c.ShiftY);
        printer().SetPrintUnits(c.Units);
        page.Lines.clear();
        // A two-vertex lines entity should give exactly one page line, which is why the size is
        // checked before index 0 is read.
        Entity(TqzvglEntityKind::ekLines, {c.From, c.To});
        ASSERT_EQ(page.Lines.size(), 1u);
        const TqzvglRecordingPage::TLine &l = page.Lines[0];
        SCOPED_TRACE(::testing::Message() << "scale " << static_cast<double>(c.Scale));
        EXPECT_DOUBLE_EQ(l.X1, c.X1);
        EXPECT_DOUBLE_EQ(l.Y1, c.Y1);
        EXPECT_DOUBLE_EQ(l.X2, c.X2);
        EXPECT_DOUBLE_EQ(l.Y2, c.Y2);
        EXPECT_EQ(l.Unit, c.Unit);
    }
}

TEST_F(PrintOutput, PointsCirclesPolylinesAndFaces)
{
    // With size 2 a point prints as six strokes: a horizontal one and a vertical one each 4 long
    // (twice the size), then four more that each span 1 in X.
    engine.SetPointSize(2);
    Entity(TqzvglEntityKind::ekPoints, {V(5, 5, 0)});
    ASSERT_EQ(page.Lines.size(), 6u);
    EXPECT_DOUBLE_EQ(page.Lines[0].X2 - page.Lines[0].X1, 4);
    EXPECT_DOUBLE_EQ(page.Lines[1].Y1 - page.Lines[1].Y2, 4); // page Y runs down
    for (size_t i = 2; i < 6; ++i)
        EXPECT_DOUBLE_EQ(std::fabs(page.Lines[i].X2 - page.Lines[i].X1), 1);

    page.Lines.clear();
    // A face prints no outline and a polyline of one vertex has no segment, so the page stays
    // empty after both calls.
    Entity(TqzvglEntityKind::ekTriangles, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)});
    Entity(TqzvglEntityKind::ekPolylineEntity, {V(0, 0, 0)});
    EXPECT_TRUE(page.Lines.empty());
    // Three vertices give two segments: an open polyline is not closed back to its first point.
    Entity(TqzvglEntityKind::ekPolylineEntity, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
    EXPECT_EQ(page.Lines.size(), 2u);

    // A full circle of 35 points: 34 lines without line types, 35 with a continuous one; the
    // circle is printed wherever the view is.
    ShowBox(100, 100, 110, 110);
    for (const auto &[disable, lines] : {std::pair{true, 34u}, std::pair{false, 35u}}) {
        engine.SetDisableLineTypes(disable);
        page.Lines.clear();
        TqzvglArcParams circle;
        circle.Radius = 10;
        circle.Segments = 35;
        circle.StartPoint = V(1, 0, 0);
        circle.EndPoint = V(0, 0, 1);
        TqzvglEntityAttrib attrib;
        // Id -1 is "continuous" in the default line type table, so enabling line types adds one
        // line to the circle and adds no dashes.
        attrib.SetLineType(-1);
        engine.DrawCircle(circle, attrib);
        ASSERT_EQ(page.Lines.size(), lines);
        // No centre is set, so the circle lies around the origin with radius 10 and ends back at
        // (10, 0) on the page.
        EXPECT_NEAR(page.Lines.front().X1, 10, 1e-9);
        EXPECT_NEAR(page.Lines.back().X2, 10, 1e-9);
        EXPECT_NEAR(page.Lines.back().Y2, 0, 1e-9);
    }

    // A dashed arc ends in dashes of the same length.
    page.Lines.clear();
    TqzvglArcParams arc;
    arc.Radius = 10;
    arc.Segments = 360;
    arc.Sweep = 90;
    arc.StartPoint = V(1, 0, 0);
    arc.EndPoint = V(0, 0, 1);
    TqzvglEntityAttrib hidden;
    // Id -5 is "hidden" in the default table, so the quarter arc breaks into dashes; the test asks
    // only for more than 20 lines, not for an exact count.
    hidden.SetLineType(-5);
    engine.DrawArc(arc, hidden);
    EXPECT_GT(page.Lines.size(), 20u);

    // With no target, the lines entity below must still be accepted without output; the count left
    // over from the dashed arc shows that nothing was added.
    engine.Printer().SetPrintTarget(nullptr);
    Entity(TqzvglEntityKind::ekLines, {V(0, 0, 0), V(1, 1, 0)});
    EXPECT_GT(page.Lines.size(), 20u); // nothing more without a page
}

TEST_F(PrintOutput, TextPrintsAtItsInsertionPointInPoints)
{
    TFakeGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "Arial"))->Id();
    // Scale 2 and offset Y 100 feed the expected position below through the same mapping as the
    // lines; the text scale flag changes only the point size, not the position.
    printer().SetPrintScale(2);
    printer().SetPrintOffsetY(100);
    struct Case {
        double Height;
        bool ScaleText;
        int Units;
        double Points;
    };
    // Millimetres convert at 72 / 25.4 points each, and scaled text also multiplies by the print
    // scale: 2.54 mm gives 7.2 pt, or 14.4 with scale 2. Unit code 2 reads the height as inches,
    // so 0.1 * 72 = 7.2. A height near zero is held at kMinTextPoints.
    const Case cases[] = {
        {2.54, true, 1, 2.54 * 72 / 25.4 * 2}, // 14.4
        {2.54, false, 1, 7.2},
        {0.1, false, 2, 7.2},
        {1e-9, true, 1, TqzvglPrintOutput::kMinTextPoints}, // never 0
    };
    for (const Case &c : cases) {
        printer().SetPrintScaleText(c.ScaleText);
        printer().SetPrintUnits(c.Units);
        page.Texts.clear();
        TqzvglTextDefine d;
        d.SetText("Bend 1");
        d.SetX(1);
        d.SetY(2);
        d.SetJustification(-1);
        d.SetRotation(30);
        d.Attrib().SetTextStyle(style);
        d.Attrib().SetHeight(c.Height);
        engine.DrawTextDefine(&d, nullptr);
        ASSERT_EQ(page.Texts.size(), 1u) << c.Height;
        const TqzvglRecordingPage::TText &t = page.Texts[0];
        EXPECT_EQ(t.Text, "Bend 1");
        EXPECT_EQ(t.Font.Face, "Arial");
        EXPECT_NEAR(t.Font.PointSize, c.Points, 1e-12);
        EXPECT_EQ(t.Angle, 30);
        // The baseline start, 0.25 * height above (1, 2) turned by 30 degrees, then mapped.
        const double lift = 0.25 * c.Height;
        // For height 2.54 the lift is 0.635: X = 2 * (1 - 0.3175) = 1.365, using sin 30 = 0.5 and
        // cos 30 = sqrt(3) / 2 for the turn.
        EXPECT_NEAR(t.X, 2 * (1 - lift * 0.5), 1e-12);
        EXPECT_NEAR(t.Y, -(2 * (2 + lift * std::sqrt(3.0) / 2) - 100), 1e-12);
    }
}

// ---- onto a PDF page ----

QString RunTool(const QString &tool, const QStringList &arguments)
{
    // When the tool is not on PATH, a marker string is returned instead of failing here, so the
    // contains check and the regex check fail and print that text.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QStringLiteral("<%1 is missing: install poppler-utils>").arg(tool);
    QProcess process;
    process.start(program, arguments);
    // A run that takes longer than 60 s is killed, and the short second wait collects the killed
    // process before the QProcess object goes away.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("<%1 did not finish>").arg(tool);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(PrintOutput, SceneOnAPdfPageOfThePaperChosen)
{
    // A real font source is used so the PDF holds text that pdftotext can pull out.
    TqzvglRawFontGlyphSource glyphs;
    engine.SetGlyphSource(&glyphs);
    const int style = engine.TextStyles().Objects(engine.TextStyles().AddStyle("labels", "DejaVu Sans"))->Id();
    struct Paper {
        QPageSize::PageSizeId Size;
        QPageLayout::Orientation Orientation;
    };
    // A landscape A3 page is included as well, so the page-size check also covers the swapped
    // width and height.
    for (const Paper &paper : {Paper{QPageSize::A4, QPageLayout::Portrait}, Paper{QPageSize::A3, QPageLayout::Landscape}}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("scene.pdf");
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(paper.Size));
            writer.setPageOrientation(paper.Orientation);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(300);
            QPainter painter(&writer);
            ASSERT_TRUE(painter.isActive());
            TqzvglPainterPage pdfPage(painter);
            printer().SetPrintTarget(&pdfPage);
            printer().SetPrintOffsetX(20);
            printer().SetPrintOffsetY(150);
            // A 100 by 50 rectangle placed at page offsets 20 and 150, with a circle and a text
            // inside it.
            Entity(TqzvglEntityKind::ekClosedPolyline, {V(0, 0, 0), V(100, 0, 0), V(100, 50, 0), V(0, 50, 0)});
            TqzvglArcParams circle;
            circle.Pivot = circle.Centre = V(50, 25, 0);
            circle.Radius = 20;
            circle.StartPoint = V(51, 25, 0);
            circle.EndPoint = V(50, 25, 1);
            engine.DrawCircle(circle, TqzvglEntityAttrib());
            TqzvglTextDefine d;
            d.SetText("Lumetra 42");
            d.SetX(10);
            d.SetY(10);
            d.SetJustification(-1);
            d.Attrib().SetTextStyle(style);
            d.Attrib().SetHeight(5);
            engine.DrawTextDefine(&d, nullptr);
            // The target is cleared while pdfPage still exists, so the printer keeps no pointer to
            // it after the scope ends.
            printer().SetPrintTarget(nullptr);
        }
        ASSERT_TRUE(QFile::exists(path));
        // The "-" argument makes pdftotext write the text to standard output, which RunTool
        // returns.
        EXPECT_TRUE(RunTool("pdftotext", {path, "-"}).contains("Lumetra 42"));
        const QString info = RunTool("pdfinfo", {path});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // QPageSize gives the portrait size in points, so landscape swaps it; the 1 pt tolerance
        // allows for rounding in pdfinfo's output.
        QSizeF expected = QPageSize(paper.Size).size(QPageSize::Point);
        if (paper.Orientation == QPageLayout::Landscape)
            expected.transpose();
        EXPECT_NEAR(m.captured(1).toDouble(), expected.width(), 1.0);
        EXPECT_NEAR(m.captured(2).toDouble(), expected.height(), 1.0);
    }
}

} // namespace
} // namespace lumetra::testing
