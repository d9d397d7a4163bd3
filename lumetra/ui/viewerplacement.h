// Where the viewer's window goes: centred across the screen at a third of its height, then moved
// by the command line's "alignment", "x" and "y" parameters, then kept on the screen that holds
// most of it. Rectangles are the window's outer frame in screen pixels.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace lumetra {

// Left := screen width div 2 - window width div 2; Top := screen height div 3 - window height div 2.
QPoint DelayLoadPosition(const QSize &screen, const QSize &window);

// Reads the parameters in order, each "key=value" with the key in any case. "alignment" says which
// corner of the window the following "x" and "y" place (0 top left, 1 top right, 2 bottom right,
// 3 bottom left; any other value leaves them alone); a value that is not a whole number counts as
// what its front digits give. Other keys are ignored.
QPoint PlaceFromCommandLine(const QStringList &parameters, const QPoint &topLeft, const QSize &window);

// The frame moved onto the screen that holds the largest part of it (the first screen when it lies
// on none): its right and bottom edges pulled in first, then its left and top edges, so a frame
// larger than the screen keeps its top left corner on it.
QPoint KeepOnScreen(const QRect &frame, const QList<QRect> &screens);

} // namespace lumetra
