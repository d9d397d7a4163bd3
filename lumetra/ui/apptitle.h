// The application title, which the viewer's dialogs take as their caption whenever they show. It
// is the application name: a display name is never set, since Qt would add it to the title the
// window system shows of every window.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace lumetra {

inline QString ApplicationTitle() { return QCoreApplication::applicationName(); }

} // namespace lumetra
