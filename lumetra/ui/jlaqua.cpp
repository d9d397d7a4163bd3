/*
 * Paints and drives the glossy button of the message dialog. ShadeColor derives every shade from
 * the body colour or the parent's background. BodyColor picks the body colour from the state and
 * properties, and paintEvent stacks filled rounded rectangles or ellipses from the outer shadow
 * inward to the gloss and glow. Mouse events move the button between Normal, Hot and Pressed
 * through SetState, which repaints on each change, while F_PressPending ties a press to its
 * release.
 */
#include "lumetra/ui/jlaqua.h"

#include "lumetra/ui/paintutil.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace lumetra {

QColor ShadeColor(const QColor &color, int level)
{
    // Darkening subtracts a percentage of the channel and lightening adds a percentage of its
    // distance to 255. For a channel of 200, level 0 gives 200 - 30 = 170 and level 6 gives 200 +
    // lround(8.25) = 208. Level 5 and levels outside 0..9 leave the channel unchanged.
    static constexpr int kDarken[] = {15, 30, 45, 60, 6};
    static constexpr int kLighten[] = {15, 30, 45, 60};
    auto channel = [level](int c) {
        int v = c;
        if (level >= 0 && level <= 4)
            v = c - static_cast<int>(std::lround(c * kDarken[level] / 100.0));
        else if (level >= 6 && level <= 9)
            v = c + static_cast<int>(std::lround(kLighten[level - 6] * (255 - c) / 100.0));
        return std::clamp(v, 0, 255);
    };
    const QColor rgb = color.toRgb();
    return QColor(channel(rgb.red()), channel(rgb.green()), channel(rgb.blue()));
}

QColor CustomColorRGB(TJLCustomColor custom)
{
    switch (custom) {
    // ccNone gives an invalid QColor; BodyColor calls this only for other values.
    case TJLCustomColor::ccNone: break;
    case TJLCustomColor::ccPaleBlue: return {114, 156, 252};
    case TJLCustomColor::ccNeonBlue: return {0, 100, 255};
    case TJLCustomColor::ccNeonGreen: return {166, 246, 26};
    case TJLCustomColor::ccNeonPink: return {247, 128, 207};
    case TJLCustomColor::ccOrange: return {246, 187, 26};
    case TJLCustomColor::ccViolet: return {194, 8, 247};
    case TJLCustomColor::ccRose: return {247, 53, 122};
    case TJLCustomColor::ccPepermint: return {163, 249, 210};
    case TJLCustomColor::ccBurntOrange: return {244, 138, 33};
    case TJLCustomColor::ccBrown: return {146, 89, 7};
    }
    return {};
}

// F_BackgroundError starts as the palette's button colour and is used as the background only while
// the button has no parent.
TJLAqua::TJLAqua(QWidget *parent) : QWidget(parent), F_BackgroundError(palette().color(QPalette::Button))
{
    resize(75, 25);
    QFont f = font();
    f.setPointSize(10);
    f.setBold(true);
    setFont(f);
    setMouseTracking(true);
    F_RepeatTimer.setTimerType(Qt::PreciseTimer);
    connect(&F_RepeatTimer, &QTimer::timeout, this, &TJLAqua::Repeated);
}

// Each setter repaints only when AssignChanged returns true.
void TJLAqua::SetButtonColor(const QColor &c) {
    if (AssignChanged(F_ButtonColor, c))
        update();
}
void TJLAqua::SetButtonShape(TJLAquaType shape) {
    if (AssignChanged(F_ButtonShape, shape))
        update();
}
void TJLAqua::SetCustomColor(TJLCustomColor c) {
    if (AssignChanged(F_CustomColor, c))
        update();
}
void TJLAqua::SetSmallCorners(bool on) {
    if (AssignChanged(F_SmallCorners, on))
        update();
}
void TJLAqua::SetCaption(const QString &caption) {
    if (AssignChanged(F_Caption, caption))
        update();
}
void TJLAqua::SetFontColor(const QColor &c) {
    if (AssignChanged(F_FontColor, c))
        update();
}
void TJLAqua::SetCaptionMouseOver(bool on) {
    if (AssignChanged(F_CaptionMouseOver, on))
        update();
}
void TJLAqua::SetBackgroundError(const QColor &c) {
    if (AssignChanged(F_BackgroundError, c))
        update();
}

QColor TJLAqua::Background() const
{
    // The control is not opaque: it stands on its parent's background colour.
    if (const QWidget *parent = parentWidget())
        return parent->palette().color(parent->backgroundRole());
    return F_BackgroundError;
}

QColor TJLAqua::BodyColor() const
{
    // A disabled body takes the background colour, so the button blends into what it stands on.
    if (!isEnabled())
        return Background();
    QColor v = F_ButtonColor.toRgb();
    static const QColor kPure[] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
    // Fully saturated primaries and their mixes are first darkened by 15 %, so pure red becomes
    // (217, 0, 0). A custom colour then replaces the result, and a hot button without
    // caption-on-hover is lightened by 60 %.
    if (std::find(std::begin(kPure), std::end(kPure), v) != std::end(kPure))
        v = ShadeColor(v, 0);
    if (F_CustomColor != TJLCustomColor::ccNone)
        v = CustomColorRGB(F_CustomColor);
    if (F_State == TState::Hot && !F_CaptionMouseOver)
        v = ShadeColor(v, 9);
    return v;
}

void TJLAqua::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const QColor bg = Background();
    const QColor v = BodyColor();
    const bool orb = F_ButtonShape == TJLAquaType::bsOrb;
    // With small corners the corner size is 8; otherwise it is the full height, which rounds the
    // ends into a pill. A press shifts the gloss and glow by 2 pixels (o). y3 and y4 mark the top
    // third and the middle of the body.
    const int d = F_SmallCorners ? 8 : h;
    const int o = F_State == TState::Pressed ? 2 : 0;
    const int x2 = w - 2;
    const int y2 = h - 3;
    const int y3 = y2 / 3;
    const int y4 = y2 / 2 + o;

    // Everything is painted on an off-screen image filled with the background, then copied onto
    // the widget in one step.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(bg);
    QPainter painter(&image);
    auto shape = [&](const QColor &pen, const QColor &brush, int l, int t, int r, int b, int corners) {
        if (orb)
            DrawEllipse(painter, EdgeRect(l, t, r, b), pen, brush);
        else
            DrawRoundRect(painter, EdgeRect(l, t, r, b), corners, pen, brush);
    };
    auto layer = [&](const QColor &c, int l, int t, int r, int b, int corners) { shape(c, c, l, t, r, b, corners); };

    // The first three layers, each one pixel smaller, make a shadow from the background. The next
    // four draw the body inward, ending with the plain body colour inset 3 pixels.
    layer(ShadeColor(bg, orb ? 0 : 4), 0, 0, w, h, d);
    layer(ShadeColor(bg, 2), 0, 0, w - 1, h - 1, d);
    layer(ShadeColor(bg, 3), 0, 0, w - 2, h - 2, d);
    layer(ShadeColor(v, 3), 0, 0, x2, y2, d);
    layer(ShadeColor(v, 1), 1, 1, x2, y2, d);
    layer(ShadeColor(v, 0), 2, 2, x2, y2, d - 2);
    layer(v, 3, 3, x2 - 1, y2 - 1, d - 4);

    // Gloss and glow: insets per shape (left inset, right inset) for each layer.
    struct Inset {
        int l, r;
    };
    // Small-corner buttons are inset less on the right; orbs and full-corner buttons use equal
    // insets on both sides.
    const bool small = !orb && F_SmallCorners;
    const Inset gloss1 = small ? Inset{3, 1} : Inset{5, 5};
    const Inset gloss2 = small ? Inset{4, 2} : orb ? Inset{6, 6} : Inset{7, 7};
    const Inset gloss3 = small ? Inset{4, 2} : orb ? Inset{7, 7} : Inset{8, 8};
    layer(ShadeColor(v, 6), o + gloss1.l, o + 3, x2 - gloss1.r, y3 + 2, d);
    layer(ShadeColor(v, 7), o + gloss2.l, o + 3, x2 - gloss2.r, y3 + 1, d);
    shape(ShadeColor(v, 8), ShadeColor(v, 9), o + gloss3.l, o + 3, x2 - gloss3.r, y3, d);

    const Inset glow2 = small ? Inset{4, 3} : orb ? Inset{4, 4} : Inset{5, 5};
    const Inset glow3 = small ? Inset{5, 3} : orb ? Inset{5, 5} : Inset{7, 7};
    const Inset glow4 = small ? Inset{6, 4} : orb ? Inset{7, 7} : Inset{9, 9};
    const int glowCorners = small ? 3 : d;
    layer(ShadeColor(v, 6), o + 3, y4, x2 - 3, y2 - 2, d);
    layer(ShadeColor(v, 7), o + glow2.l, y4 + 1, x2 - glow2.r, y2 - 2, glowCorners);
    layer(ShadeColor(v, 8), o + glow3.l, y4 + 2, x2 - glow3.r, y2 - 2, glowCorners);
    layer(ShadeColor(v, 9), o + glow4.l, orb ? y4 + 2 : y4 + 3, x2 - glow4.r, y2 - 4, small ? 4 : d);
    // With CaptionMouseOver set, the caption shows only while hot or pressed.
    const bool showCaption = !F_Caption.isEmpty()
                             && (!F_CaptionMouseOver || F_State == TState::Hot || F_State == TState::Pressed);
    if (showCaption) {
        painter.setFont(font());
        const QFontMetrics metrics(font());
        const int tw = metrics.horizontalAdvance(F_Caption);
        const int th = metrics.height();
        const int shift = F_State == TState::Pressed ? 1 : 0;
        // The caption is centred above the bottom shadow and moves 1 pixel right and down when
        // pressed. Its top never goes above 0.
        const int x = (x2 - tw + 2) / 2 + shift;
        const int y = std::max(0, (y2 - th + 2) / 2) + shift;
        auto text = [&](const QColor &c, int top) {
            painter.setPen(c);
            painter.drawText(QRect(x, top, tw + 1, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, F_Caption);
        };
        if (isEnabled()) {
            // An enabled caption gets a level-7 echo one pixel below it, or one pixel above when
            // pressed, under the text in the font colour.
            text(ShadeColor(v, 7), F_State == TState::Pressed ? y - 1 : y + 1);
            text(F_FontColor, y - 1);
        } else {
            text(ShadeColor(bg, 0), y - 1);
        }
    }
    painter.end();
    QPainter(this).drawImage(0, 0, image);
}

bool TJLAqua::InHitShape(const QPointF &p) const
{
    QPainterPath path;
    if (F_ButtonShape == TJLAquaType::bsButton) {
        // The rectangle style's hit shape always uses a radius of half the height, whatever
        // SmallCorners is set to.
        const qreal r = (height() - 2) / 2.0;
        path.addRoundedRect(QRectF(EdgeRect(2, 2, width() - 1, height() - 2)), r, r);
    } else {
        path.addEllipse(QRectF(EdgeRect(1, 1, width() - 2, height() - 3)));
    }
    return path.contains(p);
}

void TJLAqua::SetState(TState state)
{
    if (state == F_State)
        return;
    F_State = state;
    update();
}

void TJLAqua::StopRepeating() { F_RepeatTimer.stop(); }

void TJLAqua::mouseMoveEvent(QMouseEvent *event)
{
    const bool inside = InHitShape(event->position());
    // While a press is pending, sliding off the shape drops the button to Normal and stops the
    // repeat. Sliding back shows Pressed again but does not restart the timer.
    if (F_PressPending) {
        if (inside) {
            SetState(TState::Pressed);
        } else {
            SetState(TState::Normal);
            StopRepeating();
        }
    } else {
        SetState(inside ? TState::Hot : TState::Normal);
    }
}

void TJLAqua::leaveEvent(QEvent *)
{
    // Leaving the widget cancels any pending press, so a later release emits nothing.
    F_PressPending = false;
    StopRepeating();
    SetState(TState::Normal);
}

void TJLAqua::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    F_PressPending = true;
    // The pending flag is set before the enabled and shape checks, so a press outside the shape
    // still waits for its release.
    if (!isEnabled() || !InHitShape(event->position()))
        return;
    SetState(TState::Pressed);
    if (F_RepeatMode)
        F_RepeatTimer.start(static_cast<int>(std::min<unsigned>(F_RepeatDelay, 1u << 30)));
}

// A double click counts as another press, so each of two quick clicks emits Clicked.
void TJLAqua::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void TJLAqua::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    StopRepeating();
    if (!isEnabled() || !F_PressPending)
        return;
    F_PressPending = false;
    SetState(InHitShape(event->position()) ? TState::Hot : TState::Normal);
    update();
    // A button released away from the control gives no click.
    if (!F_RepeatMode && rect().contains(event->position().toPoint()))
        emit Clicked();
}

} // namespace lumetra
