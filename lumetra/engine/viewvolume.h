// A view: the model box (extents, sizes, centre) and the displayed window box, and the bounded
// history of previous views that the engine keeps.
#pragma once

#include "platform/ownedlist.h"

#include <QString>

namespace lumetra {

class TqzvglViewVolume {
public:
    // Model box. The setters keep sizes, centre and LargestDimension in step.
    double YMax() const { return F_YMax; }
    double YMin() const { return F_YMin; }
    double XMin() const { return F_XMin; }
    double XMax() const { return F_XMax; }
    double ZMax() const { return F_ZMax; }
    double ZMin() const { return F_ZMin; }
    void SetYMax(double v);
    void SetYMin(double v);
    void SetXMin(double v);
    void SetXMax(double v);
    void SetZMax(double v);
    void SetZMin(double v);
    double XCentre() const { return F_XCentre; }
    double YCentre() const { return F_YCentre; }
    double ZCentre() const { return F_ZCentre; }
    double XSize() const { return F_XSize; }
    double YSize() const { return F_YSize; }
    double ZSize() const { return F_ZSize; }

    // Window box. The setters keep its sizes and centre in step.
    double WindowYMax() const { return F_WindowYMax; }
    double WindowYMin() const { return F_WindowYMin; }
    double WindowXMin() const { return F_WindowXMin; }
    double WindowXMax() const { return F_WindowXMax; }
    double WindowZMax() const { return F_WindowZMax; }
    double WindowZMin() const { return F_WindowZMin; }
    void SetWindowYMax(double v);
    void SetWindowYMin(double v);
    void SetWindowXMin(double v);
    void SetWindowXMax(double v);
    void SetWindowZMax(double v);
    void SetWindowZMin(double v);
    double WindowXCentre() const { return F_WindowXCentre; }
    double WindowYCentre() const { return F_WindowYCentre; }
    double WindowZCentre() const { return F_WindowZCentre; }
    double WindowXSize() const { return F_WindowXSize; }
    double WindowYSize() const { return F_WindowYSize; }
    double WindowZSize() const { return F_WindowZSize; }

    // Depth of the orthographic projection (+/- this value).
    double LargestDimension() const { return F_LargestDimension; }
    const QString &Name() const { return F_Name; }

    void RecalcModel();
    void RecalcWindow();
    void Translate(double dx, double dy, double dz);
    void CentreWindowOnModel();
    void WindowFromModel();
    bool TallerThanWide() const { return F_YSize > F_XSize; }
    bool WiderThanTall() const { return F_XSize > F_YSize; }
    // Unguarded ratios: a zero size gives an infinite or NaN ratio.
    double AspectXY() const { return F_XSize / F_YSize; }
    double AspectYX() const { return F_YSize / F_XSize; }

    void Clear() { *this = TqzvglViewVolume(); }
    void AssignFrom(const TqzvglViewVolume &source) { *this = source; }

    // Size of one axis from its extents: |max| - min for min >= 0, else max + |min|.
    static double AxisSize(double minimum, double maximum);

private:
    double F_YMax = 1;
    double F_YMin = -1;
    double F_XMin = -1;
    double F_XMax = 1;
    double F_ZMax = 1;
    double F_ZMin = -1;
    double F_XCentre = 0;
    double F_YCentre = 0;
    double F_ZCentre = 0;
    double F_ZSize = 0;
    double F_YSize = 2;
    double F_XSize = 2;
    double F_WindowYMax = 1;
    double F_WindowYMin = -1;
    double F_WindowXMin = -1;
    double F_WindowXMax = 1;
    double F_WindowZMax = 1;
    double F_WindowZMin = -1;
    double F_WindowXCentre = 0;
    double F_WindowYCentre = 0;
    double F_WindowZCentre = 0;
    double F_WindowZSize = 0;
    double F_WindowYSize = 2;
    double F_WindowXSize = 2;
    double F_LargestDimension = 2;
    QString F_Name;
};

// History of previous views, oldest first.
class TqzvglViewVolumeList : private platform::TOwnedList<TqzvglViewVolume> {
    using Base = platform::TOwnedList<TqzvglViewVolume>;

public:
    using Base::Add;
    using Base::Clear;
    using Base::Delete;
    using Base::ObjectCount;
    using Base::Objects;

    // Appends a copy of view (defaults when null); when the history already holds max views or
    // more, the oldest is deleted first.
    void AddView(const TqzvglViewVolume *view, int max);
};

} // namespace lumetra
