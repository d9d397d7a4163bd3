/*
 * Tests the invisible data store that keeps a part's file text in a memo. It builds save text from
 * a bend list and fields, clears a calculator's fields and list, and transfers the memo's lines
 * back into them. Loading is expected to be ClearAllData followed by TransferDataToCalculator. A
 * short memo makes the transfer return EarlyEndOfFile and show its message, and
 * ReportEarlyEndOfFile shows the same message again.
 */
#include "pivora/formats/datastore.h"

#include "platform/messages.h"

#include <gtest/gtest.h>

using namespace pivora;

namespace {

// Records only the text, because the expected strings are the message constants without a title.
class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &text) override { Shown.append(text); }
    void Warn(const QString &, const QString &text) override { Shown.append(text); }
    platform::TAnswer Ask(const QString &, const QString &, platform::TButtons) override { return platform::TAnswer::Cancel; }
    QStringList Shown;
};

TEST(DataStore, ClearBuildAndTransferThroughTheMemo)
{
    TRecordingMessages messages;
    TForm_DataStore store(&messages);
    EXPECT_EQ(TForm_DataStore::Caption(), "Invisible Data Storage");
    EXPECT_EQ(TForm_DataStore::Edit_Rzero(), "0.000");

    TDataFileFields fields;
    fields.Millimeters = false;
    fields.MaterialOD = QStringLiteral("12");
    fields.Notes = QStringList({"n"});
    TLRAList list;
    list.SetObjectCount(4);
    list.Objects(0)->SetL(10);
    platform::TMemoryGrid xyz(5, 1);
    // The ".fwx" name selects the Fenwright header, and the pattern "0.0" gives the "10.0" length.
    store.BuildSaveData(list, xyz, fields, {QStringLiteral("0.0"), QStringLiteral("a.fwx")});
    EXPECT_EQ(store.Memo().Lines().first(), kFenwrightFileHeader);
    EXPECT_TRUE(store.Memo().Lines().contains("10.0,   0.000,   0.0,   0.0"));

    // Loading is clear, then transfer: the unit survives the clear, everything else is reset.
    TDataFileFields target;
    target.Millimeters = true;
    target.PartName = QStringLiteral("old");
    TLRAList targetList;
    targetList.SetObjectCount(7);
    // ClearAllData is static and leaves two rows and a Material OD of "0", the same state the
    // malformed-file tests start from.
    TForm_DataStore::ClearAllData(target, targetList);
    EXPECT_EQ(target.PartName, QString());
    EXPECT_EQ(target.MaterialOD, "0");
    EXPECT_EQ(targetList.ObjectCount(), 2);
    EXPECT_TRUE(target.Millimeters);
    EXPECT_EQ(store.TransferDataToCalculator(target, targetList), TDataFileReadResult::Complete);
    EXPECT_FALSE(target.Millimeters);
    EXPECT_EQ(target.Notes, fields.Notes);
    EXPECT_EQ(targetList.ObjectCount(), 4);
    EXPECT_TRUE(messages.Shown.isEmpty());

    // The memo announces five rows but holds only one.
    store.Memo().SetText(u"[LRA]=5\r\n1,2,3,4\r\n");
    EXPECT_EQ(store.TransferDataToCalculator(target, targetList), TDataFileReadResult::EarlyEndOfFile);
    store.ReportEarlyEndOfFile();
    EXPECT_EQ(messages.Shown, QStringList({kEarlyEndOfFileMessage, kEarlyEndOfFileMessage}));
}

} // namespace
