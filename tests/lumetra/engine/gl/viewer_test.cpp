// The canvas where no GL can be had (the offscreen platform): it makes no GL widget, says so once,
// shows its background, and the engine attached to it keeps its view and output working.
#include "lumetra/engine/gl/viewer.h"

#include "lumetra/engine/vectorengine.h"
#include "support/recordingmessages.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace lumetra;

TEST(CanvasWithoutGL, SaysSoOnceAndLeavesTheEngineWorking)
{
    ASSERT_FALSE(TqzvglViewer::OpenGLAvailable());
    testsupport::TRecordingMessages messages;
    TqzvglVectorEngine engine;
    {
        TqzvglViewer viewer;
        viewer.SetMessageService(&messages);
        engine.Layers().BuildDefaultLayers();
        engine.SetOutputMode(TqzvglOutputMode::Screen);
        engine.SetCanvasControl(&viewer);
        engine.SetBackColor(0x0000FF);
        engine.Loaded();
        viewer.resize(300, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        EXPECT_TRUE(viewer.GLFailed());
        ASSERT_EQ(messages.Warnings.size(), 1);
        EXPECT_TRUE(messages.Warnings[0].startsWith(QStringLiteral("The drawing cannot be shown")));

        // The resize reached the engine's viewport; redraws and paints go by without GL.
        EXPECT_EQ(engine.ViewMaths().Viewport().Width, 300);
        TqzvglEntityAttrib attrib;
        attrib.SetColor(1);
        engine.BeginEntity(attrib, TqzvglEntityKind::ekLines);
        engine.AddVertexXYZ(0, 0, 0);
        engine.AddVertexXYZ(1, 1, 0);
        engine.EndEntity();
        engine.ZoomExtents();
        engine.Redraw(true);
        viewer.hide();
        viewer.show();
        EXPECT_TRUE(viewer.grabFramebuffer().isNull());
        EXPECT_EQ(viewer.grab().toImage().pixelColor(150, 100), QColor(255, 0, 0)) << "the background";
        EXPECT_EQ(messages.Warnings.size(), 1) << "said once";
    }
    EXPECT_EQ(engine.CanvasControl(), nullptr);
    // DXF output still works with the canvas gone.
    engine.SetOutputMode(TqzvglOutputMode::DXF);
    engine.WriteDXFHeader(&engine.DXFFile());
    EXPECT_FALSE(engine.DXFFile().isEmpty());
}
