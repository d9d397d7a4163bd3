// The part's note lines: a very long line is kept in pieces that together are the line, as a file
// or the settings bring it and with work that grows with its length; and the lines are those a
// plain-text box shows.
#include "partfilehelpers.h"
#include "pivora/part/notelines.h"
#include "support/allocations.h"
#include "support/growth.h"
#include "support/longnote.h"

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

// The note lines hold the long line in pieces the notes box lays out quickly.
void ExpectPiecesOf(const QStringList &lines, const QString &note, qsizetype trailing)
{
    ASSERT_GE(lines.size(), 2 + trailing);
    EXPECT_EQ(lines.mid(0, lines.size() - trailing).join(QString()), note);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), pivora::kMaxNoteLineLength);
}

// The growth is measured from a note line of 62 500 characters to one of 500 000, in the bytes
// the work allocates: a step that copies what is left of the line for each piece it cuts off
// allocates 64 times as much at the larger size, and outweighs the rest there.
constexpr qsizetype kGrowthLength = 62500;

using HugeNote = testsupport::TPartFileFixture;

TEST_F(HugeNote, OpeningAFileKeepsTheLineInPiecesWithLinearWork)
{
    const QString name = TempPath("long note.qvk");
    const auto open = [&](qsizetype length) {
        const QString note = testsupport::LongNote(length);
        testsupport::WriteBytes(name, testsupport::DataFileWithNote(note));
        const double bytes = testsupport::BytesAllocatedBy([&] { EXPECT_TRUE(Commands.OpenDataFile(name)); });
        if (length > 0)
            ExpectPiecesOf(Part.Notes(), note, 1);
        EXPECT_EQ(Part.Notes().back(), "last");
        EXPECT_FALSE(Part.DataChanged());
        return bytes;
    };
    EXPECT_TRUE(testsupport::CountGrowsLinearly(open, kGrowthLength));
}

TEST_F(HugeNote, StartingWithItInTheSettingsKeepsTheLineInPiecesWithLinearWork)
{
    const QString name = TempPath("Pivora.cfg");
    const auto start = [&](qsizetype length) {
        const QString note = testsupport::LongNote(length);
        testsupport::WriteBytes(name, testsupport::SettingsWithNote(note));
        pivora::TPartEditor again(Messages);
        const double bytes =
            testsupport::BytesAllocatedBy([&] { testsupport::StartPartFromSettings(again, name); });
        if (length > 0)
            ExpectPiecesOf(again.Notes(), note, 0);
        return bytes;
    };
    EXPECT_TRUE(testsupport::CountGrowsLinearly(start, kGrowthLength));
}

} // namespace
