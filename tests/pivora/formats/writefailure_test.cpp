// Every writer of the formats library reports a write cut short and leaves the old file as it was.
#include "pivora/formats/datafile.h"
#include "pivora/formats/qddata.h"
#include "pivora/formats/settings.h"
#include "support/writefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Write takes the target path and returns whether the save succeeded.
struct TWriter {
    const char *Name;
    std::function<bool(const QString &)> Write;
};

bool WriteQD(const QString &name, bool scrambled)
{
    pivora::TQDdata qd;
    // The 300-character part number and 20 points make the output longer than the 100-byte limit
    // set below.
    qd.SetPartNumber(QString(300, u'P'));
    qd.SetPoints(20);
    qd.SetDataFile(name);
    return scrambled ? qd.SaveDataToScrambled() : qd.SaveDataToQDFile();
}

TEST(FormatsWriteFailure, EveryWriterKeepsTheOldFile)
{
    const std::vector<TWriter> writers = {
        {"QD file", [](const QString &name) { return WriteQD(name, false); }},
        {"scrambled QD file", [](const QString &name) { return WriteQD(name, true); }},
        {"data file",
         [](const QString &name) {
             pivora::TDataText text;
             // Forty lines likewise take the text past 100 bytes.
             text.SetLines(QStringList(40, QStringLiteral("[Part Name]=a line of the part")));
             return text.SaveToFile(name);
         }},
        {"settings file",
         [](const QString &name) { return pivora::SaveSettingsFile(name, pivora::TSettingsState()); }},
    };
    QTemporaryDir dir;
    const QString name = dir.filePath("old.txt");
    for (const TWriter &writer : writers) {
        SCOPED_TRACE(writer.Name);
        {
            // Each round starts from a file that holds exactly "old".
            QFile old(name);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        {
            // The size limit lasts only for this block, and the writer must report false while it
            // is in force.
            const testsupport::TFileSizeLimit limit(100);
            EXPECT_FALSE(writer.Write(name));
        }
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        // Hidden files are included in the listing, so no temporary or leftover file may remain
        // beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
        // Without the limit the same writer succeeds.
        EXPECT_TRUE(writer.Write(name));
    }
}

} // namespace
