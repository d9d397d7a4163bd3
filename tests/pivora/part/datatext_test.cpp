// The part's data text and what follows from it: a file opened, edited, undone and saved in the
// external layout (in a point and in a comma locale), the save prompt, a failed save, the text the
// clipboard list shows, and the part's values through the settings file across a restart.
#include "partfilehelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

using testsupport::ReadBytes;

// A U-shaped part: two 90 degree bends at radius 50 in one plane, written as the program writes
// it (CR LF, "." whatever the locale). Header is the first line.
QByteArray UBendFile(const QByteArray &header)
{
    return header + "\r\n"
                    "\r\n"
                    "[Unit]=Millimeter\r\n"
                    "\r\n"
                    "[LRA]=3\r\n"
                    "100.00,   0.000,   90.00,   50.00\r\n"
                    "200.00,   0.00,   90.00,   50.00\r\n"
                    "150.00,   0.000,   0.000,   0.000\r\n"
                    "\r\n"
                    "[XYZ]=4\r\n"
                    "0.00,   0.00,   0.00,   0.000\r\n"
                    "150.00,   0.00,   0.00,   50.00\r\n"
                    "150.00,   300.00,   0.00,   50.00\r\n"
                    "-50.00,   300.00,   0.00,   0.000\r\n"
                    "\r\n"
                    "[Material OD]=25.40\r\n"
                    "[Cut Length]=0.00\r\n"
                    "[Part Name]=U bend\r\n"
                    "[Customer Name]=Veltrane\r\n"
                    "[Revision Date]=\r\n"
                    "[Revision Note]=\r\n"
                    "[Bender Type]=\r\n"
                    "[Other Notes]=1\r\n"
                    "first note\r\n";
}
const QByteArray kPivoraHeader = "[Veltrane File Type]=Pivora Calculator Data File v.2";
const QByteArray kFenwrightHeader = "[Veltrane File Type]=Fenwright Data File v.2";

using testsupport::kThreeBendRows;
using testsupport::Rows;

class DataText : public testsupport::TPartFileFixture, public ::testing::WithParamInterface<QLocale> {
protected:
    testsupport::TScopedDefaultLocale Locale{GetParam()};
};

TEST_P(DataText, OpenEditUndoSaveAsAndClose)
{
    QDir().mkpath(TempPath("parts"));
    const QString part = testsupport::WriteBytes(TempPath("parts/ubend.qvk"), UBendFile(kPivoraHeader));
    ASSERT_TRUE(Commands.OpenDataFile(part));

    EXPECT_EQ(Part.SaveFileName(), part);
    ASSERT_EQ(Part.LRAdata().ObjectCount(), 3);
    EXPECT_EQ(Part.GeneralText(pivora::TGeneralText::PartName), "U bend");
    // The grid shows the locale's separator; the file keeps ".".
    EXPECT_EQ(XYZ().Cells(1, 2), QLocale().toString(150.0, 'f', 2));
    EXPECT_EQ(Part.CurrentDataText().toLatin1(), UBendFile(kPivoraHeader));
    EXPECT_FALSE(Part.DataChanged());
    Tick();
    EXPECT_FALSE(Part.UndoHistory().CanUndo());

    // An edit: the save prompt appears on closing; Cancel keeps the data.
    Type(1, 2, "250");
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 250);
    EXPECT_TRUE(Part.DataChanged());
    Messages.Answer = platform::TAnswer::Cancel;
    EXPECT_FALSE(Commands.CanClose());
    ASSERT_EQ(Messages.Questions.size(), 1);
    EXPECT_EQ(Messages.Questions[0], "The tube data has changed.\n\nDo you want to save it before close?");

    // The tick takes the edit; undo brings the file's data back, which counts as saved again.
    Tick();
    EXPECT_TRUE(Part.UndoHistory().CanUndo());
    Part.UndoLastChange();
    EXPECT_EQ(Part.LRAdata().Objects(1)->L(), 200);
    EXPECT_FALSE(Part.UndoHistory().CanUndo());
    EXPECT_FALSE(Part.DataChanged());

    // Save As in the external layout: the proposed name loses its extension; no extension typed
    // with the second filter gives ".fwx".
    QDir().mkpath(TempPath("out"));
    Dialogs.Choose(TempPath("out/ubend"), 2);
    EXPECT_TRUE(Commands.SaveFileAs());
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].FileName, TempPath("parts/ubend"));
    EXPECT_EQ(Dialogs.Requests[0].FilterIndex, 1);
    EXPECT_EQ(Dialogs.Requests[0].DefaultExt, "qvk");
    EXPECT_EQ(Dialogs.Requests[0].Filters, QStringList({"PIVORA files (*.QVK *.qvk)", "Fenwright files (*.FWX *.fwx)"}));
    const QString saved = TempPath("out/ubend.fwx");
    EXPECT_EQ(ReadBytes(saved), UBendFile(kFenwrightHeader));
    EXPECT_EQ(Part.CaptionName(), saved);
    EXPECT_FALSE(Part.DataChanged());
    Tick();

    // A save that fails keeps the data, the name and the caption; closing stops.
    Type(1, 3, "175");
    Tick();
    Messages.Answer = platform::TAnswer::Yes;
    Dialogs.Choose(TempPath("no such folder/x.qvk"), 1);
    EXPECT_FALSE(Commands.CanClose());
    EXPECT_EQ(Part.LRAdata().Objects(2)->L(), 175);
    EXPECT_EQ(Part.SaveFileName(), saved);
    EXPECT_EQ(Part.CaptionName(), saved);
    ASSERT_EQ(Messages.Warnings.size(), 1);
    EXPECT_TRUE(Messages.Warnings[0].startsWith("Pivora Calculator cannot write file "));
    EXPECT_FALSE(QFileInfo::exists(TempPath("no such folder/x.qvk")));

    // Undoing back to the saved text: no prompt, and the settings keep the saved name.
    Part.UndoLastChange();
    EXPECT_EQ(Part.LRAdata().Objects(2)->L(), 150);
    const auto asked = Messages.Questions.size();
    EXPECT_TRUE(Commands.CanClose());
    EXPECT_EQ(Messages.Questions.size(), asked);
    ASSERT_TRUE(testsupport::SavePartSettings(Part, TempPath("Pivora.cfg")));
    EXPECT_TRUE(ReadBytes(TempPath("Pivora.cfg")).contains(("Current Name=" + saved).toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Locales, DataText, ::testing::Values(QLocale::c(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.index == 0 ? std::string("Point") : std::string("Comma"); });

using PartText = testsupport::TPartFileFixture;

// The text the clipboard list shows is the data text as a file would hold it, built from the part.
TEST_F(PartText, SaveDataIsTheDataTextOfThePart)
{
    TypeRows(kThreeBendRows);
    const QString text = Part.BuildSaveData().join(u'\n');
    EXPECT_TRUE(text.startsWith("[Veltrane File Type]=Pivora Calculator Data File v.2\n"));
    EXPECT_TRUE(text.contains("[LRA]=4\n"));
    EXPECT_EQ(Part.LRAdata().ObjectCount(), 4);
}

TEST_F(PartText, SettingsSurviveARestart)
{
    TypeRows(kThreeBendRows);
    pivora::TCalcSetupData setup;
    setup.SetCalcSetup4(pivora::TCalcType4::ctAbsoluteRotation);
    Part.SetCalcSetupData(setup);
    Part.SetGeneralText(pivora::TGeneralText::PartName, "Frame tube");
    Part.SetNotes({"first", "second"});
    pivora::TPartProperties properties = Part.Properties();
    properties.AngleDecimals = 1;
    properties.ColumnNames[3] = "CLR";
    properties.SplitAngle = 160;
    Part.SetProperties(properties);
    Part.SetOutsideDiameter(33.3333L);
    const auto rows = Rows(Part.LRAdata());
    ASSERT_TRUE(testsupport::SavePartSettings(Part, TempPath("Pivora.cfg")));

    pivora::TPartEditor again(Messages);
    testsupport::StartPartFromSettings(again, TempPath("Pivora.cfg"));
    EXPECT_EQ(Rows(again.LRAdata()), rows);
    EXPECT_EQ(again.CalcSetupData().CalcSetup4(), pivora::TCalcType4::ctAbsoluteRotation);
    EXPECT_EQ(again.GeneralText(pivora::TGeneralText::PartName), "Frame tube");
    EXPECT_EQ(again.Notes(), QStringList({"first", "second"}));
    EXPECT_EQ(again.Properties().AngleDecimals, 1);
    EXPECT_EQ(again.LRACells().Cells(4, 0), "CLR");
    EXPECT_EQ(again.SplitAngle(), 160);
    EXPECT_EQ(again.MaterialODText(), "33.33");
    EXPECT_EQ(again.XYZRowCount(), 6);
    EXPECT_EQ(again.CaptionName(), "");
    EXPECT_FALSE(again.DataChanged());
}

} // namespace
