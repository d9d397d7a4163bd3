#include "lumetra/ui/startup.h"

#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/formcalc.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/formquestion.h"
#include "lumetra/ui/jlaqua.h"
#include "lumetra/ui/windowframe.h"
#include "platform/programstarter.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace lumetra {

TGraphicsSetup DefaultGraphicsSetup(const QStringList &arguments, const QString &programFolder)
{
    TGraphicsSetup setup;
    setup.Parameters = arguments;
    setup.ProgramFolder = programFolder;
    setup.MakeCanvas = [](QWidget *parent, TqzvglVectorEngine &engine) {
        auto *viewer = new TqzvglViewer(parent);
        // Attaching hooks the canvas's events and hands the engine the canvas's GL sink.
        engine.SetCanvasControl(viewer);
        return TGraphicsCanvas{viewer, viewer};
    };
    // No handler factory: the tube list makes the geometry handler itself.
    return setup;
}

// Each dialog is a child of the window that opens it (the calculator of the keyboard, the others
// of the main window; the message dialog moves to the dialog that asks while it shows), so the
// window manager keeps it above that window, also above the stay-on-top main window.
TLumetraWindows::TLumetraWindows(TGraphicsSetup setup)
    : F_Starter(std::make_unique<platform::TDetachedProgramStarter>()),
      F_Graphics(std::make_unique<TForm_Graphics>(std::move(setup))),
      F_Question(std::make_unique<TForm_Question>(F_Graphics.get())),
      F_Keyboard(std::make_unique<TForm_Keyboard>(F_Question.get(), F_Graphics.get())),
      F_Calc(std::make_unique<TForm_Calc>(F_Keyboard.get(), F_Question.get(), F_Starter.get(), F_Keyboard.get()))
{
    F_Keyboard->SetCalculator(F_Calc.get());
    F_Graphics->SetKeyboard(F_Keyboard.get());
}

TLumetraWindows::~TLumetraWindows()
{
    // Children before their parents, so no window is freed twice.
    F_Graphics->SetKeyboard(nullptr);
    F_Question.reset();
    F_Calc.reset();
    F_Keyboard.reset();
    F_Graphics.reset();
}

namespace {

// A report file for tests, written whole or not at all.
bool WriteReport(const QString &file, const QString &text)
{
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) >= 0 && out.commit();
}

// For tests of the whole program from outside: once the hand-over tube is loaded and drawn and the
// window lies in its place, the window writes its frame to File.png and, to File, its geometry on the screen, the tube's first
// and last straights and FRB rows, and where the middles of its straights fall on the canvas. Only when the variable
// LUMETRA_DRAWN_REPORT names the file.
void ReportDrawnTube(TForm_Graphics &form, const QString &file)
{
    auto *poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, file, poll] {
        auto *viewer = qobject_cast<TqzvglViewer *>(form.Viewer());
        const TqzvglTubeShapeData &shape = form.Tube().ShapeData();
        // Drawn, and the window in its place (framed, and placed again with the frame's widths
        // where it was placed before they were known).
        if (!viewer || form.DelayLoadPending() || shape.XYZRows().ObjectCount() < 2 || viewer->FramesDrawn() == 0 ||
            !FramePlaced(form) || form.frameGeometry() != FrameGeometry(form))
            return;
        poll->stop();
        const auto number = [](double v) { return QString::number(v, 'g', 17); };
        const QRect frame = form.frameGeometry();
        QString text = QStringLiteral("window %1 %2 %3 %4\n").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        text += QStringLiteral("straights %1 %2\n").arg(number(shape.FirstStraight()), number(shape.LastStraight()));
        for (int i = 0; i < shape.FRBRows().ObjectCount(); ++i) {
            const TqzvglFRBDataRow &row = *shape.FRBRows().Objects(i);
            text += QStringLiteral("frb %1 %2 %3 %4\n")
                        .arg(number(row.Feed()), number(row.Rotation()), number(row.BendAngle()), number(row.Radius()));
        }
        const TqzvglXYZDataRowList &rows = shape.XYZRows();
        for (int k = 0; k + 1 < rows.ObjectCount(); ++k) {
            int x = 0, y = 0;
            form.VectorEngine().WorldToScreen(x, y, (rows.Objects(k)->X() + rows.Objects(k + 1)->X()) / 2,
                                              (rows.Objects(k)->Y() + rows.Objects(k + 1)->Y()) / 2);
            text += QStringLiteral("point %1 %2\n").arg(x).arg(y);
        }
        viewer->grabFramebuffer().save(file + QStringLiteral(".png"));
        WriteReport(file, text);
    });
    poll->start(100);
}

// For tests that drive the program with the window system's input: the file File gets where the
// controls they click lie on the screen, one shown control a line "<kind> x y width height <name>"
// (screen pixels). Kinds: "edit" (Rotate, Pan), "tab" (the
// right panel's pages by index), "button" (Close), "key" (the keyboard's keys by name), "calc" (the
// calculator's keys by caption), "question" (OK, Cancel), "window" (the shown windows' client
// areas: Graphics, Keyboard, Calc, Question). A line "text <edit> <text>" for each increment edit,
// "xid <window> <id>" with each shown window's X window, "active <window>" naming the active one,
// "view <x centre> <y centre> <x size> <y size>" with the main window's view (its pan and zoom), and
// "loading" while the delayed load is pending, and "text Keyboard <text>" with the keyboard's value
// as shown while it is open. The file is written 100 ms after what the program shows changed (a
// window shown, hidden, moved, resized, activated or painted) and only when its text changed: an
// idle program is not woken by its report. Only when the variable LUMETRA_CONTROLS_REPORT names
// File.
class TControlsReport final : public QObject {
public:
    TControlsReport(TLumetraWindows &windows, const QString &file)
        : QObject(&windows.Graphics()), F_Windows(windows), F_File(file)
    {
        F_Write.setSingleShot(true);
        F_Write.setInterval(100);
        F_Write.callOnTimeout(this, [this] { Write(); });
        QCoreApplication::instance()->installEventFilter(this);
        F_Write.start();
    }
    ~TControlsReport() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    TControlsReport(const TControlsReport &) = delete;
    TControlsReport &operator=(const TControlsReport &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (!F_Write.isActive())
                F_Write.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Write();

    TLumetraWindows &F_Windows;
    QString F_File;
    QString F_Last;
    QTimer F_Write;
};

void TControlsReport::Write()
{
    TLumetraWindows &windows = F_Windows;
    QString text;
    const auto place = [&text](const char *kind, const QString &name, const QWidget *w, QRect area = {}) {
        if (!w || !w->isVisible())
            return;
        if (area.isNull())
            area = w->rect();
        const QPoint at = w->mapToGlobal(area.topLeft());
        text += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                    .arg(QLatin1String(kind)).arg(at.x()).arg(at.y()).arg(area.width()).arg(area.height()).arg(name);
    };
    TForm_Graphics &main = windows.Graphics();
    if (main.DelayLoadPending())
        text += QStringLiteral("loading\n");
    const TqzvglViewVolume &view = main.VectorEngine().CurrentView();
    text += QStringLiteral("view %1 %2 %3 %4\n")
                .arg(QString::number(view.XCentre(), 'g', 17), QString::number(view.YCentre(), 'g', 17),
                     QString::number(view.XSize(), 'g', 17), QString::number(view.YSize(), 'g', 17));
    for (const auto &[name, edit] : {std::pair{QStringLiteral("Rotate"), main.edRotateInc},
                                     std::pair{QStringLiteral("Pan"), main.edPanDistance}}) {
        place("edit", name, edit);
        text += QStringLiteral("text %1 %2\n").arg(name, edit->text());
    }
    const QTabBar *tabs = main.PageControl->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        place("tab", QString::number(i), tabs, tabs->tabRect(i));
    place("button", QStringLiteral("Close"), main.btnClose);
    QStringList keys = {QStringLiteral("Accept"), QStringLiteral("Cancel"), QStringLiteral("Pad Accept"),
                        QStringLiteral("Pad Cancel"), QStringLiteral("Pad Calc"), QStringLiteral("Pad BK"),
                        QStringLiteral("Pad Clear"), QStringLiteral("Pad ."), QStringLiteral("Pad -")};
    QStringList calcKeys = {QStringLiteral("Accept"), QStringLiteral("Cancel"), QStringLiteral("."),
                            QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("/"),
                            QStringLiteral("=")};
    for (int digit = 0; digit <= 9; ++digit) {
        keys << QStringLiteral("Pad %1").arg(digit);
        calcKeys << QString::number(digit);
    }
    for (const QString &key : keys)
        place("key", key, windows.Keyboard().Key(key));
    for (const QString &key : calcKeys)
        place("calc", key, windows.Calc().Key(key));
    place("question", QStringLiteral("OK"), windows.Question().Button_Close());
    place("question", QStringLiteral("Cancel"), windows.Question().Button_Cancel());
    for (const auto &[name, window] :
         {std::pair<QString, QWidget *>{QStringLiteral("Graphics"), &main},
          std::pair<QString, QWidget *>{QStringLiteral("Keyboard"), &windows.Keyboard()},
          std::pair<QString, QWidget *>{QStringLiteral("Calc"), &windows.Calc()},
          std::pair<QString, QWidget *>{QStringLiteral("Question"), &windows.Question()}}) {
        if (!window->isVisible())
            continue;
        place("window", name, window);
        text += QStringLiteral("xid %1 %2\n").arg(name).arg(window->winId());
        if (QApplication::activeWindow() == window)
            text += QStringLiteral("active %1\n").arg(name);
    }
    if (windows.Keyboard().isVisible())
        text += QStringLiteral("text Keyboard %1\n").arg(windows.Keyboard().EditText());
    if (text == F_Last)
        return;
    if (WriteReport(F_File, text))
        F_Last = text;
    else
        F_Write.start(); // tried again
}

} // namespace

std::unique_ptr<TLumetraWindows> StartLumetra(TGraphicsSetup setup)
{
    auto windows = std::make_unique<TLumetraWindows>(std::move(setup));
    TForm_Graphics &main = windows->Graphics();
    // The program ends when the main window closes, and only then. Qt's own rule (quit when the
    // last visible window closes) does not count the main window, a tool window, so it would end
    // the program whenever a dialog closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The carets do not blink. A blinking caret repaints its window twice a second, and the main
    // window, which holds the OpenGL canvas, is then composed anew through OpenGL: with the focus
    // in an edit (after the keyboard closed, or given to the bend spin at the start) an idle viewer
    // never rested, and on a busy machine each of those wakes cost it more.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    QObject::connect(&main, &TForm_Graphics::Closed, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    main.show();
    main.raise();
    main.activateWindow();
    if (const QString report = qEnvironmentVariable("LUMETRA_DRAWN_REPORT"); !report.isEmpty())
        ReportDrawnTube(main, report);
    if (const QString report = qEnvironmentVariable("LUMETRA_CONTROLS_REPORT"); !report.isEmpty())
        new TControlsReport(*windows, report);
    return windows;
}

} // namespace lumetra
