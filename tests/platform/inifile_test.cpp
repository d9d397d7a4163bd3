/*
 * Tests TIniFile, which holds INI text in memory: SetText parses it, typed reads fall back to a
 * default, writes edit lines in place, Text regenerates the text, and UpdateFile saves it to disk.
 * Most tests build a file from text with FromText and then compare reads or the exact regenerated
 * Text. Line breaks, key order and the spelling of sections and keys are therefore part of what is
 * checked. Typed reads run under scoped default locales to show which decimal separators count.
 * The file tests use temporary folders to check the bytes written and that a failed write returns
 * false.
 */
#include "platform/inifile.h"
#include "support/locale_guard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::TIniFile;

namespace {

// Builds an INI with no file name from UTF-8 text, so each test starts from exactly the lines it
// lists.
TIniFile FromText(const char *text)
{
    TIniFile ini;
    ini.SetText(QString::fromUtf8(text));
    return ini;
}

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    // The text mixes CRLF, LF and bare CR breaks. The line before the first header belongs to no
    // section, the ";" line is a comment and the line without "=" is not a key. Section and key
    // names are trimmed and matched without regard to case, so "[ other ]" answers to "Other" and
    // "[MAIN]" adds to "Main".
    const TIniFile ini = FromText("stray=before any section\r\n"
                                  "[Main]\r\n"
                                  "  Left = 120  \r\n"
                                  "; Top=1 is a comment\r\n"
                                  "no equals sign here\n"
                                  "Quoted=\"  kept  \"\r"
                                  "Single='x'\r\n"
                                  "Left=999\r\n"
                                  "[ other ]\r\n"
                                  "Key=a=b\r\n"
                                  "[MAIN]\r\n"
                                  "Width=300\r\n"
                                  "Left=777\r\n");
    // Left appears as "  120  ", 999 and 777; the trimmed first value, 120, is the one read.
    EXPECT_EQ(ini.ReadInteger(u"main", u"LEFT", 0), 120); // first appearance wins
    EXPECT_EQ(ini.ReadInteger(u"Main", u"Width", 0), 300); // the repeated section is merged
    EXPECT_FALSE(ini.ValueExists(u"Main", u"Top"));
    // Double quotes around a value are removed, and the spaces inside them are kept.
    EXPECT_EQ(ini.ReadString(u"Main", u"Quoted", QString()), "  kept  ");
    EXPECT_EQ(ini.ReadString(u"Main", u"Single", QString()), "x");
    // Only the first "=" separates key from value.
    EXPECT_EQ(ini.ReadString(u"Other", u"Key", QString()), "a=b");
    EXPECT_EQ(ini.ReadString(u"Main", u"stray", QStringLiteral("none")), "none");
    // Each section is listed once, in first-seen order, with the trimmed spelling of its first
    // header.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Main", "other"}));
    // Keys of both "Main" parts are listed once each, in first-seen order; Top is commented out.
    EXPECT_EQ(ini.ReadSection(u"main"), QStringList({"Left", "Quoted", "Single", "Width"}));
}

TEST(IniFile, TypedReadsFallBackToTheirDefaults)
{
    testsupport::TScopedDefaultLocale c(testsupport::CLocale());
    // "12a" is neither an integer nor a boolean, so both reads of Bad return their defaults.
    const TIniFile ini = FromText("[S]\nI=-42\nBad=12a\nB2=2\nB0=0\nF=1.5e3\nComma=2,25\nNan=nan\nHuge=1e999\n");
    EXPECT_EQ(ini.ReadInteger(u"S", u"I", 7), -42);
    EXPECT_EQ(ini.ReadInteger(u"S", u"Bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger(u"S", u"Missing", 7), 7);
    // Any non-zero number reads as true.
    EXPECT_TRUE(ini.ReadBool(u"S", u"B2", false));
    EXPECT_FALSE(ini.ReadBool(u"S", u"B0", true));
    EXPECT_TRUE(ini.ReadBool(u"S", u"Bad", true));
    EXPECT_EQ(ini.ReadFloat(u"S", u"F", 0), 1500.0);
    // Neither nan nor an exponent beyond the range reads as a number, so the default comes back.
    EXPECT_EQ(ini.ReadFloat(u"S", u"Nan", -1), -1.0);
    EXPECT_EQ(ini.ReadFloat(u"S", u"Huge", -1), -1.0);
    EXPECT_EQ(ini.ReadFloat(u"S", u"Comma", -1), -1.0); // not a number in a "." locale
    // Under a comma locale both "2,25" and "1.5e3" read: the point is accepted in every locale.
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    EXPECT_EQ(ini.ReadFloat(u"S", u"Comma", -1), 2.25);
    EXPECT_EQ(ini.ReadFloat(u"S", u"F", 0), 1500.0);
}

TEST(IniFile, WritesUpdateInPlaceAndKeepEverythingElse)
{
    TIniFile ini = FromText("; settings\r\n[A]\r\nx=1\r\nunknown=keep\r\n\r\n[B]\r\ny=2\r\n");
    ini.WriteInteger(u"a", u"X", 5);       // replaced where it stands, its spelling kept
    ini.WriteString(u"A", u"New", u"n");   // after the last key of A, before the blank line
    ini.WriteString(u"C", u"z", u"3");     // a new section at the end after a blank line
    ini.WriteString(u"B", u"w", u"4");
    // The new C section is placed after a blank line that is added after B's last line, because B
    // had none.
    EXPECT_EQ(ini.Text(), "; settings\r\n[A]\r\nx=5\r\nunknown=keep\r\nNew=n\r\n\r\n[B]\r\ny=2\r\nw=4\r\n\r\n"
                          "[C]\r\nz=3\r\n");

    TIniFile fresh;
    fresh.WriteString(u"One", u"k", u"v");
    fresh.WriteString(u"Two", u"k", u"v");
    // Sections written to an empty file are separated by one blank line, with CRLF throughout.
    EXPECT_EQ(fresh.Text(), "[One]\r\nk=v\r\n\r\n[Two]\r\nk=v\r\n");

    fresh.DeleteKey(u"one", u"K");
    fresh.EraseSection(u"two");
    // DeleteKey removes only the key line, so One's header and the blank line after it stay;
    // EraseSection removes Two's header and keys.
    EXPECT_EQ(fresh.Text(), "[One]\r\n\r\n");
}

TEST(IniFile, WrittenValuesReadBackExactly)
{
    // The values cover surrounding spaces, quote characters, an empty value, "=" and ";" inside, a
    // tab and non-Latin letters. Each must come back unchanged after Text and SetText.
    const QStringList values = {"plain", "  leading and trailing  ", "\"quoted\"", "'single'", "\"", "",
                                "a=b;c", "tab\tinside", "Grüße €", "Ωmega ✓"};
    TIniFile ini;
    for (int i = 0; i < values.size(); ++i)
        ini.WriteString(u"S", QStringLiteral("K%1").arg(i), values[i]);
    // A value cannot span lines; as the check below shows, each CR and each LF is stored as one
    // space.
    ini.WriteString(u"S", u"Lines", u"one\r\ntwo\nthree");
    // The float and extended writers keep enough digits that 0.1 and 1/3 read back equal.
    ini.WriteFloat(u"S", u"F", 0.1);
    ini.WriteExtended(u"S", u"E", 1.0L / 3);

    TIniFile back;
    back.SetText(ini.Text());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.ReadString(u"S", QStringLiteral("K%1").arg(i), QStringLiteral("?")), values[i]) << i;
    EXPECT_EQ(back.ReadString(u"S", u"Lines", QString()), "one  two three");
    EXPECT_EQ(back.ReadFloat(u"S", u"F", 0), 0.1);
    EXPECT_EQ(back.ReadExtended(u"S", u"E", 0), 1.0L / 3);
}

TEST(IniFile, NumbersUseThePointInACommaLocale)
{
    testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TIniFile ini;
    ini.WriteFloat(u"S", u"F", 178.5);
    ini.WriteExtended(u"S", u"E", -2.75L);
    // Even under a comma locale, the written numbers use "." and read back.
    EXPECT_EQ(ini.Text(), "[S]\r\nF=178.5\r\nE=-2.75\r\n");
    EXPECT_EQ(ini.ReadFloat(u"S", u"F", 0), 178.5);
    EXPECT_EQ(ini.ReadExtended(u"S", u"E", 0), -2.75L);
}

TEST(IniFile, FileIsWindows1252UnlessATextNeedsUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("a.cfg");

    TIniFile ini(name);
    ini.WriteString(u"S", u"K", u"Grüße");
    // UpdateFile returns true once the file is written.
    ASSERT_TRUE(ini.UpdateFile());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // All characters of this text fit Windows-1252, so the file is written in that code page with
    // no byte order mark.
    EXPECT_EQ(file.readAll(), QByteArray("[S]\r\nK=Gr\xFC\xDF" "e\r\n"));
    file.close();

    ini.WriteString(u"S", u"K", u"Ωmega");
    ASSERT_TRUE(ini.UpdateFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One character outside the code page makes the whole file UTF-8, starting with its byte order
    // mark.
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF[S]"));
    file.close();
    // Constructing from the name loads the file, and the mark makes it decode as UTF-8.
    EXPECT_EQ(TIniFile(name).ReadString(u"S", u"K", QString()), "Ωmega");
}

TEST(IniFile, FailedWriteReportsAndLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    TIniFile ini(folder); // a folder cannot be replaced by the file
    ini.WriteString(u"S", u"K", u"v");
    EXPECT_FALSE(ini.UpdateFile());
    // The failed write leaves the folder as it was.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A file in a folder that does not exist cannot be written.
    EXPECT_FALSE(TIniFile(dir.filePath("missing/a.cfg")).UpdateFile());
    EXPECT_FALSE(TIniFile(dir.filePath("missing.cfg")).SectionExists(u"S")); // missing file reads empty
}

TEST(IniFile, SplitTextLinesTakesEveryLineBreak)
{
    // CRLF counts as one break, and a lone LF or CR as one each.
    EXPECT_EQ(platform::SplitTextLines(u"a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    // A final break ends the last line without adding an empty one.
    EXPECT_EQ(platform::SplitTextLines(u"a\r\n\r\n"), QStringList({"a", ""}));
    EXPECT_EQ(platform::SplitTextLines(u""), QStringList());
}

} // namespace
