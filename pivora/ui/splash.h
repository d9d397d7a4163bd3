// The splash window: four seconds at start, and with its Close button the version window. Both
// lie centred across the screen, one third down, above the viewer (a stay-on-top window).
//
// At start it is a tool window without a frame that takes no focus. Window managers treat each
// other kind of window worse here: a splash screen is kept in the normal layer, under the viewer,
// and placed in the screen's centre whatever it asks (KWin); a dialog shown before the main
// window counts as the program's first window, and the main window, a second one, is then not
// activated while another program is (KWin's focus stealing prevention). KWin shows a program's
// tool windows only while the program is active: the splash shows once the main window is. The
// version window is a dialog without a frame: modal, with the focus on its Close button.
//
// Its place is asked for anew at every showing (a window made anew, as a change of its kind makes
// it, would otherwise be placed by the window manager: KWin centres it on the screen); where the
// window manager puts it elsewhere all the same, it is put back once the window manager has shown
// it. It then also asks to lie on top of its layer: a window manager that does not activate a
// window it maps may stack it under the active window (KWin), the viewer among them.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QPoint>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace pivora {

// What the label shows of the running program's version block; absent texts read "Missing ...".
struct TVersionTexts {
    bool HasVerInfo = false;
    QString Version;
    QString Comment;
    QString Copyright;
};

// The texts of a program file's version block, read once.
TVersionTexts ReadVersionTexts(const QString &fileName);

class TSplashV final : public QDialog, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit TSplashV(QWidget *parent = nullptr);
    ~TSplashV() override;

    // Where the version texts come from: asked once at every showing (by default the running
    // program's version block, read once).
    void SetVersionSource(std::function<TVersionTexts()> source) { F_VersionSource = std::move(source); }
    // The texts of the current showing (before the first showing, the "Missing" texts).
    QString GetVersionText() const;
    QString GetCommentText() const;
    QString GetCopyrightText() const;
    QString LabelText() const;

    // At start: shown without being modal, closed by the timer after 4000 ms.
    void ShowAtStart();
    // The version window: timer stopped, Close shown, modal.
    int ShowAsVersionWindow();

    bool OnScreenTimeComplete() const { return F_OnScreenTimeComplete; }
    void Timer_PauseOnScreenTimer();

    QLabel *sLabel_Version = nullptr;
    QPushButton *sButton_Close = nullptr;
    QTimer *Timer_PauseOnScreen = nullptr;

    // Where the window's top left corner lies: centred across the primary screen as it was when
    // the window was made, one third down.
    QPoint Place() const { return F_Place; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    // The window manager has placed and shown the window: put back in its place where it lies
    // elsewhere, and asked to the top of its layer.
    void WindowManagerShown();

    QPoint F_Place;
    std::function<TVersionTexts()> F_VersionSource;
    TVersionTexts F_Texts;
    bool F_OnScreenTimeComplete = false;
};

} // namespace pivora
