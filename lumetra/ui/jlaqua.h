// A glossy push button (the message dialog's buttons): a shaded body with a gloss over its top
// third and a glow over its bottom half, as a rounded rectangle or an orb. In repeat mode a held
// button fires Repeated at a fixed interval instead of Clicked.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace lumetra {

enum class TJLAquaType { bsOrb, bsButton };
enum class TJLCustomColor {
    ccNone, ccPaleBlue, ccNeonBlue, ccNeonGreen, ccNeonPink, ccOrange, ccViolet, ccRose, ccPepermint,
    ccBurntOrange, ccBrown
};

// Level 0 to 3 darken by 15, 30, 45, 60 %, level 4 by 6 %, level 5 keeps the colour, level 6 to 9
// lighten by 15, 30, 45, 60 %.
QColor ShadeColor(const QColor &color, int level);
QColor CustomColorRGB(TJLCustomColor custom);

class TJLAqua : public QWidget {
    Q_OBJECT
public:
    enum class TState { Normal, Pressed, Hot };

    explicit TJLAqua(QWidget *parent = nullptr);

    QColor ButtonColor() const { return F_ButtonColor; }
    void SetButtonColor(const QColor &c);
    TJLAquaType ButtonShape() const { return F_ButtonShape; }
    void SetButtonShape(TJLAquaType shape);
    TJLCustomColor CustomColor() const { return F_CustomColor; }
    void SetCustomColor(TJLCustomColor c);
    bool SmallCorners() const { return F_SmallCorners; }
    void SetSmallCorners(bool on);
    QString Caption() const { return F_Caption; }
    void SetCaption(const QString &caption);
    QColor FontColor() const { return F_FontColor; }
    void SetFontColor(const QColor &c);
    bool CaptionMouseOver() const { return F_CaptionMouseOver; }
    void SetCaptionMouseOver(bool on);
    QColor BackgroundError() const { return F_BackgroundError; }
    void SetBackgroundError(const QColor &c);
    bool RepeatMode() const { return F_RepeatMode; }
    void SetRepeatMode(bool on) { F_RepeatMode = on; }
    unsigned RepeatDelay() const { return F_RepeatDelay; }
    void SetRepeatDelay(unsigned ms) { F_RepeatDelay = ms; }

    TState State() const { return F_State; }
    // The body colour for the current state and properties.
    QColor BodyColor() const;

    QSize sizeHint() const override { return {75, 25}; }

signals:
    void Clicked();
    void Repeated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool InHitShape(const QPointF &p) const;
    QColor Background() const;
    void SetState(TState state);
    void StopRepeating();

    QColor F_ButtonColor{0, 0, 255};
    TJLAquaType F_ButtonShape = TJLAquaType::bsButton;
    TJLCustomColor F_CustomColor = TJLCustomColor::ccNone;
    bool F_SmallCorners = false;
    QString F_Caption;
    QColor F_FontColor{Qt::black};
    bool F_CaptionMouseOver = false;
    QColor F_BackgroundError;
    bool F_RepeatMode = false;
    unsigned F_RepeatDelay = 250;

    TState F_State = TState::Normal;
    bool F_PressPending = false;
    QTimer F_RepeatTimer;
};

} // namespace lumetra
