#include "pivora/ui/splash.h"

#include "pivora/ui/x11.h"
#include "platform/verinfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <optional>

namespace pivora {

namespace {

// Asks the window manager, as a pager does (EWMH), to lay the window on top of the windows of its
// layer. A window manager that does not activate a window it maps may stack it under the active
// window, also when that is another program's window in the stay-on-top layer (KWin).
void AskToLieOnTop(quint64 window)
{
    xcb_connection_t *connection = XConnection();
    const xcb_screen_t *screen = connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    const xcb_atom_t restack = screen ? Atom(connection, "_NET_RESTACK_WINDOW") : xcb_atom_t{XCB_ATOM_NONE};
    if (restack == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = restack;
    message.data.data32[0] = 2; // on the user's behalf
    message.data.data32[1] = XCB_NONE; // above every window
    message.data.data32[2] = XCB_STACK_MODE_ABOVE;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

} // namespace

TSplashV::TSplashV(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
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
        F_Place = QPoint(r.width() / 2 - width() / 2, r.height() / 3 - height() / 2);
    }
    move(F_Place);
    if (XConnection())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TSplashV::~TSplashV()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TSplashV::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The window manager maps the window once it has placed (and framed) it.
    if (eventType != "xcb_generic_event_t" || !internalWinId() ||
        (static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f) != XCB_MAP_NOTIFY ||
        static_cast<const xcb_map_notify_event_t *>(message)->window != static_cast<xcb_window_t>(internalWinId()))
        return false;
    // Once the toolkit has taken the event in.
    QMetaObject::invokeMethod(this, &TSplashV::WindowManagerShown, Qt::QueuedConnection);
    return false;
}

void TSplashV::WindowManagerShown()
{
    // The frame's corner where the X server has it (the toolkit's idea of it follows the window
    // manager's word, which may come later).
    const std::optional<QPoint> corner = isVisible() ? XFrameCorner(winId()) : std::nullopt;
    if (!corner)
        return;
    if (*corner != F_Place)
        setGeometry(QRect(geometry().topLeft() + (F_Place - *corner), size()));
    AskToLieOnTop(winId());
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
    // Asked for anew at every showing by the program (one restored by the window manager keeps
    // its place), after whatever else placed it.
    if (!event->spontaneous())
        move(F_Place);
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
    // A box of its own from now on, which takes the focus.
    if (windowType() != Qt::Dialog)
        setWindowFlags((windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowDoesNotAcceptFocus)) | Qt::Dialog);
    sButton_Close->show();
    // Shown here first, not by exec(): a close that arrives while the window is being shown (Qt
    // may handle pending events then, before the application's own loop runs) ends the showing,
    // where exec() would not yet listen for it and wait for ever; exec() then finds the window
    // shown and enters its loop at once.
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
