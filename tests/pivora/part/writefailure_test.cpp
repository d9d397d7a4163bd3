// Writes that fail part-way (a full disk, a file cut short): Save keeps the name shown, the file
// name, the changed state and the old file, and says so; closing still asks; the hand-over file
// and the settings file keep their old contents and the writers say they failed.
#include "partfilehelpers.h"
#include "pivora/part/handover.h"
#include "support/writefaults.h"

#include <QDir>
#include <functional>

namespace {

using testsupport::ReadBytes;

class WriteFailure : public testsupport::TPartFileFixture {
protected:
    // Saves the part, the hand-over file and the settings in Folder, makes every further write
    // fail, and checks what each writer leaves behind.
    void SaveHandOverAndCloseWhileWritesFail(const QString &folder, const std::function<void()> &engageFault,
                                             const std::function<void()> &liftFault)
    {
        QDir().mkpath(folder);
        const QString part = folder + "/part.qvk";
        const QString handOver = folder + "/lumetra.dat";
        const QString settings = folder + "/Pivora.cfg";

        Type(1, 1, "100");
        Dialogs.Choose(part, 1);
        ASSERT_TRUE(Commands.SaveDataFile());
        ASSERT_TRUE(pivora::WriteHandOverFile(Part, handOver));
        testsupport::WriteBytes(settings, "[Main Window]\r\nLeft=100\r\n");
        ASSERT_TRUE(Messages.Warnings.isEmpty()) << Messages.Warnings.join('\n').toStdString();
        const QByteArray savedPart = ReadBytes(part);
        const QByteArray handedOver = ReadBytes(handOver);
        const QString caption = Part.CaptionName();

        engageFault();
        Type(1, 1, "120");
        ASSERT_TRUE(Part.DataChanged());

        // Save onto the same name fails: everything stays as it was, and the user is told.
        Dialogs.Choose(part, 1);
        EXPECT_FALSE(Commands.SaveDataFile());
        ASSERT_EQ(Messages.Warnings.size(), 1);
        EXPECT_EQ(Messages.Warnings[0], "Pivora Calculator cannot write file " + part + ".  The data has not been saved.");
        EXPECT_EQ(ReadBytes(part), savedPart);
        EXPECT_EQ(Part.CaptionName(), caption);
        EXPECT_EQ(Part.SaveFileName(), part);
        EXPECT_TRUE(Part.DataChanged());

        // The hand-over file keeps the last points.
        EXPECT_FALSE(pivora::WriteHandOverFile(Part, handOver));
        EXPECT_EQ(ReadBytes(handOver), handedOver);

        // Closing still asks; the settings file keeps its contents.
        Messages.Answer = platform::TAnswer::Cancel;
        EXPECT_FALSE(Commands.CanClose());
        EXPECT_EQ(Messages.Questions.size(), 1);
        EXPECT_FALSE(testsupport::SavePartSettings(Part, settings));
        EXPECT_EQ(ReadBytes(settings), "[Main Window]\r\nLeft=100\r\n");

        // With room again, the save goes through and closing no longer asks.
        liftFault();
        Dialogs.Choose(part, 1);
        EXPECT_TRUE(Commands.SaveDataFile());
        EXPECT_FALSE(Part.DataChanged());
        EXPECT_NE(ReadBytes(part), savedPart);
        Messages.Answer = platform::TAnswer::Yes;
        EXPECT_TRUE(Commands.CanClose());
        EXPECT_EQ(Messages.Questions.size(), 1);
        EXPECT_TRUE(testsupport::SavePartSettings(Part, settings));
        EXPECT_TRUE(ReadBytes(settings).contains("Current Name=" + part.toUtf8()));
        EXPECT_EQ(Messages.Warnings.size(), 1);
    }
};

TEST_F(WriteFailure, FullDisk)
{
    // Room for the part's files, then filled up.
    std::optional<testsupport::TSmallFilesystem> fs(std::in_place, 256);
    PV_REQUIRE_MOUNT(*fs);
    SaveHandOverAndCloseWhileWritesFail(
        fs->Path("data"), [&] { fs->Fill(); }, [&] { QFile::remove(fs->Path("filler")); });
}

TEST_F(WriteFailure, WritesCutShort)
{
    std::optional<testsupport::TFileSizeLimit> limit;
    SaveHandOverAndCloseWhileWritesFail(
        TempPath("data"), [&] { limit.emplace(100); }, [&] { limit.reset(); });
}

} // namespace
