// Colour values $00BBGGRR (the engine's pen and background colours) as Qt colours.
#pragma once

#include <QColor>

namespace lumetra {

inline QColor ColorOfValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace lumetra
