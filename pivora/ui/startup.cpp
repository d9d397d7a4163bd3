#include "pivora/ui/startup.h"

#include "pivora/formats/pivorafolders.h"
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/messagebox.h"
#include "pivora/ui/reportwindow.h"

#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>

namespace pivora {

TPivoraProgram::TPivoraProgram(const QStringList &arguments, const TStartupSeams &seams)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Pivora"));
    CopyDefaultFiles();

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
    F_Report->SetSnapshotSource([this] { return MainWindowReportSnapshot(*F_Main); });

    F_FileCommands = std::make_unique<TFileCommands>(*F_Main, *messages, *dialogs);
    F_FileCommands->Install();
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

TReportSnapshot MainWindowReportSnapshot(TForm_Main &window)
{
    TReportSnapshot s;
    s.Millimeter = window.RadioButton_Millimeter->isChecked();
    s.PartName = window.Edit_PartName->text();
    s.OD = window.RealEdit_OD->text();
    s.CutLength = window.RealEdit_CutLength->text();
    s.CustomerName = window.Edit_CustomerName->text();
    s.RevisionDate = window.Edit_RevisionDate->text();
    s.RevisionNote = window.Edit_RevisionNote->text();
    s.BenderType = window.Edit_BenderType->text();
    const QTextDocument *notes = window.Memo_OtherNotes->document();
    if (!notes->isEmpty())
        for (QTextBlock b = notes->begin(); b.isValid(); b = b.next())
            s.OtherNotes << b.text();
    s.CalcSetupCaption = window.Label_CalcSetup->text();
    s.FileName = window.SaveFileName();
    s.Bends = window.LRAdata().Bends();
    s.LRAGrid = TReportGrid::FromCellGrid(*window.AdvStringGrid_LRAdata);
    s.XYZGrid = TReportGrid::FromCellGrid(*window.AdvStringGrid_XYZdata);
    return s;
}

} // namespace pivora
