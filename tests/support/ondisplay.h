// Pieces of the test programs that need a real display with OpenGL (run under xvfb-run): the
// choice of the platform before QApplication, the check that a GL context can be had after it,
// and reading grabbed frames (black background, lit tube).
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <cstdlib>

namespace testsupport {

// Before QApplication: xcb when DISPLAY is set, else offscreen. Returns why there is no display,
// or null.
inline const char *ChooseDisplayPlatform()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return "DISPLAY is not set (run under xvfb-run)";
    }
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    return nullptr;
}

// After QApplication: why the display cannot serve GL tests, or null when it can.
inline const char *CheckGLDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "the display could not be opened";
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return "no OpenGL context could be made on this display";
    return nullptr;
}

inline bool Black(const QColor &c) { return c.red() < 8 && c.green() < 8 && c.blue() < 8; }

// Pixels that are not black within Reach of (x, y).
inline int LitAround(const QImage &image, int x, int y, int reach)
{
    int lit = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && !Black(image.pixelColor(p)))
                ++lit;
        }
    return lit;
}

} // namespace testsupport
