/*
 * Tests TVerInfo, which finds a version block after VersionBlockMarker in any file and reads it as
 * "\path=value" lines. A fixed record sits under "\", translations under
 * "\VarFileInfo\Translation" and strings under "\StringFileInfo\<translation>\<name>".
 * VersionLabelText and GetVersionText turn the block into label text, filling gaps with "Missing
 * ..." texts. The constructor throws EVerInfoError for a malformed fixed record.
 */
#include "platform/verinfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kFixed1234 =
    "\\=0xFEEF04BD 0x10000 0x10002 0x30004 0x10002 0x30004 0x3F 0x0 0x0 0x1 0x0 0x0 0x0\n";

// A file holding Body as a version block between other bytes (Terminated: the block's final NUL).
QString WriteProgram(const QTemporaryDir &dir, const QByteArray &body, bool terminated = true)
{
    const QString name = dir.filePath("program");
    QFile file(name);
    // If the file cannot be opened the name is still returned, and reading it then fails as for a
    // missing file.
    if (!file.open(QIODevice::WriteOnly))
        return name;
    // Filler before and after the block means the reader must search for the marker.
    file.write(QByteArray("\x7F" "ELF", 4) + QByteArray(1000, '\x01'));
    // A null body writes no marker at all.
    if (!body.isNull()) {
        file.write(platform::VersionBlockMarker() + body);
        if (terminated)
            file.write(QByteArray(1, '\0'));
    }
    file.write(QByteArray(1000, '\x02'));
    return name;
}

TEST(VerInfo, ReadsTheBlockOfAFile)
{
    QTemporaryDir dir;
    const QString name = WriteProgram(dir, kFixed1234 + "\\VarFileInfo\\Translation=0x04B00409 0x04E40407\n"
                                                       "\\StringFileInfo\\040904b0\\Comments=Bend data calculator\n"
                                                       "\\StringFileInfo\\040904b0\\LegalCopyright=Copyright \xC2\xA9 2024\n");
    const platform::TVerInfo info(name);
    ASSERT_TRUE(info.HasVerInfo());
    EXPECT_EQ(info.FixedFileInfo().dwFileVersionMS, 0x10002u);
    EXPECT_EQ(info.FixedFileInfo().dwFileType, 1u);
    ASSERT_EQ(info.TranslationCount(), 2);
    // A translation word is shown as eight hex digits, low half first: 0x04B00409 becomes
    // "040904b0". An index past the count gives an empty string.
    EXPECT_EQ(info.GetTranslation(0), "040904b0");
    EXPECT_EQ(info.GetTranslation(1), "040704e4");
    EXPECT_EQ(info.GetTranslation(2), QString());
    EXPECT_EQ(info.GetString("040904B0", "comments"), "Bend data calculator"); // queries ignore case
    // A string is found only under the translation it was written for.
    EXPECT_EQ(info.GetString("040704e4", "Comments"), QString());
    EXPECT_EQ(platform::VersionLabelText(name), "Version: 1.2.3.4, Bend data calculator, Copyright © 2024");
}

TEST(VerInfo, FilesWithoutAReadableBlockGiveTheMissingTexts)
{
    const QString missing = "Version: Missing version, Missing comment, Missing legal copyright";
    QTemporaryDir dir;
    // An empty body has no block, so every part of the label is missing.
    EXPECT_EQ(platform::VersionLabelText(WriteProgram(dir, QByteArray())), missing);
    EXPECT_FALSE(platform::TVerInfo(dir.filePath("program")).HasVerInfo());
    EXPECT_EQ(platform::VersionLabelText(dir.filePath("no such file")), missing);
    // A marker without its end is no block.
    EXPECT_EQ(platform::GetVersionInfoSize(WriteProgram(dir, kFixed1234 + QByteArray(70000, 'x'), false)), 0);
    // No translation: the version shows, the strings are missing.
    EXPECT_EQ(platform::VersionLabelText(WriteProgram(dir, kFixed1234)),
              "Version: 1.2.3.4, Missing comment, Missing legal copyright");
}

TEST(VerInfo, MalformedFixedRecordsRaiseTheirErrors)
{
    struct Case {
        QByteArray body;
        const char *error;
    };
    // These are a block with no fixed record, a record with too few words and one with a non-hex
    // word. The constructor throws the listed message for each, while GetVersionText returns
    // "Missing version" for the same file without throwing.
    const Case cases[] = {
        {"\\VarFileInfo\\Translation=0x04B00409\n", "Can't read fixed file information"},
        {"\\=0xFEEF04BD 0x10000\n", "Fixed file information record wrong size"},
        {"\\=0xFEEF04BD 0x10000 0x10002 0x30004 0x10002 0x30004 0x3F 0x0 0x0 0x1 0x0 0x0 zz\n",
         "Fixed file information record wrong size"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString name = WriteProgram(dir, c.body);
        try {
            platform::TVerInfo info(name);
            ADD_FAILURE() << c.error;
        } catch (const platform::EVerInfoError &e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(platform::GetVersionText(name), "Missing version");
    }
    QByteArray buffer;
    // LoadVersionInfo throws for a missing file instead of returning empty.
    EXPECT_THROW(platform::LoadVersionInfo("no such file", 10, buffer), platform::EVerInfoError);
}

} // namespace
