// The part's note lines: a very long line is kept in pieces that together are the line, as a file
// or the settings bring it and at once; and the lines are those a plain-text box shows.
#include "partfilehelpers.h"
#include "pivora/part/notelines.h"
#include "support/cputime.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

TEST(NoteLines, LongLinesBreakIntoPiecesThatMakeTheLine)
{
    const QString word = QStringLiteral("word ");
    const QString surrogate = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    const struct {
        const char *Name;
        QStringList Lines;
        QList<qsizetype> Sizes;
    } cases[] = {
        {"short lines stay", {"a", "", QString(10, u'b')}, {1, 0, 10}},
        {"no blank: at the limit", {QString(25, u'x')}, {10, 10, 5}},
        {"at the last blank of the second half", {word.repeated(5)}, {10, 10, 5}},
        {"a blank in the first half only is not used", {"ab cdefghijklmnop"}, {10, 7}},
        {"a character is never split", {QString(9, u'x') + surrogate + "yz"}, {9, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList pieces = pivora::BreakLongNoteLines(c.Lines, 10);
        QList<qsizetype> sizes;
        for (const QString &piece : pieces)
            sizes << piece.size();
        EXPECT_EQ(sizes, c.Sizes);
        if (c.Lines.size() == 1) {
            EXPECT_EQ(pieces.join(QString()), c.Lines[0]);
        }
    }
}

// The lines of a plain-text box given Lines: the long ones broken, then one line per block.
QStringList BoxLines(const QStringList &lines)
{
    QTextDocument document;
    document.setPlainText(pivora::BreakLongNoteLines(lines).join(u'\n'));
    QStringList shown;
    if (document.isEmpty())
        return shown;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        shown << b.text();
    return shown;
}

TEST(NoteLines, AsShownAreTheLinesOfAPlainTextBox)
{
    const QString paragraph(QChar::ParagraphSeparator);
    const QString lineBreak(QChar::LineSeparator);
    const struct {
        const char *Name;
        QStringList Lines;
    } cases[] = {
        {"none", {}},
        {"one empty line", {""}},
        {"two empty lines", {"", ""}},
        {"plain lines", {"first", "second"}},
        {"CR LF, CR and LF inside a line", {"a\r\nb\rc\nd", "e\r"}},
        {"paragraph and line separators", {"a" + paragraph + "b", "c" + lineBreak + "d"}},
        {"a long line", {QString(2500, u'x'), "last"}},
        {"frame marks", {"a" + QString(QChar(0xFDD0)) + "b" + QChar(0xFDD1) + "c"}},
        {"tab and NUL", {QStringLiteral("a\tb") + QChar(0) + "c"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(pivora::NoteLinesAsShown(c.Lines), BoxLines(c.Lines));
    }
}

// A note of one line of a million characters with hardly a place to wrap, as a file or the
// settings hold it.
QString LongNote()
{
    QString note;
    for (int i = 0; note.size() < 1000000; ++i)
        note += QString::number(i * 7919) + (i % 1000 == 999 ? QStringLiteral(" ") : QString());
    return note;
}

// The note lines hold the long line in pieces the notes box lays out quickly.
void ExpectPiecesOf(const QStringList &lines, const QString &note, qsizetype trailing)
{
    ASSERT_GE(lines.size(), 2 + trailing);
    EXPECT_EQ(lines.mid(0, lines.size() - trailing).join(QString()), note);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), pivora::kMaxNoteLineLength);
}

using HugeNote = testsupport::TPartFileFixture;

TEST_F(HugeNote, OpeningAFileKeepsTheLineInPiecesAtOnce)
{
    const QString note = LongNote();
    const QString name = testsupport::WriteBytes(
        TempPath("long note.qvk"),
        "[LRA]=2\r\n100,0,90,50\r\n100,0,0,0\r\n[Other Notes]=2\r\n" + note.toLatin1() + "\r\nlast\r\n");
    const double start = testsupport::ThreadCpuSeconds();
    EXPECT_TRUE(Commands.OpenDataFile(name));
    EXPECT_LT(testsupport::ThreadCpuSeconds() - start, 1.0);
    ExpectPiecesOf(Part.Notes(), note, 1);
    EXPECT_EQ(Part.Notes().back(), "last");
    EXPECT_FALSE(Part.DataChanged());
}

TEST_F(HugeNote, StartingWithItInTheSettingsKeepsTheLineInPiecesAtOnce)
{
    const QString note = LongNote();
    testsupport::WriteBytes(TempPath("Pivora.cfg"),
                            "[Setup Data]\r\nOther Notes Rows=1\r\nOther Notes 1=" + note.toLatin1() + "\r\n");
    pivora::TPartEditor again(Messages);
    const double start = testsupport::ThreadCpuSeconds();
    testsupport::StartPartFromSettings(again, TempPath("Pivora.cfg"));
    EXPECT_LT(testsupport::ThreadCpuSeconds() - start, 1.0);
    ExpectPiecesOf(again.Notes(), note, 0);
}

} // namespace
