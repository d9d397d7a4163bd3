// gluProject / gluUnProject on the matrices OpenGL itself builds from glOrtho and glViewport,
// against the engine's own view maths, over several canvases, views and a spread of points.
#include "lumetra/engine/viewmaths.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace lumetra {
namespace {

// Set by main only when a context could be created and made current; otherwise g_noDisplay holds
// the reason, and the test skips on it.
QOpenGLContext *g_context = nullptr;
QOffscreenSurface *g_surface = nullptr;
const char *g_noDisplay = nullptr;

TEST(GluAgreement, ProjectAndUnprojectMatchGlu)
{
    if (g_noDisplay)
        GTEST_SKIP() << "no display for a GL context: " << g_noDisplay;
    // main releases the context after its probe, so it has to be made current here before any gl
    // call.
    ASSERT_TRUE(g_context->makeCurrent(g_surface));
    // Each row is a canvas size, two world corners and the margin passed to ApplyMargin. The last
    // row sits near 1e4, so offsets must survive large magnitudes.
    const struct {
        int Width, Height;
        double X1, Y1, X2, Y2, Margin;
    } views[] = {
        {300, 200, -10, -10, 10, 10, 1.0},   {200, 300, 0, 0, 10, 40, 1.0},    {800, 600, 100, 50, 180, 55, 1.25},
        {640, 640, -3.5, 7, 2.25, 9, 0.9},   {1024, 300, -500, -2, 500, 2, 1}, {333, 777, 1e4, 1e4, 1e4 + 3, 1e4 + 1, 1},
    };
    int compared = 0;
    for (const auto &v : views) {
        TqzvglViewMaths maths;
        maths.SetViewportAspect(0, 0, v.Height, v.Width);
        TqzvglViewVolume view;
        // The order matters: corners and depth first, then the window copied from the model,
        // fitted to the viewport and widened by the margin; the ortho box is read only after all
        // of that.
        SetViewFromCorners(view, v.X1, v.Y1, v.X2, v.Y2);
        view.SetZMin(-5);
        view.SetZMax(5);
        view.WindowFromModel();
        maths.FitWindowToViewport(view);
        TqzvglViewMaths::ApplyMargin(view, v.Margin);
        const TqzvglOrthoBox box = TqzvglViewMaths::OrthoBox(view);
        // The engine's Viewport, Projection, Project and Unproject are used below only after this
        // succeeds.
        ASSERT_TRUE(maths.SetProjection(box));

        const TqzvglViewport &vp = maths.Viewport();
        // OpenGL gets the same viewport and ortho box, so its matrices come from its own glOrtho
        // rather than from the engine.
        glViewport(vp.X, vp.Y, vp.Width, vp.Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(box.Left, box.Right, box.Bottom, box.Top, box.Near, box.Far);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Any error here would make the matrices read back below meaningless.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLdouble model[16], proj[16];
        GLint viewport[4];
        // The modelview matrix is the identity, so only the projection and the viewport shape the
        // results.
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // GL keeps the viewport as integers; these check it holds exactly the engine's values.
        EXPECT_EQ(viewport[0], vp.X);
        EXPECT_EQ(viewport[1], vp.Y);
        EXPECT_EQ(viewport[2], vp.Width);
        EXPECT_EQ(viewport[3], vp.Height);
        // OpenGL keeps its matrices in single precision: the one glOrtho made agrees to that.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(proj[i], maths.Projection()[static_cast<size_t>(i)],
                        1e-6 * std::max(1.0, std::fabs(proj[i])))
                << "projection element " << i;
        // GLU's routines on the same matrices in double precision.
        const TqzvglMatrix4 &ours = maths.Projection();
        // proj is overwritten with the engine's double matrix. GLU and the engine then work from
        // identical input, so any difference comes from the project and unproject arithmetic
        // alone.
        std::copy(ours.begin(), ours.end(), proj);

        // ix and iy run -1..5, seven values each, so 49 points per view, in quarter steps from a
        // quarter of the size before the minimum to a quarter beyond the far edge. For ix = -1, x
        // = WindowXMin - WindowXSize / 4.
        for (int ix = -1; ix <= 5; ++ix)
            for (int iy = -1; iy <= 5; ++iy) {
                const double x = view.WindowXMin() + view.WindowXSize() * ix / 4.0;
                const double y = view.WindowYMin() + view.WindowYSize() * iy / 4.0;
                GLdouble gx = 0, gy = 0, gz = 0;
                ASSERT_EQ(gluProject(x, y, 0, model, proj, viewport, &gx, &gy, &gz), GL_TRUE);
                double mx = 0, my = 0, mz = 0;
                ASSERT_TRUE(maths.Project(x, y, 0, mx, my, mz));
                EXPECT_NEAR(mx, gx, 1e-7);
                EXPECT_NEAR(my, gy, 1e-7);
                // Depth gets a tighter bound because, with z = 0 and a -5..5 box, it stays near
                // the middle of the range.
                EXPECT_NEAR(mz, gz, 1e-9);

                // Pixels take the same fractions of the viewport, plus 0.5 for the pixel centre:
                // for a width of 300 and ix = 2, px = vp.X + 150.5.
                const double px = vp.X + vp.Width * ix / 4.0 + 0.5;
                const double py = vp.Y + vp.Height * iy / 4.0 + 0.5;
                GLdouble ox = 0, oy = 0, oz = 0;
                ASSERT_EQ(gluUnProject(px, py, 0, model, proj, viewport, &ox, &oy, &oz), GL_TRUE);
                double ux = 0, uy = 0, uz = 0;
                ASSERT_TRUE(maths.Unproject(px, py, 0, ux, uy, uz));
                // The tolerance scales with GLU's result, so near 1e4 it allows about 1e-5.
                const double tol = 1e-9 * std::max({1.0, std::fabs(ox), std::fabs(oy), std::fabs(oz)});
                EXPECT_NEAR(ux, ox, tol);
                EXPECT_NEAR(uy, oy, tol);
                EXPECT_NEAR(uz, oz, tol);
                ++compared;
            }
    }
    // 6 views times 49 points is 294; a smaller count means a loop ended early.
    EXPECT_EQ(compared, 6 * 49);
    g_context->doneCurrent();
}

} // namespace
} // namespace lumetra

// InitGoogleTest runs first and removes its own flags from argc and argv before QGuiApplication
// sees them.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // These are declared in the order app, surface, context, so they are destroyed context first
    // and application last.
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    // Without a display the test is skipped rather than failed.
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        lumetra::g_noDisplay = "DISPLAY is not set (run under xvfb-run)";
    } else {
        // Falls back to the offscreen platform when the display cannot be opened.
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
        // The application must exist before any surface or context is made.
        app = std::make_unique<QGuiApplication>(argc, argv);
        surface = std::make_unique<QOffscreenSurface>();
        surface->create();
        context = std::make_unique<QOpenGLContext>();
        // Creating the context and making it current here proves that one can be used before the
        // test relies on it.
        if (!context->create() || !context->makeCurrent(surface.get())) {
            lumetra::g_noDisplay = "no OpenGL context could be made on this display";
        } else {
            // The context is released so the test can make it current itself.
            context->doneCurrent();
            lumetra::g_context = context.get();
            lumetra::g_surface = surface.get();
        }
    }
    return RUN_ALL_TESTS();
}
