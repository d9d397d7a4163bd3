// The page print output draws on: lines and texts at positions in millimetres or inches, X to the
// right and Y down from the page's origin. A recording page keeps what it is given for tests; the
// QPainter page (painterpage.h) draws on a printer or PDF writer.
#pragma once

#include <QString>
#include <vector>

namespace lumetra {

enum class TqzvglPageUnit { Millimetres, Inches };

struct TqzvglPageFont {
    QString Face;
    double PointSize = 10;
    bool Bold = true;
};

class TqzvglPrintPage {
public:
    virtual ~TqzvglPrintPage() = default;
    // A line drawn with the page's current pen.
    virtual void Line(double x1, double y1, double x2, double y2, TqzvglPageUnit unit) = 0;
    // Text whose baseline starts at (x, y), turned counter-clockwise by angle degrees.
    virtual void Text(const QString &text, TqzvglPageUnit unit, double angle, double x, double y,
                      const TqzvglPageFont &font) = 0;
};

class TqzvglRecordingPage final : public TqzvglPrintPage {
public:
    struct TLine {
        double X1, Y1, X2, Y2;
        TqzvglPageUnit Unit;
    };
    struct TText {
        QString Text;
        TqzvglPageUnit Unit;
        double Angle, X, Y;
        TqzvglPageFont Font;
    };

    void Line(double x1, double y1, double x2, double y2, TqzvglPageUnit unit) override
    {
        Lines.push_back({x1, y1, x2, y2, unit});
    }
    void Text(const QString &text, TqzvglPageUnit unit, double angle, double x, double y,
              const TqzvglPageFont &font) override
    {
        Texts.push_back({text, unit, angle, x, y, font});
    }

    std::vector<TLine> Lines;
    std::vector<TText> Texts;
};

} // namespace lumetra
