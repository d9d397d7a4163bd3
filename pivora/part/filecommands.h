// The file commands of a part: New, Open, Save, Save As, the save prompt before closing, opening
// another file or clearing, and the open routine that dropped files and the command line use. The
// current file name is the part's save name; it picks the header of the text.
#pragma once

#include "pivora/part/filedialogs.h"
#include "platform/busy.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

namespace pivora {

class TPartEditor;

inline const QString kPivoraFilter = QStringLiteral("PIVORA files (*.QVK *.qvk)");
inline const QString kFenwrightFilter = QStringLiteral("Fenwright files (*.FWX *.fwx)");
inline const QString kOpenOnlyPivoraFilter = QStringLiteral("Pivora Files (*.qvk *.QVK)");

class TFileCommands {
public:
    TFileCommands(TPartEditor &part, platform::IMessageService &messages, IFileDialogs &dialogs);
    TFileCommands(const TFileCommands &) = delete;
    TFileCommands &operator=(const TFileCommands &) = delete;

    // Loads a data file; false (with the message) when Name is not a regular readable file.
    bool OpenDataFile(const QString &name);
    // Asks to save changed data before Words ("close", "opening another file"). True when the
    // pending action may go ahead: no change, "No", or "Yes" with a completed save.
    bool AskSaveChanges(const QString &words);
    // The commands; Save and Save As return true when the file was written.
    bool SaveDataFile();
    bool SaveFileAs();
    void OpenFile();
    void NewFile();
    void DropFile(const QString &name);
    bool CanClose();

    // The dialogs' state between uses. The open dialog's file name starts as the settings'
    // current name, so the first Open after a start offers the file last worked on.
    QString OpenDialogFileName() const { return F_OpenFileName; }
    void SetOpenDialogFileName(const QString &name) { F_OpenFileName = name; }
    QString SaveDefaultExt() const { return F_SaveDefaultExt; }
    QString InitialDir() const { return F_InitialDir; }

private:
    // Writes the data text under Name; on success Name becomes the current name and the text
    // counts as saved, on failure a message and nothing changes.
    bool WriteDataFile(const QString &name);
    void Inform(const QString &text);
    // Runs a dialog; its starting folder is made first when it is missing.
    std::optional<TFileDialogResult> RunDialog(const TFileDialogRequest &request);

    TPartEditor &F_Part;
    platform::IMessageService &F_Messages;
    IFileDialogs &F_Dialogs;
    platform::TWaitCursorIndicator F_Busy;
    QString F_InitialDir;
    QString F_SaveDefaultExt = QStringLiteral("QVK");
    QStringList F_OpenFilters;
    QString F_OpenFileName;
};

} // namespace pivora
