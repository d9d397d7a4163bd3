// Pivora's start-up: the application title, the first-run copy of the default files, the watchers
// of its dialogs (the stay-on-top layer, the focus returned from them, their places), the
// program-wide windows in their order of creation, the file commands wired into the main window,
// and the showing of the main window, whose first showing loads the settings and opens the file
// named on the command line. main() and the end-to-end tests run the same sequence.
#pragma once

#include "pivora/part/filecommands.h"
#include "pivora/ui/filedialogs.h"
#include "pivora/report/reportdata.h"
#include "platform/messages.h"
#include "platform/programstarter.h"

#include <QStringList>
#include <memory>

namespace pivora {

class TForm_Main;
class TForm_Report;
class TPartEditor;
class TMessageBoxService;
class TDialogsOnTop;
class TFocusReturn;
class TDialogPlaces;

// The outside world of the program; a null seam is the platform's own.
struct TStartupSeams {
    platform::IMessageService *Messages = nullptr;
    IFileDialogs *FileDialogs = nullptr;
    platform::IProgramStarter *Starter = nullptr;
    bool ShowSplash = true;
};

class TPivoraProgram {
public:
    // Arguments as QCoreApplication::arguments() gives them: the program first, then an optional
    // data file.
    TPivoraProgram(const QStringList &arguments, const TStartupSeams &seams = {});
    ~TPivoraProgram();
    TPivoraProgram(const TPivoraProgram &) = delete;
    TPivoraProgram &operator=(const TPivoraProgram &) = delete;

    TForm_Main &Main() const { return *F_Main; }
    TForm_Report &Report() const { return *F_Report; }
    TFileCommands &FileCommands() const { return *F_FileCommands; }

    // "Preview Report...": the report window shown, raised and activated (it builds on activation).
    void ShowReport();

private:
    std::unique_ptr<TDialogsOnTop> F_DialogsOnTop;
    std::unique_ptr<TFocusReturn> F_FocusReturn;
    std::unique_ptr<TDialogPlaces> F_DialogPlaces;
    std::unique_ptr<TMessageBoxService> F_OwnMessages;
    std::unique_ptr<TQtFileDialogs> F_OwnDialogs;
    std::unique_ptr<TForm_Main> F_Main;
    std::unique_ptr<TForm_Report> F_Report;
    std::unique_ptr<TFileCommands> F_FileCommands;
};

// Puts the file commands into the main window's hooks.
void InstallFileCommands(TForm_Main &window, TFileCommands &files);

// Runs the start-up and shows the main window.
std::unique_ptr<TPivoraProgram> StartPivora(const QStringList &arguments, const TStartupSeams &seams = {});

// The report's snapshot of the part as the main window shows it now (file name: the current one).
TReportSnapshot PartReportSnapshot(const TPartEditor &part);

} // namespace pivora
