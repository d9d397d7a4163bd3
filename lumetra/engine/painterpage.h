// A print page on a QPainter: positions in millimetres (or inches) from the top-left corner of
// the painter's device, drawn with the painter's current pen. Serves QPrinter and QPdfWriter.
#pragma once

#include "lumetra/engine/printpage.h"

class QPainter;

namespace lumetra {

class TqzvglPainterPage final : public TqzvglPrintPage {
public:
    // The painter must be active on its device for the page's lifetime.
    explicit TqzvglPainterPage(QPainter &painter);

    void Line(double x1, double y1, double x2, double y2, TqzvglPageUnit unit) override;
    void Text(const QString &text, TqzvglPageUnit unit, double angle, double x, double y,
              const TqzvglPageFont &font) override;

private:
    QPainter &F_Painter;
    double F_DotsPerMmX = 1;
    double F_DotsPerMmY = 1;
};

} // namespace lumetra
