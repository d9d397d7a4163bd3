// Row routines of the bend list used by the main window's row commands, and the readers of the
// numbers typed into the LRA grid (either decimal separator).
#pragma once

#include "pivora/model/lra.h"

#include <QString>
#include <QStringView>

namespace pivora {

// TLRAList.Insert / TLRAList.Delete at an index (argument order: index, list).
void InsertLRAItem(int index, TLRAList &list);
void DeleteLRAItem(int index, TLRAList &list);

// Reverses the tube in place: lengths end to end, rotations between the bends end to end, and
// each bend's angle and radius to the mirrored bend. The first row's R and the last row's A and
// CLR keep their values.
void ReverseLRAData(TLRAList &list);

// The grid text with the user's decimal separator turned into "." so the readers of typed
// numbers take either separator.
QString GridNumberText(QStringView text);
// TryTextToFloatOrFraction / ParseDegMinSec / AngleTextToDegrees on a grid text.
bool TryReadGridNumber(QStringView text, long double &value);
long double ReadGridDegMinSec(QStringView text, bool &error);
long double ReadGridAngle(QStringView text, bool &error);

} // namespace pivora
