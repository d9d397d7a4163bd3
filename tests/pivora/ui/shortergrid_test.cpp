// The LRA grid getting shorter under what the user holds in its last row: the current cell, a
// selection, or an open cell editor with typed text. Every command that shortens the grid leaves
// the window showing the part, reports no cell selection the user did not make, takes nothing
// from an editor whose row went into the part, and leaves "Use Previous Value" enabled only where
// it applies to the cell that is current now. (A paste never changes the row count: it writes
// only into cells that exist.)
#include "pivora/part/filecommands.h"
#include "pivora/ui/startup.h"
#include "support/scripteddialogs.h"
#include "uitesthelpers.h"

#include <QLineEdit>

#include <functional>
#include <utility>

using testsupport::TMainWindowFixture;
using testsupport::TModalWatch;
using testsupport::WritePartFile;

namespace {

enum class THold { CurrentCell, Selection, Editor };

const char *HoldName(THold hold)
{
    switch (hold) {
    case THold::CurrentCell:
        return "CurrentCell";
    case THold::Selection:
        return "Selection";
    case THold::Editor:
        return "Editor";
    }
    return "";
}

class ShorterGrid;

// A command that shortens the grid, and what makes the grid long before it.
struct TRoad {
    const char *Name;
    std::function<void(ShorterGrid &)> Lengthen;
    std::function<void(ShorterGrid &)> Shorten;
};

void PrintTo(const TRoad &road, std::ostream *os) { *os << road.Name; }
void PrintTo(THold hold, std::ostream *os) { *os << HoldName(hold); }

class ShorterGrid : public TMainWindowFixture, public ::testing::WithParamInterface<std::tuple<TRoad, THold>> {
public:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        Commands = std::make_unique<pivora::TFileCommands>(Window->Part(), Messages, Dialogs);
        pivora::InstallFileCommands(*Window, *Commands);
        WritePartFile(LongFile(), 60);
        WritePartFile(ShortFile(), 5);
    }
    void TearDown() override
    {
        Window.reset();
        Commands.reset();
        TMainWindowFixture::TearDown();
    }

    QString LongFile() const { return TempPath("long.qvk"); }
    QString ShortFile() const { return TempPath("short.qvk"); }
    void Trigger(const char *action) { Control<QAction>(action).trigger(); }
    void Open(const QString &path)
    {
        Messages.Answer = platform::TAnswer::No; // no save before opening
        Dialogs.Choose(path, 1);
        Trigger("Action_Open");
    }

    // The user's hold on the last row of the grid: always the current cell there, with a
    // selection of the last two rows or an open editor holding typed text. The current cell is a
    // rotation, where "Use Previous Value" applies from row 3 on, unless an editor holds a length.
    void Hold(THold hold)
    {
        const int last = LRA().RowCount() - 1;
        if (hold == THold::Editor) {
            ASSERT_NE(OpenCellEditor(1, last, "123"), nullptr);
            return;
        }
        Window->activateWindow();
        QApplication::setActiveWindow(Window.get());
        LRA().setFocus();
        LRA().SetCurrentGridCell(2, last);
        if (hold == THold::Selection)
            LRA().setRangeSelected(QTableWidgetSelectionRange(last - 2, 0, last - 1, 1), true);
    }

    using TMainWindowFixture::Control;
    using TMainWindowFixture::LRA;
    using TMainWindowFixture::Messages;
    using TMainWindowFixture::PopupCommand;
    using TMainWindowFixture::TempPath;
    using TMainWindowFixture::Tick;
    using TMainWindowFixture::Window;
    testsupport::TScriptedFileDialogs Dialogs;
    std::unique_ptr<pivora::TFileCommands> Commands;
};

void FiveBends(ShorterGrid &t) { t.Window->Part().SetBendCount(5); }

const TRoad kRoads[] = {
    {"BendCount", FiveBends, [](ShorterGrid &t) { t.Window->Part().SetBendCount(2); }},
    {"BendCountDialog", FiveBends,
     [](ShorterGrid &t) {
         const TModalWatch watch([](QDialog *d) {
             static_cast<pivora::TForm_SetBendCount *>(d)->sDecimalSpinEdit_BendCount->setValue(2);
             d->accept();
         });
         t.Control<QPushButton>("sBitBtn_SetBendCount").click();
         EXPECT_TRUE(watch.Acted());
     }},
    {"New", FiveBends,
     [](ShorterGrid &t) {
         t.Messages.Answer = platform::TAnswer::Yes; // clear, and save the changed part first
         t.Dialogs.Choose(t.TempPath("saved.qvk"), 1);
         t.Trigger("Action_ClearAllData");
     }},
    {"ClearLRAGrid", FiveBends,
     [](ShorterGrid &t) {
         t.Messages.Answer = platform::TAnswer::Yes;
         t.Control<QToolButton>("SpeedButton_ClearLRA").click();
     }},
    {"OpenShorterPart", [](ShorterGrid &t) { t.Open(t.LongFile()); }, [](ShorterGrid &t) { t.Open(t.ShortFile()); }},
    {"UndoToShorterPart",
     [](ShorterGrid &t) {
         t.Tick(); // the starting part, two rows
         FiveBends(t);
         t.Tick();
     },
     [](ShorterGrid &t) { t.Trigger("Action_UndoLastChange"); }},
    {"DeleteRows", FiveBends, [](ShorterGrid &t) { t.PopupCommand("Action_DeleteLRARow"); }},
};

TEST_P(ShorterGrid, LeavesTheWindowShowingThePart)
{
    const auto &[road, hold] = GetParam();
    road.Lengthen(*this);
    ASSERT_GE(LRA().RowCount(), 6);
    Hold(hold);
    const int before = LRA().RowCount();

    int selections = 0;
    QObject::connect(&LRA(), &pivora::TCellGridWidget::CellSelected, Window.get(), [&selections] { ++selections; });
    road.Shorten(*this);
    EXPECT_LT(LRA().RowCount(), before);
    EXPECT_EQ(selections, 0) << "the grid reported a selection the user did not make";
    ExpectShowsPart();
    const QString shortened = Window->Part().CurrentDataText();

    // A commit of the editor that was open in a row that went would arrive now.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ExpectShowsPart();
    EXPECT_EQ(Window->Part().CurrentDataText(), shortened);
    EXPECT_LT(LRA().CurrentGridRow(), LRA().RowCount());
    for (const QLineEdit *editor : LRA().findChildren<QLineEdit *>())
        EXPECT_FALSE(editor->isVisible()) << "an editor stays open on " << editor->text().toStdString();
    EXPECT_TRUE(Messages.Warnings.isEmpty()) << Messages.Warnings.join(" / ").toStdString();
    EXPECT_TRUE(Messages.Informs.isEmpty()) << Messages.Informs.join(" / ").toStdString();
    EXPECT_EQ(Control<QToolButton>("SpeedButton_PrevValue").isEnabled(),
              pivora::TPartEditor::CanUsePreviousValue(LRA().CurrentGridCol(), LRA().CurrentGridRow()))
        << "Use Previous Value at " << LRA().CurrentGridCol() << "," << LRA().CurrentGridRow();

    // The grid goes on working: a cell the user selects and edits now takes the road.
    LRA().SetCurrentGridCell(1, 1);
    EXPECT_EQ(selections, 1);
    Type(1, 1, "250");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 250);
    ExpectShowsPart();
}

INSTANTIATE_TEST_SUITE_P(Roads, ShorterGrid,
                         ::testing::Combine(::testing::ValuesIn(kRoads),
                                            ::testing::Values(THold::CurrentCell, THold::Selection, THold::Editor)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).Name) + "_" +
                                    HoldName(std::get<1>(info.param));
                         });

// A part that changes again while the window shows an earlier change (here from inside the grid's
// removal of rows) is shown once the window is done, not in the middle of it.
using ShowingChanges = TMainWindowFixture;

TEST_F(ShowingChanges, AChangeDuringTheRefreshIsShownAfterIt)
{
    Window->Part().SetBendCount(5);
    bool changed = false;
    QObject::connect(LRA().model(), &QAbstractItemModel::rowsAboutToBeRemoved, Window.get(), [&] {
        if (!std::exchange(changed, true)) {
            Window->Part().SetBendCount(3);
            Window->Part().SetGeneralText(pivora::TGeneralText::PartName, "Late");
        }
    });
    Window->Part().SetBendCount(1);
    ASSERT_TRUE(changed);
    EXPECT_EQ(Window->Part().LRAdata().Bends(), 3);
    ExpectShowsPart();
    EXPECT_EQ(Control<QPushButton>("sBitBtn_SetBendCount").text(), "Bend Count: 3");
    EXPECT_EQ(Control<QLineEdit>("Edit_PartName").text(), "Late");
}

// Settings that hold fewer rows than a new window's grid shorten it at the first showing, under
// the current cell or a selection in its last row.
class ShorterGridAtStart : public TMainWindowFixture, public ::testing::WithParamInterface<std::tuple<int, THold>> {};

TEST_P(ShorterGridAtStart, LeavesTheWindowShowingThePart)
{
    const auto &[rows, hold] = GetParam();
    {
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Bender Data]\r\nRows=" + QByteArray::number(rows) + "\r\nLength   Col, Row 1=80\r\n");
    }
    Window = std::make_unique<pivora::TForm_Main>(&Messages, false);
    Window->SetSettingsFileName(SettingsFile());
    const int before = LRA().RowCount();
    LRA().SetCurrentGridCell(1, before - 1);
    if (hold == THold::Selection)
        LRA().setRangeSelected(QTableWidgetSelectionRange(0, 0, before - 2, 1), true);
    int selections = 0;
    QObject::connect(&LRA(), &pivora::TCellGridWidget::CellSelected, Window.get(), [&selections] { ++selections; });
    Window->show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(selections, 0);
    ExpectShowsPart();
    EXPECT_LT(LRA().CurrentGridRow(), LRA().RowCount());
    EXPECT_TRUE(Messages.Warnings.isEmpty()) << Messages.Warnings.join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Settings, ShorterGridAtStart,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(THold::CurrentCell, THold::Selection)),
                         [](const auto &info) {
                             return "Rows" + std::to_string(std::get<0>(info.param)) + "_" +
                                    HoldName(std::get<1>(info.param));
                         });

} // namespace
