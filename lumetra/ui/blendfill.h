// A banded gradient fill (the message dialog's background): stripes, circles, ellipses, squares,
// rectangles, a fan, bands at an angle, or a four-corner grid of cells, clipped to the control's
// rectangle or to the ellipse inscribed in it.
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QPainter;

namespace lumetra {

enum class TBlendFillType { bftHorz, bftVert, bftCircular, bftElliptic, bftSquare, bftRect, bftConic, bftAngle, bftQuad };
enum class TRegion { rgnRectangle, rgnElliptic };

class TBlendFill : public QWidget {
    Q_OBJECT
public:
    explicit TBlendFill(QWidget *parent = nullptr);

    TBlendFillType BlendFillType() const { return F_Type; }
    void SetBlendFillType(TBlendFillType type);
    QColor Color1() const { return F_Color1; }
    void SetColor1(const QColor &c);
    QColor Color2() const { return F_Color2; }
    void SetColor2(const QColor &c);
    QColor Color3() const { return F_Color3; }
    void SetColor3(const QColor &c);
    QColor Color4() const { return F_Color4; }
    void SetColor4(const QColor &c);
    int ColBands() const { return F_ColBands; }
    void SetColBands(int bands); // a byte: 0 to 255
    int Angle() const { return F_Angle; }
    void SetAngle(int degrees);  // kept within -180..180
    TRegion Region() const { return F_Region; }
    void SetRegion(TRegion region);

    // The colour ramp of the banded patterns: ColBands (at least 3) + 1 colours from Color1 to
    // Color2 (from Color2 to Color1 when swapped).
    std::vector<QColor> Ramp(bool swapped = false) const;
    // The fill as painted, W x H.
    QImage Render() const;

    QSize sizeHint() const override { return {300, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void PaintStripes(QPainter &painter, bool horizontal, const std::vector<QColor> &ramp) const;
    void PaintAngle(QPainter &painter, const std::vector<QColor> &ramp) const;
    void PaintQuad(QPainter &painter) const;

    TBlendFillType F_Type = TBlendFillType::bftHorz;
    QColor F_Color1{0, 0, 255};
    QColor F_Color2{0, 0, 0};
    QColor F_Color3{255, 255, 255};
    QColor F_Color4{255, 0, 0};
    int F_ColBands = 100;
    int F_Angle = 45;
    TRegion F_Region = TRegion::rgnRectangle;
};

} // namespace lumetra
