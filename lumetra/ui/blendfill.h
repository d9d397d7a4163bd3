// A banded gradient fill (the message dialog's background): stripes, circles, ellipses, squares,
// rectangles, a fan, bands at an angle, or a four-corner grid of cells, clipped to the control's
// rectangle or to the ellipse inscribed in it.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

namespace lumetra {

enum class TBlendFillType { bftHorz, bftVert, bftCircular, bftElliptic, bftSquare, bftRect, bftConic, bftAngle, bftQuad };
enum class TRegion { rgnRectangle, rgnElliptic };
enum class TDragMode { dmManual, dmAutomatic };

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

    // ---- mouse ----
    // A left press and release on the fill is a click (before OnMouseUp); the second press of a
    // double click fires OnDblClick and its release no click. Pixels are the fill's own.
    std::function<void(TBlendFill *sender)> OnClick;
    std::function<void(TBlendFill *sender)> OnDblClick;
    std::function<void(TBlendFill *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>
        OnMouseDown;
    std::function<void(TBlendFill *sender, Qt::KeyboardModifiers modifiers, int x, int y)> OnMouseMove;
    std::function<void(TBlendFill *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>
        OnMouseUp;

    // ---- dragging ----
    // With dmAutomatic a left press starts a drag instead of a mouse-down and click; with
    // dmManual a caller starts one with BeginDrag (from its mouse-down handler). While it runs the
    // fill shows DragCursor and passes on no mouse events; the release of the left button drops it
    // on the fill under the mouse when that one takes drops (its OnDragDrop is assigned), and
    // OnEndDrag tells the source where it ended.
    TDragMode DragMode() const { return F_DragMode; }
    void SetDragMode(TDragMode mode) { F_DragMode = mode; }
    Qt::CursorShape DragCursor() const { return F_DragCursor; }
    void SetDragCursor(Qt::CursorShape shape) { F_DragCursor = shape; }
    void BeginDrag();
    bool Dragging() const { return F_Dragging; }
    std::function<void(TBlendFill *sender)> OnStartDrag;
    // Target: the fill that took the drop (x, y in its pixels), or nullptr (x, y 0).
    std::function<void(TBlendFill *sender, TBlendFill *target, int x, int y)> OnEndDrag;
    // Source: the fill dragged onto this one; x, y in this one's pixels.
    std::function<void(TBlendFill *sender, TBlendFill *source, int x, int y)> OnDragDrop;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Ends a drag: dropped on the fill under the global point when it takes drops, else on nothing.
    void EndDrag(const QPoint *global);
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
    TDragMode F_DragMode = TDragMode::dmManual;
    Qt::CursorShape F_DragCursor = Qt::DragMoveCursor;
    bool F_Dragging = false;
    bool F_ClickPending = false;
};

} // namespace lumetra
