// Shared pieces of the part's file tests: a folder of the test's own, the user's folders of a fresh
// account, file dialogs answered from a script, the file commands over the fixture's part, and a headless restart through the settings
// file (what the program does when it starts: defaults, the file's values, a full refresh).
#pragma once

#include "parttesthelpers.h"
#include "pivora/formats/settings.h"
#include "pivora/part/filecommands.h"
#include "support/programfolders.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QString WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// The part's share of the settings written to FileName.
inline bool SavePartSettings(const pivora::TPartEditor &part, const QString &fileName)
{
    pivora::TSettingsState state;
    part.FillSettingsState(state);
    return pivora::SaveSettingsFile(fileName, state);
}

// A part starting from FileName as the program starts: its defaults, the file's values, a refresh.
inline void StartPartFromSettings(pivora::TPartEditor &part, const QString &fileName)
{
    pivora::TSettingsState state;
    part.FillSettingsState(state);
    pivora::LoadSettingsFile(fileName, state, pivora::TScreenSize{1600, 1200, 1600, 1150});
    part.ApplySettingsState(state);
    part.Refresh();
    part.RememberSavedData();
}

class TPartFileFixture : public TPartFixture {
protected:
    void SetUp() override { ASSERT_TRUE(F_Dir.isValid()); }

    QString TempPath(const QString &name) const { return F_Dir.filePath(name); }

    // A saved part of one bend with the given first length.
    QString SavedPart(const QString &name, const QString &length)
    {
        Type(1, 1, length);
        Dialogs.Choose(TempPath(name), 1);
        EXPECT_TRUE(Commands.SaveDataFile());
        return TempPath(name);
    }

    // The user's folders of a fresh account, set before the commands ask for the documents folder.
    TScopedProgramFolders Folders;
    TScriptedFileDialogs Dialogs;
    pivora::TFileCommands Commands{Part, Messages, Dialogs};

private:
    QTemporaryDir F_Dir;
};

} // namespace testsupport
