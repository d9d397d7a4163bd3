// What the engine needs of the canvas it draws on: its client size, its cursor, a brush colour,
// the drawing context glyph sets belong to, and a set of event slots the engine fills when the
// canvas is attached (each slot holds one handler; attaching replaces, it does not chain).
#pragma once

#include "lumetra/engine/glyphsets.h"

#include <QChar>
#include <Qt>
#include <functional>

namespace lumetra {

class TqzvglVectorEngine;

struct TqzvglCanvasEvents {
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnPaint;
    std::function<void()> OnResize;
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(QChar &key)> OnKeyPress;
    // Pixels with Y counted from the top of the canvas.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers modifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)> OnMouseUp;
    std::function<void(Qt::KeyboardModifiers modifiers, int delta, int x, int y, bool &handled)> OnMouseWheel;
};

class TqzvglCanvas {
public:
    TqzvglCanvas() = default;
    TqzvglCanvas(const TqzvglCanvas &) = delete;
    TqzvglCanvas &operator=(const TqzvglCanvas &) = delete;
    // Tells whoever attached itself that the canvas is going away.
    virtual ~TqzvglCanvas()
    {
        if (OnDestroyed)
            OnDestroyed();
    }

    TqzvglCanvasEvents Events;
    std::function<void()> OnDestroyed;

    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // True when the canvas shows no cursor (the engine then draws its own crosshair).
    virtual bool CursorHidden() const = 0;
    // $00BBGGRR.
    virtual void SetBrushColor(int color) = 0;
    virtual TqzvglDeviceContext DeviceContext() const = 0;

    // Told when an engine attaches itself (null when it lets go); a canvas with its own render
    // sink hands it to the engine here.
    virtual void EngineAttached(TqzvglVectorEngine *engine) { (void)engine; }
    // True for a canvas that can draw only inside its own paint (an OpenGL widget): a full redraw
    // then asks it for a frame (RequestFrame), and it fires OnPaint from that frame, where the
    // engine replays.
    virtual bool DrawsInPaintOnly() const { return false; }
    virtual void RequestFrame() {}
    // The engine's interactive marks (zoom band, crosshair, rubber vectors) or the pens and sizes
    // they are drawn with have changed: a canvas that shows them shows them anew.
    virtual void MarksChanged() {}
};

} // namespace lumetra
