// The file commands on a part: the save prompt before open, drop, New and close, what the dialogs
// are asked, and an open that refuses anything but a regular readable data file.
#include "partfilehelpers.h"
#include "pivora/formats/datafile.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

using FileCommands = testsupport::TPartFileFixture;

TEST_F(FileCommands, OpenAsksToSaveChangesFirst)
{
    const QString part = SavedPart("a.qvk", "120");
    EXPECT_FALSE(Part.DataChanged());
    Type(1, 1, "130");
    ASSERT_TRUE(Part.DataChanged());

    // Cancel: no open dialog, the data stays.
    Messages.Answer = platform::TAnswer::Cancel;
    Commands.OpenFile();
    ASSERT_EQ(Messages.Questions.size(), 1);
    EXPECT_EQ(Messages.Questions[0], "The tube data has changed.\n\nDo you want to save it before opening another file?");
    EXPECT_EQ(Dialogs.Requests.size(), 1u); // the save above

    // No: the open dialog, first with the Pivora filter alone; Cancel there keeps the data.
    Messages.Answer = platform::TAnswer::No;
    Commands.OpenFile();
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    EXPECT_EQ(Dialogs.Requests[1].Kind, pivora::TFileDialogKind::Open);
    EXPECT_EQ(Dialogs.Requests[1].Filters, QStringList{"Pivora Files (*.qvk *.QVK)"});
    EXPECT_EQ(Dialogs.Requests[1].FileName, "*.QVK");
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 130);

    // Choosing the saved file loads it; it counts as saved and the undo stack starts afresh.
    Dialogs.Choose(part, 1);
    Commands.OpenFile();
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 120);
    EXPECT_EQ(Part.CaptionName(), part);
    EXPECT_FALSE(Part.DataChanged());
    EXPECT_EQ(Part.UndoHistory().Depth(), 0);
}

TEST_F(FileCommands, TheDialogsStartInTheDocumentsFolderMadeWhenMissing)
{
    const QString documents = Folders.Documents();
    ASSERT_FALSE(QFileInfo::exists(documents));
    EXPECT_FALSE(Commands.SaveFileAs());
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].InitialDir, documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());

    // Removed while the program runs: the next dialog makes it again.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    Commands.OpenFile();
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    EXPECT_EQ(Dialogs.Requests[1].InitialDir, documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
}

TEST_F(FileCommands, WhatTheSaveDialogIsAsked)
{
    Part.SetGeneralText(pivora::TGeneralText::PartName, "Bracket");
    // Untitled: Save proposes nothing with the first filter; Save As the part name.
    EXPECT_FALSE(Commands.SaveDataFile());
    EXPECT_FALSE(Commands.SaveFileAs());
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    EXPECT_EQ(Dialogs.Requests[0].FileName, "");
    EXPECT_EQ(Dialogs.Requests[0].FilterIndex, 1);
    EXPECT_EQ(Dialogs.Requests[1].FileName, "Bracket.qvk");
    EXPECT_EQ(Dialogs.Requests[1].FilterIndex, 1);
    EXPECT_TRUE(Dialogs.Requests[1].InitialDir.endsWith("/Pivora/"));
    // Without a part name Save As proposes no name (".qvk" alone would be a hidden file).
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        Part.SetGeneralText(pivora::TGeneralText::PartName, blank);
        EXPECT_FALSE(Commands.SaveFileAs());
        EXPECT_EQ(Dialogs.Requests.back().FileName, "");
        EXPECT_EQ(Dialogs.Requests.back().FilterIndex, 1);
    }
    Dialogs.Requests.resize(2);

    // An external-layout file: its folder and name without extension, the second filter.
    Dialogs.Choose(TempPath("a.FWX"), 2);
    EXPECT_TRUE(Commands.SaveFileAs());
    EXPECT_TRUE(testsupport::ReadBytes(TempPath("a.FWX")).startsWith("[Veltrane File Type]=Fenwright Data File v.2\r\n"));
    Commands.SaveFileAs();
    Commands.SaveDataFile();
    ASSERT_EQ(Dialogs.Requests.size(), 5u);
    EXPECT_EQ(Dialogs.Requests[3].FileName, TempPath("a"));
    EXPECT_EQ(Dialogs.Requests[3].FilterIndex, 2);
    EXPECT_EQ(Dialogs.Requests[3].DefaultExt, "fwx");
    EXPECT_EQ(Dialogs.Requests[4].FileName, TempPath("a.FWX"));
    EXPECT_EQ(Dialogs.Requests[4].FilterIndex, 2);
    EXPECT_EQ(Dialogs.Requests[4].DefaultExt, "fwx");

    // Save keeps the undo stack, Save As clears it; both make the data count as saved.
    Tick();
    Type(1, 1, "80");
    Tick();
    Dialogs.Choose(TempPath("b.qvk"), 1);
    EXPECT_TRUE(Commands.SaveDataFile());
    EXPECT_EQ(Part.UndoHistory().Depth(), 2);
    EXPECT_FALSE(Part.DataChanged());
    Dialogs.Choose(TempPath("c"), 1);
    EXPECT_TRUE(Commands.SaveFileAs());
    EXPECT_TRUE(QFileInfo::exists(TempPath("c.qvk")));
    EXPECT_EQ(Part.UndoHistory().Depth(), 0);
    EXPECT_EQ(Commands.OpenDialogFileName(), TempPath("c.qvk"));
}

TEST_F(FileCommands, OpenRefusesAnythingButARegularReadableFile)
{
    const QString part = SavedPart("a.qvk", "120");
    QDir().mkpath(TempPath("folder.qvk"));
    ASSERT_EQ(::mkfifo(TempPath("pipe.qvk").toLocal8Bit().constData(), 0600), 0);
    for (const QString &name : {TempPath("missing.qvk"), TempPath("folder.qvk"), TempPath("pipe.qvk")}) {
        Messages.Informs.clear();
        EXPECT_FALSE(Commands.OpenDataFile(name)) << name.toStdString();
        EXPECT_EQ(Messages.Informs, QStringList{"Pivora Calculator cannot find file " + name + " for loading."});
        EXPECT_EQ(Part.SaveFileName(), part);
        EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 120);
    }
}

// A file that is not a data file, or far too large for one, is refused with a message before
// anything changes: the data, the file name, the caption, the undo stack.
TEST_F(FileCommands, OpenRefusesFilesThatAreNoDataFile)
{
    const QString part = SavedPart("a.qvk", "120");
    Tick();
    Type(1, 1, "130");
    Tick();
    const int undoDepth = Part.UndoHistory().Depth();
    const QString caption = Part.CaptionName();
    const QString junk = testsupport::WriteBytes(
        TempPath("junk.qvk"), QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\xFF\xFE\r\n\x01", 15).repeated(200));
    const QString text = testsupport::WriteBytes(TempPath("notes.txt"), "Shopping list\r\n[Unit]=Millimeter\r\nmilk\r\n");
    const QString large = testsupport::WriteBytes(TempPath("large.qvk"), "[LRA]=1\r\n0,0,0,0\r\n");
    ASSERT_TRUE(QFile::resize(large, pivora::kMaxDataFileSize + 1));
    const std::pair<QString, QString> cases[] = {
        {junk, "Pivora Calculator cannot open file " + junk + ".  It is not a Pivora data file."},
        {text, "Pivora Calculator cannot open file " + text + ".  It is not a Pivora data file."},
        {large, "Pivora Calculator cannot open file " + large + ".  It is larger than 16 MB, too large for a Pivora data file."},
    };
    for (const auto &[name, message] : cases) {
        Messages.Informs.clear();
        EXPECT_FALSE(Commands.OpenDataFile(name)) << name.toStdString();
        EXPECT_EQ(Messages.Informs, QStringList{message});
        EXPECT_EQ(Part.SaveFileName(), part);
        EXPECT_EQ(Part.CaptionName(), caption);
        EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 130);
        EXPECT_TRUE(Part.DataChanged());
        EXPECT_EQ(Part.UndoHistory().Depth(), undoDepth);
    }
    // Dropped, it is refused the same way.
    Messages.Answer = platform::TAnswer::No;
    Messages.Informs.clear();
    Commands.DropFile(junk);
    EXPECT_EQ(Messages.Informs, QStringList{cases[0].second});
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 130);
}

TEST_F(FileCommands, YesGoesOnOnlyWhenTheSaveCompleted)
{
    const QString other = SavedPart("other.qvk", "90");
    Type(1, 1, "140");
    Messages.Answer = platform::TAnswer::Yes; // also the OK of New's confirmation

    // The save dialog is cancelled: closing, dropping and New all stop.
    EXPECT_FALSE(Commands.CanClose());
    Commands.DropFile(other);
    Commands.NewFile();
    EXPECT_EQ(Messages.Questions.size(), 4); // three prompts and New's confirmation
    EXPECT_EQ(Messages.Questions[0], "The tube data has changed.\n\nDo you want to save it before close?");
    EXPECT_EQ(Messages.Questions[1], "The tube data has changed.\n\nDo you want to save it before opening another file?");
    EXPECT_EQ(Messages.Questions[3], "The tube data has changed.\n\nDo you want to save it before clearing the data?");
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 140);

    // With the save done, the dropped file opens.
    Dialogs.Choose(TempPath("saved.qvk"), 1);
    Commands.DropFile(other);
    EXPECT_TRUE(QFileInfo::exists(TempPath("saved.qvk")));
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 90);
    EXPECT_EQ(Part.SaveFileName(), other);

    // No change: New asks only its confirmation, clears and leaves the part untitled.
    Messages.Questions.clear();
    Commands.NewFile();
    EXPECT_EQ(Messages.Questions, QStringList{"This will clear and initialize the all the data.  Are you sure this is OK?"});
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 2);
    EXPECT_EQ(Part.LRAdata().Objects(0)->L(), 0);
    EXPECT_EQ(Part.SaveFileName(), "");
    EXPECT_EQ(Part.CaptionName(), "");
}

} // namespace
