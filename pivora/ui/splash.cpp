#include "pivora/ui/splash.h"

#include "platform/verinfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace pivora {

TSplashV::TSplashV(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(498, 343);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF8));
    setPalette(pal);
    setStyleSheet(QStringLiteral("TSplashV { border: 1px solid #7a8794; }"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(30, 30, 30, 20);
    auto *logo = new QLabel(QStringLiteral("Pivora"));
    QFont logoFont(QStringLiteral("Century Gothic"));
    logoFont.setPixelSize(48);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    logo->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    outer->addWidget(logo);
    auto *subtitle = new QLabel(QStringLiteral("Bend Data Calculator"));
    QFont subFont(QStringLiteral("Century Gothic"));
    subFont.setPixelSize(18);
    subtitle->setFont(subFont);
    subtitle->setStyleSheet(QStringLiteral("color: #4a5a6a;"));
    outer->addWidget(subtitle);
    outer->addStretch();
    sLabel_Version = new QLabel(QStringLiteral("Version:"));
    QFont versionFont(QStringLiteral("Century Gothic"));
    versionFont.setPixelSize(11);
    sLabel_Version->setFont(versionFont);
    sLabel_Version->setStyleSheet(QStringLiteral("color: #404040;"));
    sLabel_Version->setWordWrap(true);
    sLabel_Version->setFixedWidth(377);
    sLabel_Version->setMinimumHeight(47);
    outer->addWidget(sLabel_Version);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    sButton_Close = new QPushButton(QStringLiteral("&Close"));
    sButton_Close->hide();
    buttons->addWidget(sButton_Close);
    outer->addLayout(buttons);
    connect(sButton_Close, &QPushButton::clicked, this, &QDialog::accept);

    Timer_PauseOnScreen = new QTimer(this);
    Timer_PauseOnScreen->setSingleShot(false);
    connect(Timer_PauseOnScreen, &QTimer::timeout, this, &TSplashV::Timer_PauseOnScreenTimer);

    // Centred across, one third down.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move(r.width() / 2 - width() / 2, r.height() / 3 - height() / 2);
    }
}

TVersionTexts ReadVersionTexts(const QString &fileName)
{
    TVersionTexts t;
    try {
        const platform::TVerInfo info(fileName);
        t.HasVerInfo = info.HasVerInfo();
        if (!t.HasVerInfo)
            return t;
        const platform::TFixedFileInfo &f = info.FixedFileInfo();
        t.Version = QStringLiteral("%1.%2.%3.%4")
                        .arg(f.dwFileVersionMS >> 16)
                        .arg(f.dwFileVersionMS & 0xFFFFu)
                        .arg(f.dwFileVersionLS >> 16)
                        .arg(f.dwFileVersionLS & 0xFFFFu);
        if (info.TranslationCount() == 0) {
            // Without a translation entry the strings cannot be looked up.
            t.Comment = QStringLiteral("Missing comment");
            t.Copyright = QStringLiteral("Missing legal copyright");
            return t;
        }
        const QString translation = info.GetTranslation(0);
        t.Comment = info.GetString(translation, QStringLiteral("Comments"));
        t.Copyright = info.GetString(translation, QStringLiteral("LegalCopyright"));
    } catch (const platform::EVerInfoError &) {
        t = TVersionTexts{}; // a block that does not read counts as none
    }
    return t;
}

QString TSplashV::GetVersionText() const
{
    return F_Texts.HasVerInfo ? F_Texts.Version : QStringLiteral("Missing version");
}

QString TSplashV::GetCommentText() const
{
    return F_Texts.HasVerInfo ? F_Texts.Comment : QStringLiteral("Missing comment");
}

QString TSplashV::GetCopyrightText() const
{
    return F_Texts.HasVerInfo ? F_Texts.Copyright : QStringLiteral("Missing legal copyright");
}

QString TSplashV::LabelText() const
{
    return QStringLiteral("Version: ") + GetVersionText() + QStringLiteral(", ") + GetCommentText() +
           QStringLiteral(", ") + GetCopyrightText();
}

void TSplashV::showEvent(QShowEvent *event)
{
    // One read of the version block per showing.
    F_Texts = F_VersionSource ? F_VersionSource() : ReadVersionTexts(QCoreApplication::applicationFilePath());
    sLabel_Version->setText(LabelText());
    QDialog::showEvent(event);
}

void TSplashV::ShowAtStart()
{
    show();
    repaint();
    Timer_PauseOnScreen->setInterval(4000);
    sButton_Close->hide();
    Timer_PauseOnScreen->start();
}

int TSplashV::ShowAsVersionWindow()
{
    if (isVisible())
        hide();
    Timer_PauseOnScreen->stop();
    // A box of its own from now on: every window manager keeps a dialog above the windows that
    // stay on top (the viewer) while it is open, and some (KWin) keep a splash screen in the
    // normal layer, under them.
    if (windowType() == Qt::SplashScreen)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    sButton_Close->show();
    // Qt processes pending events while it shows a splash-screen window before the application's
    // own loop runs. Inside exec() that happens before exec() listens for a close: the window would
    // be hidden and exec() would then wait for it for ever. Shown here first, a close that arrives
    // while showing ends the showing; exec() then finds the window shown and enters its loop at
    // once.
    const QPointer<TSplashV> guard(this);
    setResult(QDialog::Rejected);
    setWindowModality(Qt::ApplicationModal);
    show();
    if (!guard)
        return QDialog::Rejected;
    const int result = isVisible() ? exec() : this->result();
    if (guard)
        setWindowModality(Qt::NonModal);
    return result;
}

void TSplashV::Timer_PauseOnScreenTimer()
{
    Timer_PauseOnScreen->stop();
    F_OnScreenTimeComplete = true;
    close();
}

} // namespace pivora
