// Prints a grid directly: every cell in a ruled table, the title row repeated on each page,
// columns sized to their widest text and scaled down when the page is narrower.
#pragma once

#include "platform/cellgrid.h"

#include <QFont>

class QPrinter;

namespace pivora {

// Returns the number of pages printed (0 when the printer could not be opened).
int PrintCellGrid(const platform::ICellGrid &grid, const QFont &font, QPrinter &printer);

} // namespace pivora
