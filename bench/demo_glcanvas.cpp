// The canvas by hand: the engine's tube scene with a label, lit and outlined. The wheel zooms
// about the centre, Z starts a zoom window (two clicks; dragged leftwards it is a crossing
// window), Escape cancels it, E zooms to the extents, C toggles the blank cursor with its
// crosshair. "--grab FILE" saves the first frame as an image and quits.
#include "lumetra/engine/gl/viewer.h"
#include "lumetra/engine/textdefs.h"
#include "lumetra/engine/vectorengine.h"
#include "tubescene.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace lumetra;

namespace {

// Builds 300 rings with 1200 outline lines, then adds the two axes and the label. BuildTube clears
// the primitives first, so the tube has to come before anything else is added.
void BuildScene(TqzvglVectorEngine &engine)
{
    benchscene::BuildTube(engine, 300, 1200);
    // BuildTube leaves culling disabled; this turns it back on for everything drawn after the
    // tube.
    engine.SetDisableCulling(false);
    TqzvglEntityAttrib axis;
    axis.SetColor(1);
    engine.SetLightingIndex(kLightingFlat);
    // Line entities take their vertices in pairs, as BuildTube's outlines do, so these four give
    // the X axis from -250 to 250, then the Y axis.
    engine.BeginEntity(axis, TqzvglEntityKind::ekLines);
    engine.AddVertexXYZ(-250, 0, 0);
    engine.AddVertexXYZ(250, 0, 0);
    engine.AddVertexXYZ(0, -250, 0);
    engine.AddVertexXYZ(0, 250, 0);
    engine.EndEntity();
    TqzvglTextDefine label;
    label.SetText(QStringLiteral("Lumetra canvas"));
    label.SetX(0);
    label.SetY(-40);
    label.SetJustification(0);
    // Index 0 of the text styles. main adds the "labels" style before BuildScene runs, so the list
    // is not empty here.
    label.Attrib().SetTextStyle(engine.TextStyles().Objects(0)->Id());
    label.Attrib().SetHeight(24);
    label.Attrib().SetColor(2);
    TqzvglViewVolume box;
    engine.DrawTextDefine(&label, &box);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString grabFile;
    const QStringList args = app.arguments();
    // A "--grab" with no argument after it is ignored. grabFile stays empty and the demo runs
    // interactively.
    if (const qsizetype i = args.indexOf(QStringLiteral("--grab")); i >= 0 && i + 1 < args.size())
        grabFile = args[i + 1];

    // Declared before the engine and the viewer, so it is destroyed after both of them, which hold
    // its address.
    TqzvglRawFontGlyphSource glyphs;
    TqzvglVectorEngine engine;
    TqzvglViewer viewer;
    viewer.setWindowTitle(QStringLiteral("Canvas demo"));
    viewer.setCursor(Qt::CrossCursor);
    engine.Layers().BuildDefaultLayers();
    engine.LineTypes().BuildDefaultLinetypes();
    engine.TextStyles().AddStyle(QStringLiteral("labels"), QStringLiteral("Arial"));
    engine.SetGlyphSource(&glyphs);
    viewer.SetGlyphSource(&glyphs);
    engine.SetOutputMode(TqzvglOutputMode::Screen);
    engine.SetBackColor(0x302010);
    engine.SetCanvasControl(&viewer);
    engine.Loaded();
    viewer.resize(900, 600);

    // The current view is pushed onto the previous views, capped at MaxPreviousViews, before
    // zooming. Any delta that is not positive, zero included, zooms by 0.75.
    engine.OnViewerMouseWheel = [&](TqzvglCanvas *, Qt::KeyboardModifiers, int delta, int, int, bool &handled) {
        engine.PreviousViews().AddView(&engine.CurrentView(), engine.MaxPreviousViews());
        engine.ZoomByFactor(delta > 0 ? 1.25 : 0.75);
        engine.Redraw(true);
        handled = true;
    };
    // The static corner outlives each call, so the first click's point is still there when the
    // second click arrives. Clicks made while no zoom window is active are ignored.
    engine.OnViewerPickPoint = [&](TqzvglCanvas *, int, int, double ox, double oy) {
        static double firstX = 0, firstY = 0;
        if (!engine.ZoomWindow().Active())
            return;
        if (!engine.PickInProgress()) {
            firstX = ox;
            firstY = oy;
            engine.SetWindowFirstCorner(ox, oy);
            return;
        }
        engine.SetWindowSecondCorner(ox, oy);
        engine.PreviousViews().AddView(&engine.CurrentView(), engine.MaxPreviousViews());
        // Built from the second corner and the first one, after the old view has been saved for
        // going back.
        SetViewFromCorners(engine.CurrentView(), ox, oy, firstX, firstY);
        engine.SetView(engine.CurrentView());
        engine.Redraw(true);
    };
    // Handled keys are set to 0 after the switch. The default case returns first, so other keys
    // pass on untouched.
    engine.OnViewerKeyDown = [&](TqzvglCanvas *, int &key, Qt::KeyboardModifiers) {
        switch (key) {
        case Qt::Key_Z:
            // Pressing Z during a window cancels it, so the window restarts from its first corner.
            if (engine.ZoomWindow().Active())
                engine.CancelInteractive();
            engine.SetAllowCrossing(true);
            engine.StartZoomWindow();
            break;
        case Qt::Key_Escape:
            engine.CancelInteractive();
            break;
        case Qt::Key_E:
            engine.ZoomExtents();
            engine.Redraw(true);
            break;
        case Qt::Key_C:
            viewer.setCursor(viewer.CursorHidden() ? Qt::CrossCursor : Qt::BlankCursor);
            break;
        default:
            return;
        }
        key = 0;
    };

    BuildScene(engine);
    // These numbers match the 900 by 600 size the viewer was given above.
    engine.SetViewportAspect(0, 0, 600, 900);
    engine.ZoomExtents();
    engine.Redraw(true);
    viewer.show();

    if (!grabFile.isEmpty()) {
        // Runs 500 ms into the event loop. The exit code is 1 if the image could not be saved or
        // the viewer reports a GL failure.
        QTimer::singleShot(500, &app, [&] {
            const bool saved = viewer.grab().save(grabFile);
            std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(grabFile));
            app.exit(saved && !viewer.GLFailed() ? 0 : 1);
        });
    }
    return app.exec();
}
