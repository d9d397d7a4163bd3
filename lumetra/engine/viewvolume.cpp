/*
 * Keeps the derived values of a view in step with its extents. Every model setter reruns
 * RecalcModel and every window setter reruns RecalcWindow, so sizes and centres are rebuilt after
 * each single change. Translate and CentreWindowOnModel shift extents and centres together without
 * recalculating. AddView appends copies to the bounded history, dropping the oldest entry once the
 * limit is reached.
 */
#include "lumetra/engine/viewvolume.h"

#include <algorithm>
#include <cmath>

namespace lumetra {

double TqzvglViewVolume::AxisSize(double minimum, double maximum)
{
    // For min below zero this is max - min, e.g. -3..5 gives 8; for min at or above zero it is
    // |max| - min, e.g. 2..6 gives 4.
    return minimum >= 0 ? std::fabs(maximum) - minimum : maximum + std::fabs(minimum);
}

void TqzvglViewVolume::SetYMax(double v) { F_YMax = v; RecalcModel(); }
void TqzvglViewVolume::SetYMin(double v) { F_YMin = v; RecalcModel(); }
void TqzvglViewVolume::SetXMin(double v) { F_XMin = v; RecalcModel(); }
void TqzvglViewVolume::SetXMax(double v) { F_XMax = v; RecalcModel(); }
void TqzvglViewVolume::SetZMax(double v) { F_ZMax = v; RecalcModel(); }
void TqzvglViewVolume::SetZMin(double v) { F_ZMin = v; RecalcModel(); }

void TqzvglViewVolume::SetWindowYMax(double v) { F_WindowYMax = v; RecalcWindow(); }
void TqzvglViewVolume::SetWindowYMin(double v) { F_WindowYMin = v; RecalcWindow(); }
void TqzvglViewVolume::SetWindowXMin(double v) { F_WindowXMin = v; RecalcWindow(); }
void TqzvglViewVolume::SetWindowXMax(double v) { F_WindowXMax = v; RecalcWindow(); }
void TqzvglViewVolume::SetWindowZMax(double v) { F_WindowZMax = v; RecalcWindow(); }
void TqzvglViewVolume::SetWindowZMin(double v) { F_WindowZMin = v; RecalcWindow(); }

void TqzvglViewVolume::RecalcModel()
{
    F_XSize = AxisSize(F_XMin, F_XMax);
    F_YSize = AxisSize(F_YMin, F_YMax);
    F_ZSize = AxisSize(F_ZMin, F_ZMax);
    // Centre is min plus half the size, e.g. 2..6 gives 4.
    F_XCentre = F_XMin + F_XSize / 2;
    F_YCentre = F_YMin + F_YSize / 2;
    F_ZCentre = F_ZMin + F_ZSize / 2;
    // Adds the largest size to the largest distance of a minimum from 0, e.g. X 0..10, Y -2..4, Z
    // 0..0 gives 10 + 2 = 12, which OrthoBox uses as the projection depth.
    F_LargestDimension = std::max({std::fabs(F_ZSize), std::fabs(F_XSize), std::fabs(F_YSize)}) +
                         std::max({std::fabs(F_XMin), std::fabs(F_ZMin), std::fabs(F_YMin)});
}

// LargestDimension is not touched here; it is built from the model box only.
void TqzvglViewVolume::RecalcWindow()
{
    F_WindowXSize = AxisSize(F_WindowXMin, F_WindowXMax);
    F_WindowYSize = AxisSize(F_WindowYMin, F_WindowYMax);
    F_WindowZSize = AxisSize(F_WindowZMin, F_WindowZMax);
    F_WindowXCentre = F_WindowXMin + F_WindowXSize / 2;
    F_WindowYCentre = F_WindowYMin + F_WindowYSize / 2;
    F_WindowZCentre = F_WindowZMin + F_WindowZSize / 2;
}

void TqzvglViewVolume::Translate(double dx, double dy, double dz)
{
    F_XMin += dx;
    F_XMax += dx;
    F_XCentre += dx;
    F_WindowXMin += dx;
    F_WindowXMax += dx;
    F_WindowXCentre += dx;
    F_YMax += dy;
    F_YMin += dy;
    F_YCentre += dy;
    F_WindowYMax += dy;
    F_WindowYMin += dy;
    F_WindowYCentre += dy;
    F_ZMin += dz;
    F_ZMax += dz;
    F_ZCentre += dz;
    F_WindowZMin += dz;
    F_WindowZMax += dz;
    F_WindowZCentre += dz;
}

void TqzvglViewVolume::CentreWindowOnModel()
{
    // Only X and Y are shifted; window sizes stay as they are, so no recalculation is needed.
    double d = F_XCentre - F_WindowXCentre;
    F_WindowXMin += d;
    F_WindowXMax += d;
    F_WindowXCentre += d;
    d = F_YCentre - F_WindowYCentre;
    F_WindowYMax += d;
    F_WindowYMin += d;
    F_WindowYCentre += d;
}

void TqzvglViewVolume::WindowFromModel()
{
    // Six recalculations run; after the last one the window sizes and centres match the model
    // extents.
    SetWindowYMax(F_YMax);
    SetWindowYMin(F_YMin);
    SetWindowXMin(F_XMin);
    SetWindowXMax(F_XMax);
    SetWindowZMax(F_ZMax);
    SetWindowZMin(F_ZMin);
}

void TqzvglViewVolumeList::AddView(const TqzvglViewVolume *view, int max)
{
    // Only one entry is removed per call, so a list already longer than max keeps its length.
    if (max <= ObjectCount())
        Delete(0);
    const int index = Add();
    // With a null view the new entry keeps the state Add gave it.
    if (view)
        Objects(index)->AssignFrom(*view);
}

} // namespace lumetra
