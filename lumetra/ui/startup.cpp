#include "lumetra/ui/startup.h"

#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/formcalc.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/formquestion.h"
#include "platform/programstarter.h"

#include <QCoreApplication>
#include <QImage>
#include <QSaveFile>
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

TLumetraWindows::TLumetraWindows(TGraphicsSetup setup)
    : F_Starter(std::make_unique<platform::TDetachedProgramStarter>()),
      F_Graphics(std::make_unique<TForm_Graphics>(std::move(setup))),
      F_Question(std::make_unique<TForm_Question>()),
      F_Keyboard(std::make_unique<TForm_Keyboard>(F_Question.get())),
      F_Calc(std::make_unique<TForm_Calc>(F_Keyboard.get(), F_Question.get(), F_Starter.get()))
{
    F_Keyboard->SetCalculator(F_Calc.get());
    F_Graphics->SetKeyboard(F_Keyboard.get());
}

TLumetraWindows::~TLumetraWindows()
{
    // The main window uses the dialogs: it goes first.
    F_Graphics.reset();
    F_Calc.reset();
    F_Keyboard.reset();
    F_Question.reset();
}

namespace {

// For tests of the whole program from outside: once the hand-over tube is loaded and drawn, the
// window writes its frame to File.png and, to File, its geometry on the screen, the tube's first
// and last straights and FRB rows, and where the middles of its straights fall on the canvas. Only when the variable
// LUMETRA_DRAWN_REPORT names the file.
void ReportDrawnTube(TForm_Graphics &form, const QString &file)
{
    auto *poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, file, poll] {
        auto *viewer = qobject_cast<TqzvglViewer *>(form.Viewer());
        const TqzvglTubeShapeData &shape = form.Tube().ShapeData();
        if (!viewer || form.DelayLoadPending() || shape.XYZRows().ObjectCount() < 2 || viewer->FramesDrawn() == 0)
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
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(text.toUtf8());
            out.commit();
        }
    });
    poll->start(100);
}

} // namespace

std::unique_ptr<TLumetraWindows> StartLumetra(TGraphicsSetup setup)
{
    auto windows = std::make_unique<TLumetraWindows>(std::move(setup));
    TForm_Graphics &main = windows->Graphics();
    // A tool window does not count for quitting on the last window closed.
    QObject::connect(&main, &TForm_Graphics::Closed, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    main.show();
    main.raise();
    main.activateWindow();
    if (const QString report = qEnvironmentVariable("LUMETRA_DRAWN_REPORT"); !report.isEmpty())
        ReportDrawnTube(main, report);
    return windows;
}

} // namespace lumetra
