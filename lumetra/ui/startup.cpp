#include "lumetra/ui/startup.h"

#include "lumetra/engine/gl/viewer.h"
#include "lumetra/ui/formcalc.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/formquestion.h"
#include "platform/programstarter.h"

#include <QCoreApplication>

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
    return windows;
}

} // namespace lumetra
