// The viewer's start-up: the program-wide windows in their order (main window, message dialog,
// on-screen keyboard, calculator), wired to one another, with the main window shown.
#pragma once

#include "lumetra/ui/formgraphics.h"

#include <QStringList>

#include <memory>

namespace platform {
class IProgramStarter;
}

namespace lumetra {

class TForm_Calc;
class TForm_Keyboard;
class TForm_Question;

// The OpenGL canvas and the tube geometry handler the program draws with.
TGraphicsSetup DefaultGraphicsSetup(const QStringList &arguments, const QString &programFolder);

class TLumetraWindows {
public:
    explicit TLumetraWindows(TGraphicsSetup setup);
    ~TLumetraWindows();
    TLumetraWindows(const TLumetraWindows &) = delete;
    TLumetraWindows &operator=(const TLumetraWindows &) = delete;

    TForm_Graphics &Graphics() { return *F_Graphics; }
    TForm_Question &Question() { return *F_Question; }
    TForm_Keyboard &Keyboard() { return *F_Keyboard; }
    TForm_Calc &Calc() { return *F_Calc; }

private:
    std::unique_ptr<platform::IProgramStarter> F_Starter;
    std::unique_ptr<TForm_Graphics> F_Graphics;
    std::unique_ptr<TForm_Question> F_Question;
    std::unique_ptr<TForm_Keyboard> F_Keyboard;
    std::unique_ptr<TForm_Calc> F_Calc;
};

// Creates the windows, shows the main window and makes it the active one (which starts its
// delayed load); closing it quits the application.
std::unique_ptr<TLumetraWindows> StartLumetra(TGraphicsSetup setup);

} // namespace lumetra
