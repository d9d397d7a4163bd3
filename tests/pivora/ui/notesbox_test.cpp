// The notes box shows every character of a very long note line, yet the window paints at once,
// whether the line comes from a file or from the settings.
#include "pivora/part/filecommands.h"
#include "pivora/ui/notesbox.h"
#include "programenv.h"
#include "uitesthelpers.h"

#include <QApplication>
#include <QFile>
#include <ctime>

using testsupport::TMainWindowFixture;

namespace {

// A note of one line of a million characters with hardly a place to wrap (the costliest case
// for the layout), as a file or the settings hold it.
QString LongNote()
{
    QString note;
    for (int i = 0; note.size() < 1000000; ++i)
        note += QString::number(i * 7919) + (i % 1000 == 999 ? QStringLiteral(" ") : QString());
    return note;
}

class NotesBoxWindow : public TMainWindowFixture {
protected:
    // Milliseconds of processor time until the window has painted itself after Action: the work
    // the user waits for, without the time other programs on a busy machine take.
    template <typename TAction>
    static double TimeUntilPainted(pivora::TForm_Main &window, TAction action)
    {
        const double start = ProcessorMilliseconds();
        action();
        QApplication::processEvents();
        window.grab();
        return ProcessorMilliseconds() - start;
    }
    static double ProcessorMilliseconds()
    {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};

TEST_F(NotesBoxWindow, OpeningAFileWithAHugeNoteLineShowsAtOnce)
{
    const QString note = LongNote();
    const QString name = TempPath("long note.qvk");
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[LRA]=2\r\n100,0,90,50\r\n100,0,0,0\r\n[Other Notes]=2\r\n" + note.toLatin1() + "\r\nlast\r\n");
    }
    testsupport::TScriptedFileDialogs dialogs;
    pivora::TFileCommands commands(Window->Part(), Messages, dialogs);
    const double ms = TimeUntilPainted(*Window, [&] { EXPECT_TRUE(commands.OpenDataFile(name)); });
    EXPECT_LT(ms, 1000);
    const QStringList lines = Control<pivora::TNotesBox>("Memo_OtherNotes").NoteLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(QString()), note);
    EXPECT_EQ(lines.back(), "last");
}

TEST_F(NotesBoxWindow, StartingWithAHugeNoteLineInTheSettingsShowsAtOnce)
{
    const QString note = LongNote();
    {
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Setup Data]\r\nOther Notes Rows=1\r\nOther Notes 1=" + note.toLatin1() + "\r\n");
    }
    pivora::TForm_Main again(&Messages, false);
    again.SetSettingsFileName(SettingsFile());
    const double ms = TimeUntilPainted(again, [&] { again.show(); });
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(testsupport::Control<pivora::TNotesBox>(again, "Memo_OtherNotes").NoteLines().join(QString()), note);
}

} // namespace
