/*
 * Drives the application-wide wait cursor through Qt's override-cursor stack; each BeginBusy needs
 * one matching EndBusy.
 */
#include "platform/busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

void TWaitCursorIndicator::BeginBusy()
{
    if (qGuiApp)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void TWaitCursorIndicator::EndBusy()
{
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
