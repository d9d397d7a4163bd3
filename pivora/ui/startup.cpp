#include "pivora/ui/startup.h"

#include "pivora/formats/pivorafolders.h"
#include "pivora/part/parteditor.h"
#include "pivora/ui/dialogplaces.h"
#include "pivora/ui/dialogsontop.h"
#include "pivora/ui/focusreturn.h"
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/messagebox.h"
#include "pivora/ui/reportwindow.h"

#include <QCoreApplication>

namespace pivora {

TPivoraProgram::TPivoraProgram(const QStringList &arguments, const TStartupSeams &seams)
{
    // The application title. It is the application name, not a display name, which Qt would add
    // to the title the window system shows of every window.
    QCoreApplication::setApplicationName(QStringLiteral("Pivora"));
    CopyDefaultFiles();
    // Before the first window: the splash shows while the main window is made.
    F_DialogsOnTop = std::make_unique<TDialogsOnTop>();
    F_FocusReturn = std::make_unique<TFocusReturn>();
    F_DialogPlaces = std::make_unique<TDialogPlaces>();

    platform::IMessageService *messages = seams.Messages;
    if (!messages) {
        F_OwnMessages = std::make_unique<TMessageBoxService>();
        messages = F_OwnMessages.get();
    }
    IFileDialogs *dialogs = seams.FileDialogs;
    if (!dialogs) {
        F_OwnDialogs = std::make_unique<TQtFileDialogs>();
        dialogs = F_OwnDialogs.get();
    }

    // The main window creates the data store, the clipboard list, the distance converter, the
    // bend-count dialog and the calculation notification with itself; the report (which holds the
    // print status window) follows it.
    F_Main = std::make_unique<TForm_Main>(messages, seams.ShowSplash);
    if (F_OwnMessages)
        F_OwnMessages->SetParent(F_Main.get());
    if (F_OwnDialogs)
        F_OwnDialogs->SetParent(F_Main.get());
    if (seams.Starter)
        F_Main->SetProgramStarter(seams.Starter);
    F_Report = std::make_unique<TForm_Report>(*messages, F_Main.get());
    F_Report->SetSnapshotSource([this] { return PartReportSnapshot(F_Main->Part()); });

    F_FileCommands = std::make_unique<TFileCommands>(F_Main->Part(), *messages, *dialogs);
    InstallFileCommands(*F_Main, *F_FileCommands);
    F_Main->Hooks().ShowReport = [this] { ShowReport(); };
    if (arguments.size() > 1)
        F_Main->SetCommandLineFile(arguments.at(1));
}

TPivoraProgram::~TPivoraProgram() = default;

void TPivoraProgram::ShowReport()
{
    F_Report->show();
    F_Report->raise();
    F_Report->activateWindow();
}

std::unique_ptr<TPivoraProgram> StartPivora(const QStringList &arguments, const TStartupSeams &seams)
{
    auto program = std::make_unique<TPivoraProgram>(arguments, seams);
    program->Main().show();
    return program;
}

void InstallFileCommands(TForm_Main &window, TFileCommands &files)
{
    TMainWindowHooks &hooks = window.Hooks();
    hooks.NewFile = [&files] { files.NewFile(); };
    hooks.OpenFile = [&files] { files.OpenFile(); };
    hooks.SaveFile = [&files] { files.SaveDataFile(); };
    hooks.SaveFileAs = [&files] { files.SaveFileAs(); };
    hooks.OpenDataFile = [&files](const QString &name) { files.OpenDataFile(name); };
    hooks.DropDataFile = [&files](const QString &name) { files.DropFile(name); };
    hooks.CanClose = [&files] { return files.CanClose(); };
    hooks.SettingsLoaded = [&files](const TSettingsState &state) { files.SetOpenDialogFileName(state.CurrentName); };
}

TReportSnapshot PartReportSnapshot(const TPartEditor &part)
{
    TReportSnapshot s;
    const TDataFileFields fields = part.DataFileFields();
    s.Millimeter = fields.Millimeters;
    s.PartName = fields.PartName;
    s.OD = fields.MaterialOD;
    s.CutLength = fields.CutLength;
    s.CustomerName = fields.CustomerName;
    s.RevisionDate = fields.RevisionDate;
    s.RevisionNote = fields.RevisionNote;
    s.BenderType = fields.BenderType;
    s.OtherNotes = fields.Notes;
    s.CalcSetupCaption = part.CalcSetupText();
    s.FileName = part.SaveFileName();
    s.Bends = part.LRAdata().Bends();
    s.LRAGrid = TReportGrid::FromCellGrid(part.LRACells());
    s.XYZGrid = TReportGrid::FromCellGrid(part.XYZCells());
    return s;
}

} // namespace pivora
