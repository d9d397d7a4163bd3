/*
 * Opening runs AskSaveChanges and then OpenDataFile, which loads the text, clears undo, sets the
 * names and records the comparison copy. Saving runs a dialog through RunDialog and then
 * WriteDataFile, which sets the save name before the text is built, so the header follows the
 * chosen name, and puts the old name back when the write fails. The open dialog's name and filters
 * and the save default extension are kept between commands and shape the next dialog.
 */
#include "pivora/part/filecommands.h"

#include "pivora/formats/datafile.h"
#include "pivora/formats/pivorafolders.h"
#include "pivora/part/parteditor.h"
#include "platform/busy.h"
#include "platform/folders.h"

#include <QFileInfo>

namespace pivora {

namespace {

const QString kTitle = QStringLiteral("Pivora");

// The name without its extension (the folder stays).
QString WithoutExtension(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix();
    // "C:/a/part.qvk" gives "C:/a/part"; a name whose file part has no dot comes back unchanged.
    return suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
}

} // namespace

TFileCommands::TFileCommands(TPartEditor &part, platform::IMessageService &messages, IFileDialogs &dialogs)
    : F_Part(part), F_Messages(messages), F_Dialogs(dialogs),
      F_InitialDir(platform::UserDocumentsFolder(kProgramFolderName)),
      F_OpenFilters{kPivoraFilter, kFenwrightFilter}
{
}

void TFileCommands::Inform(const QString &text) { F_Messages.Inform(kTitle, text); }

std::optional<TFileDialogResult> TFileCommands::RunDialog(const TFileDialogRequest &request)
{
    // On a fresh account the documents folder does not exist yet; a folder that cannot be made
    // is left to the dialog, which then starts elsewhere.
    if (!request.InitialDir.isEmpty())
        platform::CreateFolderPath(request.InitialDir);
    return F_Dialogs.Execute(request);
}

bool TFileCommands::OpenDataFile(const QString &name)
{
    // Only a regular file is read: a folder, a device or a pipe could block or never end.
    const QFileInfo info(name);
    TDataText text;
    // A name that is not a regular readable file never reaches LoadFromFile and gets the "cannot
    // find" message.
    const TDataFileLoadResult loaded =
        info.isFile() && info.isReadable() ? text.LoadFromFile(name) : TDataFileLoadResult::Unreadable;
    switch (loaded) {
    case TDataFileLoadResult::Loaded:
        break;
    case TDataFileLoadResult::Unreadable:
        Inform(QStringLiteral("Pivora Calculator cannot find file ") + name + QStringLiteral(" for loading."));
        return false;
    case TDataFileLoadResult::TooLarge:
        Inform(QStringLiteral("Pivora Calculator cannot open file ") + name +
               QStringLiteral(".  It is larger than 16 MB, too large for a Pivora data file."));
        return false;
    case TDataFileLoadResult::NotDataFile:
        Inform(QStringLiteral("Pivora Calculator cannot open file ") + name +
               QStringLiteral(".  It is not a Pivora data file."));
        return false;
    }
    // The old file's history goes before the new text loads, so no undo can bring back another
    // file's data.
    F_Part.UndoHistory().ClearUndo();
    F_Part.SetCaptionName(name);
    F_Part.SetSaveFileName(name);
    F_Part.LoadDataText(text.Lines());
    // What counts as saved is the data as it now stands, so a file written with other decimals
    // does not count as changed at once.
    F_Part.RememberSavedData();
    return true;
}

bool TFileCommands::AskSaveChanges(const QString &words)
{
    // Unchanged data gives no prompt and lets the action go ahead.
    if (!F_Part.DataChanged())
        return true;
    const platform::TAnswer answer =
        F_Messages.Ask(kTitle,
                       QStringLiteral("The tube data has changed.\n\nDo you want to save it before ") + words +
                           QStringLiteral("?"),
                       platform::TButtons::YesNoCancel);
    switch (answer) {
    case platform::TAnswer::Cancel:
        return false;
    case platform::TAnswer::Yes:
        // "Yes" always shows the save dialog, even when a name is known; a cancelled dialog or a
        // failed write returns false, which stops the pending action.
        return SaveDataFile();
    case platform::TAnswer::No:
    case platform::TAnswer::Ok: // not offered
        break;
    }
    return true;
}

bool TFileCommands::WriteDataFile(const QString &name)
{
    const QString previous = F_Part.SaveFileName();
    bool written = false;
    {
        // The guard lives only in this block, so the wait cursor is gone before any warning shows.
        const platform::TBusyGuard busy(&F_Busy);
        F_Part.SetSaveFileName(name); // the header follows the chosen name
        TDataText text;
        text.SetLines(F_Part.BuildSaveData());
        written = text.SaveToFile(name);
    }
    if (!written) {
        // BuildSaveData runs again with the old name for what it leaves in the part; its text is
        // not used.
        F_Part.SetSaveFileName(previous);
        F_Part.BuildSaveData();
        F_Messages.Warn(kTitle, QStringLiteral("Pivora Calculator cannot write file ") + name +
                                    QStringLiteral(".  The data has not been saved."));
        return false;
    }
    F_Part.SetCaptionName(name);
    F_Part.RememberSavedData();
    return true;
}

bool TFileCommands::SaveDataFile()
{
    const QString current = F_Part.SaveFileName();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Filters = {kPivoraFilter, kFenwrightFilter};
    // The filter follows the current name: 2 for a Fenwright name, otherwise 1.
    request.FilterIndex = IsFenwrightFileName(current) ? 2 : 1;
    // "QVK" until SaveFileAs has seen a current name.
    request.DefaultExt = F_SaveDefaultExt;
    request.FileName = current;
    request.InitialDir = F_InitialDir;
    const std::optional<TFileDialogResult> chosen = RunDialog(request);
    if (!chosen || chosen->FileName.isEmpty())
        return false;
    return WriteDataFile(chosen->FileName);
}

bool TFileCommands::SaveFileAs()
{
    const QString current = F_Part.SaveFileName();
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.InitialDir = F_InitialDir;
    if (current.trimmed().isEmpty()) {
        // Without a part name there is nothing to propose: ".qvk" alone would be saved as a
        // hidden file that no open dialog lists.
        const QString partName = F_Part.GeneralText(TGeneralText::PartName);
        if (!partName.trimmed().isEmpty())
            request.FileName = partName + QStringLiteral(".qvk");
        request.FilterIndex = 1;
    } else {
        const QString ext = QFileInfo(current).suffix().toLower();
        // The lowercased extension becomes the default for this and later save dialogs:
        // "C:/p/tube.FWX" gives "fwx", the proposed name "C:/p/tube" and filter 2.
        F_SaveDefaultExt = ext;
        request.FileName = WithoutExtension(current);
        request.FilterIndex = ext == u"fwx" ? 2 : 1;
    }
    request.DefaultExt = F_SaveDefaultExt;
    request.Filters = {kPivoraFilter, kFenwrightFilter};
    const std::optional<TFileDialogResult> chosen = RunDialog(request);
    if (!chosen || chosen->FileName.isEmpty())
        return false;
    QString name = chosen->FileName;
    // A name typed without extension takes it from the filter left selected: 2 gives ".fwx", any
    // other ".qvk".
    if (QFileInfo(name).suffix().isEmpty())
        name += chosen->FilterIndex == 2 ? QStringLiteral(".fwx") : QStringLiteral(".qvk");
    if (!WriteDataFile(name))
        return false;
    // Undo is cleared only after a write succeeds; the next Open offers the file just saved.
    F_Part.UndoHistory().ClearUndo();
    F_OpenFileName = name;
    return true;
}

void TFileCommands::OpenFile()
{
    if (!AskSaveChanges(QStringLiteral("opening another file")))
        return;
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Open;
    request.InitialDir = F_InitialDir;
    // With no remembered name, the filters narrow to Pivora files only and stay so for later
    // opens, and "*.QVK" is proposed.
    if (F_OpenFileName.isEmpty()) {
        F_OpenFilters = {kOpenOnlyPivoraFilter};
        F_OpenFileName = QStringLiteral("*.QVK");
    }
    request.Filters = F_OpenFilters;
    request.FileName = F_OpenFileName;
    const std::optional<TFileDialogResult> chosen = RunDialog(request);
    if (!chosen || chosen->FileName.isEmpty())
        return;
    // The name is kept even when loading then fails.
    F_OpenFileName = chosen->FileName;
    OpenDataFile(chosen->FileName);
}

void TFileCommands::NewFile()
{
    // The clear is confirmed first, then the save prompt; a cancel at either leaves everything as
    // it was.
    if (F_Messages.Ask(kTitle, QStringLiteral("This will clear and initialize the all the data.  Are you sure this is OK?"),
                       platform::TButtons::OkCancel) != platform::TAnswer::Ok)
        return;
    if (!AskSaveChanges(QStringLiteral("clearing the data")))
        return;
    F_Part.ClearAllData();
    // With the names empty, the next Save As proposes a name from the part name.
    F_Part.SetSaveFileName(QString());
    F_OpenFileName.clear();
    F_Part.SetCaptionName(QString());
}

void TFileCommands::DropFile(const QString &name)
{
    // A dropped file skips the dialog and leaves the open dialog's remembered name as it is.
    if (AskSaveChanges(QStringLiteral("opening another file")))
        OpenDataFile(name);
}

bool TFileCommands::CanClose() { return AskSaveChanges(QStringLiteral("close")); }

} // namespace pivora
