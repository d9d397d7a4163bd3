// The main window's share of the settings state (place, panels, fonts, the grid lock) beside the part's.
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/windowframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace pivora {

namespace {

TFontSettings FontToSettings(const QFont &font, const QColor &color, int charSet)
{
    TFontSettings f;
    f.Name = font.family();
    f.CharSet = charSet;
    const QRgb rgb = color.rgb();
    f.Color = qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
    f.Size = font.pointSize() > 0 ? font.pointSize()
                                  : std::max(1, static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0)));
    f.Style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    return f;
}

QFont SettingsToFont(const TFontSettings &f, QFont font)
{
    if (!f.Name.isEmpty())
        font.setFamily(f.Name);
    if (f.Size > 0)
        font.setPointSize(f.Size);
    font.setBold((f.Style & 1) != 0);
    font.setItalic((f.Style & 2) != 0);
    font.setUnderline((f.Style & 4) != 0);
    font.setStrikeOut((f.Style & 8) != 0);
    return font;
}

QColor SettingsColor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void SetTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

TScreenSize CurrentScreen(const QWidget *w)
{
    TScreenSize size;
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        size.ScreenWidth = screen->geometry().width();
        size.ScreenHeight = screen->geometry().height();
        size.DesktopWidth = screen->availableGeometry().width();
        size.DesktopHeight = screen->availableGeometry().height();
    }
    return size;
}

// Puts the corner of the window's frame at At, as Left and Top of the settings hold it. Once the
// window manager has framed the window, move() does that. Before it is shown on the screen (the
// first showing loads the settings), the frame is not known yet and move() would put the inside's
// corner there, a title bar higher on every start: the window manager is asked to place the frame
// itself. (Qt's WA_Mapped is no sign of that: it was seen set on a window not yet shown.)
void PlaceFrame(QWidget &w, const QPoint &at)
{
    w.move(at);
    if (QWindow *handle = w.windowHandle(); handle && !handle->isExposed())
        handle->setFramePosition(at);
}

} // namespace

TSettingsState TForm_Main::SettingsState() const
{
    TSettingsState s;
    // Left and Top are the frame's corner, Width and Height the inside's size; a maximised window
    // keeps those it has when shown normal.
    const bool filling = (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && normalGeometry().isValid();
    const QRect inside = filling ? normalGeometry() : geometry();
    const QPoint corner = filling ? inside.topLeft() - F_NormalFrameOffset : pos();
    s.Left = corner.x();
    s.Top = corner.y();
    s.Width = inside.width();
    s.Height = inside.height();
    s.WindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    s.ExpandedPanelGeneral = F_DataStoreUI.Objects(0) ? F_DataStoreUI.Objects(0)->AsInteger() : 1;
    s.WidthPanelGeneral = F_DataStoreUI.Objects(1) ? F_DataStoreUI.Objects(1)->AsInteger() : 192;
    s.ExpandedPanelXYZ = F_DataStoreUI.Objects(4) ? F_DataStoreUI.Objects(4)->AsInteger() : 1;
    s.WidthPanelXYZ = F_DataStoreUI.Objects(5) ? F_DataStoreUI.Objects(5)->AsInteger() : 400;
    // The expanded panels' widths as they are now.
    if (s.ExpandedPanelGeneral == 1 && sPanel_General->isVisible())
        s.WidthPanelGeneral = sPanel_General->width();
    if (s.ExpandedPanelXYZ == 1 && sPanel_XYZ->isVisible())
        s.WidthPanelXYZ = sPanel_XYZ->width();
    F_Part->FillSettingsState(s);
    s.Locked = CheckBox_LockLRA->isChecked();
    s.SkinName = QApplication::style()->name();
    s.LRAGridFont = FontToSettings(AdvStringGrid_LRAdata->font(), AdvStringGrid_LRAdata->palette().color(QPalette::Text),
                                   F_LRAFontCharSet);
    s.XYZGridFont = FontToSettings(AdvStringGrid_XYZdata->font(), AdvStringGrid_XYZdata->palette().color(QPalette::Text),
                                   F_XYZFontCharSet);
    s.GeneralSetupFont = FontToSettings(sPanel_General->font(), sPanel_General->palette().color(QPalette::WindowText),
                                        F_GeneralFontCharSet);
    return s;
}

void TForm_Main::ApplySettingsState(const TSettingsState &s)
{
    const bool updating = FUpdatingUI;
    FUpdatingUI = true;
    // Kept within the available area of the screen the window's corner lies on (or the primary
    // one): a stored size of 2147483647 or a position far off screen must not make a window of
    // gigabytes or one out of sight.
    const bool sized = s.Width > 0 && s.Height > 0;
    const QMargins margins = FrameMargins(*this);
    const TAskedPlace asked{s.Left, s.Top, sized ? s.Width : width(), sized ? s.Height : height()};
    const QRect placed = FitToScreen(asked, margins);
    resize(placed.size());
    PlaceFrame(*this, placed.topLeft());
    F_PendingFit.reset();
    if (margins.isNull() && s.WindowState == 0)
        F_PendingFit = TPendingFit{asked, placed};
    if (s.WindowState == 2)
        setWindowState(Qt::WindowMaximized);
    else if (s.WindowState == 1)
        setWindowState(Qt::WindowMinimized);
    F_DataStoreUI.Objects(0)->SetAsInteger(s.ExpandedPanelGeneral);
    F_DataStoreUI.Objects(1)->SetAsInteger(s.WidthPanelGeneral);
    F_DataStoreUI.Objects(4)->SetAsInteger(s.ExpandedPanelXYZ);
    F_DataStoreUI.Objects(5)->SetAsInteger(s.WidthPanelXYZ);

    F_Part->ApplySettingsState(s);
    CheckBox_LockLRA->setChecked(s.Locked);
    SetLRAgridLock();

    AdvStringGrid_LRAdata->SetGridFont(SettingsToFont(s.LRAGridFont, AdvStringGrid_LRAdata->font()));
    SetTextColor(AdvStringGrid_LRAdata, SettingsColor(s.LRAGridFont.Color));
    F_LRAFontCharSet = s.LRAGridFont.CharSet;
    AdvStringGrid_XYZdata->SetGridFont(SettingsToFont(s.XYZGridFont, AdvStringGrid_XYZdata->font()));
    SetTextColor(AdvStringGrid_XYZdata, SettingsColor(s.XYZGridFont.Color));
    F_XYZFontCharSet = s.XYZGridFont.CharSet;
    sPanel_General->setFont(SettingsToFont(s.GeneralSetupFont, sPanel_General->font()));
    SetTextColor(sPanel_General, SettingsColor(s.GeneralSetupFont.Color));
    F_GeneralFontCharSet = s.GeneralSetupFont.CharSet;
    FUpdatingUI = updating;
}

void TForm_Main::FitFrameOnceKnown()
{
    if (!F_PendingFit)
        return;
    const QMargins margins = FrameMargins(*this);
    if (margins.isNull())
        return; // not framed yet
    const TPendingFit fit = *F_PendingFit;
    F_PendingFit.reset();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    if (pos() != fit.Placed.topLeft() || size() != fit.Placed.size())
        return; // moved or resized since, by the user or the window manager
    const QRect placed = FitToScreen(fit.Asked, margins);
    resize(placed.size());
    move(placed.topLeft());
}

QRect TForm_Main::FitToScreen(const TAskedPlace &asked, const QMargins &frame) const
{
    const QScreen *screen = QGuiApplication::screenAt(QPoint(asked.Left, asked.Top));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return FitWindowToArea(asked.Left, asked.Top, asked.Width, asked.Height,
                           screen ? screen->availableGeometry() : QRect(), minimumSize(), frame);
}

void TForm_Main::RememberNormalFrame()
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        F_NormalFrameOffset = geometry().topLeft() - pos();
}

void TForm_Main::LoadSettings()
{
    TSettingsState state = SettingsState();
    LoadSettingsFile(F_SettingsFileName, state, CurrentScreen(this));
    ApplySettingsState(state);
    if (F_Hooks.SettingsLoaded)
        F_Hooks.SettingsLoaded(state);
}

bool TForm_Main::SaveSettings()
{
    const TSettingsState state = SettingsState();
    const bool written = SaveSettingsFile(F_SettingsFileName, state);
    int left = x();
    int top = y();
    KeepWindowOnScreen(left, top, CurrentScreen(this));
    if (left != x() || top != y())
        move(left, top);
    return written;
}

} // namespace pivora
