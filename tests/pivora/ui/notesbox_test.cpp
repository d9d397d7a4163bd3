// The notes box shows every character of a very long note line, from a file or from the settings,
// in lines short enough to lay out at once: the work until the window has painted grows only with
// the line's length.
#include "pivora/part/filecommands.h"
#include "pivora/ui/notesbox.h"
#include "programenv.h"
#include "uitesthelpers.h"

#include "support/allocations.h"
#include "support/growth.h"
#include "support/longnote.h"

#include <QApplication>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>

using testsupport::TMainWindowFixture;

namespace {

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The growth of the work until the window has painted is measured from a note line of 62 500
// characters to one of 500 000, in the bytes it allocates: a step that copies what is left of the
// line for each piece it cuts off allocates 64 times as much at the larger size, and outweighs the
// rest there.
constexpr qsizetype kGrowthLength = 62500;

// The longest line of the window's notes box: the work of laying out the box grows with it.
qsizetype LongestLineShown(const pivora::TForm_Main &window)
{
    const QTextDocument &document = *testsupport::Control<pivora::TNotesBox>(window, "Memo_OtherNotes").document();
    qsizetype longest = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        longest = std::max<qsizetype>(longest, b.length() - 1);
    return longest;
}

using NotesBoxWindow = TMainWindowFixture;

// The work until the window has painted after opening the file grows with the note's length. A box
// that holds a line longer than the limit fails at once, without being painted (that could take
// minutes).
TEST_F(NotesBoxWindow, OpeningAFileWithAHugeNoteLineShowsWithLinearWork)
{
    testsupport::TScriptedFileDialogs dialogs;
    pivora::TFileCommands commands(Window->Part(), Messages, dialogs);
    const QString name = TempPath("long note.qvk");
    const auto open = [&](qsizetype length) {
        const QString note = testsupport::LongNote(length);
        WriteFile(name, testsupport::DataFileWithNote(note));
        qsizetype longest = 0;
        const double bytes = testsupport::BytesAllocatedBy([&] {
            EXPECT_TRUE(commands.OpenDataFile(name));
            longest = LongestLineShown(*Window);
            if (longest > pivora::kMaxNoteLineLength)
                return;
            QCoreApplication::sendPostedEvents();
            Window->grab();
        });
        EXPECT_LE(longest, pivora::kMaxNoteLineLength);
        if (longest > pivora::kMaxNoteLineLength)
            return std::numeric_limits<double>::infinity();
        const QStringList lines = Control<pivora::TNotesBox>("Memo_OtherNotes").NoteLines();
        EXPECT_EQ(lines.mid(0, lines.size() - 1).join(QString()), note);
        EXPECT_EQ(lines.value(lines.size() - 1), "last");
        return bytes;
    };
    EXPECT_TRUE(testsupport::CountGrowsLinearly(open, kGrowthLength));
}

// Started with the line in the settings, the window shows all of it in lines no longer than the
// limit, so laying them out is no more work than for a file (above).
TEST_F(NotesBoxWindow, StartingWithAHugeNoteLineInTheSettingsShowsItInShortLines)
{
    const QString note = testsupport::LongNote(kGrowthLength * testsupport::kGrowthFactor);
    WriteFile(SettingsFile(), testsupport::SettingsWithNote(note));
    pivora::TForm_Main again(&Messages, false);
    again.SetSettingsFileName(SettingsFile());
    again.show();
    EXPECT_LE(LongestLineShown(again), pivora::kMaxNoteLineLength);
    EXPECT_EQ(testsupport::Control<pivora::TNotesBox>(again, "Memo_OtherNotes").NoteLines().join(QString()), note);
}

} // namespace
