// The splash window: four seconds at start, and with its Close button the version window.
#pragma once

#include <QDialog>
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

class TSplashV final : public QDialog {
    Q_OBJECT

public:
    explicit TSplashV(QWidget *parent = nullptr);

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

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<TVersionTexts()> F_VersionSource;
    TVersionTexts F_Texts;
    bool F_OnScreenTimeComplete = false;
};

} // namespace pivora
