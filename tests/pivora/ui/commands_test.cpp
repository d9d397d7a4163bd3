// The main window's commands: row commands and their capacity, the calculation setup, the
// properties window, the distance converter, the clipboard, grid printing, settings and splash.
#include "pivora/calc/geometry.h"
#include "pivora/ui/convertdistances.h"
#include "pivora/part/lrarows.h"
#include "pivora/ui/gridprint.h"
#include "support/modalwatch.h"
#include "uitesthelpers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

using testsupport::TMainWindowFixture;
using testsupport::TModalWatch;
using namespace std::chrono_literals;

namespace {

using Commands = TMainWindowFixture;

const std::vector<std::array<QString, 4>> kThreeBends = {{"100", "", "90", "50"},
                                                         {"200", "45", "90", "50"},
                                                         {"150", "-30", "60", "40"},
                                                         {"120", "", "", ""}};

// Counts how often one file is opened (Linux inotify; the closes are watched too, since the kernel
// folds an event into an unread one just like it).
class TOpenCounter {
public:
    explicit TOpenCounter(const QString &file) : F_Fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (F_Fd >= 0)
            F_Watch = inotify_add_watch(F_Fd, QFile::encodeName(file).constData(), IN_OPEN | IN_CLOSE);
    }
    ~TOpenCounter()
    {
        if (F_Fd >= 0)
            ::close(F_Fd);
    }
    TOpenCounter(const TOpenCounter &) = delete;
    TOpenCounter &operator=(const TOpenCounter &) = delete;

    bool Valid() const { return F_Fd >= 0 && F_Watch >= 0; }
    int Opens()
    {
        std::array<char, 4096> buffer{};
        ssize_t n = 0;
        while ((n = ::read(F_Fd, buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                inotify_event event{};
                std::memcpy(&event, buffer.data() + at, sizeof event);
                if (event.mask & IN_OPEN)
                    ++F_Opens;
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return F_Opens;
    }

private:
    int F_Fd = -1;
    int F_Watch = -1;
    int F_Opens = 0;
};

std::vector<std::array<long double, 4>> Rows(const pivora::TLRAList &list)
{
    std::vector<std::array<long double, 4>> rows;
    for (int i = 0; i < list.ObjectCount(); ++i) {
        const pivora::TLRA *r = list.Objects(i);
        rows.push_back({r->L(), r->R(), r->A(), r->CLR()});
    }
    return rows;
}

TEST(LRARows, ReverseMovesLengthsRotationsAndBendsEndToEnd)
{
    pivora::TLRAList list;
    list.SetObjectCount(4);
    const long double L[] = {10, 20, 30, 40}, R[] = {7, 11, 13, 17}, A[] = {45, 60, 90, 5}, C[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        list.Objects(i)->SetL(L[i]);
        list.Objects(i)->SetR(R[i]);
        list.Objects(i)->SetA(A[i]);
        list.Objects(i)->SetCLR(C[i]);
    }
    const auto before = Rows(list);
    pivora::ReverseLRAData(list);
    const std::vector<std::array<long double, 4>> reversed = {
        {40, 7, 90, 3}, {30, 13, 60, 2}, {20, 11, 45, 1}, {10, 17, 5, 4}};
    EXPECT_EQ(Rows(list), reversed);
    pivora::ReverseLRAData(list);
    EXPECT_EQ(Rows(list), before);
}

TEST_F(Commands, InsertDeleteAndBendCount)
{
    TypeRows(kThreeBends);
    LRA().SetCurrentGridCell(1, 2);
    Window->findChild<QAction *>(QStringLiteral("Action_InsertLRARow"))->trigger();
    ASSERT_EQ(Window->Part().LRAdata().ObjectCount(), 5);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 0);
    EXPECT_EQ(Window->Part().LRAdata().Objects(2)->L(), 200);
    EXPECT_EQ(Window->findChild<QPushButton *>(QStringLiteral("sBitBtn_SetBendCount"))->text(), "Bend Count: 4");

    // A selection of two rows deletes both.
    LRA().setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);
    Window->findChild<QAction *>(QStringLiteral("Action_DeleteLRARow"))->trigger();
    ASSERT_EQ(Window->Part().LRAdata().ObjectCount(), 3);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 150);
    EXPECT_EQ(LRA().RowCount(), 4);
    EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("Panel_PointNumber"))->text(), "Points: 4");

    // Deleting never leaves fewer than two rows.
    LRA().clearSelection();
    LRA().setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 0), true);
    LRA().SetCurrentGridCell(1, 1);
    LRA().setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 0), true);
    Window->findChild<QAction *>(QStringLiteral("Action_DeleteLRARow"))->trigger();
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 2);
    Window->findChild<QAction *>(QStringLiteral("Action_DeleteLRARow"))->trigger();
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 2);
}

TEST_F(Commands, CapacityStopsAtAHundredBends)
{
    EXPECT_FALSE(Window->Part().SetBendCount(250));
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), pivora::kMaxLRARows);
    ASSERT_EQ(Messages.Informs.size(), 1);
    EXPECT_TRUE(Messages.Informs[0].contains("at most 101 LRA rows (100 bends)"));
    EXPECT_EQ(XYZ().RowCount(), 103);

    LRA().SetCurrentGridCell(1, 5);
    Window->findChild<QAction *>(QStringLiteral("Action_InsertLRARow"))->trigger();
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), pivora::kMaxLRARows);
    EXPECT_EQ(Messages.Informs.size(), 2);
    EXPECT_TRUE(Window->Part().SetBendCount(100));
}

TEST_F(Commands, BendCountDialogSetsOrCancels)
{
    const TModalWatch setThree([](QDialog *d) {
        auto *form = qobject_cast<pivora::TForm_SetBendCount *>(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->sDecimalSpinEdit_BendCount->value(), 1);
        form->sDecimalSpinEdit_BendCount->setValue(3);
        form->accept();
    });
    Window->findChild<QPushButton *>(QStringLiteral("sBitBtn_SetBendCount"))->click();
    EXPECT_TRUE(setThree.Acted());
    EXPECT_EQ(Window->Part().LRAdata().Bends(), 3);
    const TModalWatch cancelSeven([](QDialog *d) {
        static_cast<pivora::TForm_SetBendCount *>(d)->sDecimalSpinEdit_BendCount->setValue(7);
        d->reject();
    });
    Window->findChild<QPushButton *>(QStringLiteral("sBitBtn_SetBendCount"))->click();
    EXPECT_TRUE(cancelSeven.Acted());
    EXPECT_EQ(Window->Part().LRAdata().Bends(), 3);
}

TEST_F(Commands, ReverseTwiceGivesTheTubeBack)
{
    TypeRows(kThreeBends);
    const auto before = Rows(Window->Part().LRAdata());
    const QString end = XYZ().Cells(1, 5);
    Window->Part().ReverseLRA();
    EXPECT_EQ(LRA().Cells(1, 1), "120.00");
    EXPECT_EQ(LRA().Cells(3, 1), "60.00");
    Window->Part().ReverseLRA();
    EXPECT_EQ(Rows(Window->Part().LRAdata()), before);
    EXPECT_EQ(XYZ().Cells(1, 5), end);
}

TEST_F(Commands, ClearAsksFirst)
{
    TypeRows(kThreeBends);
    Messages.Answer = platform::TAnswer::No;
    Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_ClearLRA"))->click();
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 4);
    Messages.Answer = platform::TAnswer::Yes;
    Window->findChild<QToolButton *>(QStringLiteral("SpeedButton_ClearLRA"))->click();
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 2);
    EXPECT_EQ(Messages.Questions.last(), "This will clear the LRA grid data.  Are you sure this is OK?");
}

TEST_F(Commands, CalcSetupCaptionsAndBendTypePanel)
{
    struct Case {
        int length, bend, direction, rotation;
        const char *caption;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "Calc Setup: IncLen, IncRot, RotCCW"},
        {1, 0, 0, 0, "Calc Setup: AbsLen, DrawBend, IncRot, RotCCW"},
        {1, 1, 1, 0, "Calc Setup: AbsLen, CompBend, IncRot, RotCW"},
        {0, 1, 1, 1, "Calc Setup: IncLen, AbsRot, RotCW"},
    };
    for (const Case &c : cases) {
        Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_LengthCalc1"))->Item(c.length)->click();
        Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_LengthCalc3"))->Item(c.bend)->click();
        Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_RotationDirection"))->Item(c.direction)->click();
        Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_RotationCalc"))->Item(c.rotation)->click();
        EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("Label_CalcSetup"))->text(), c.caption);
        EXPECT_EQ(Window->findChild<QWidget *>(QStringLiteral("sPanel_BendType"))->isVisible(), c.length == 1) << c.caption;
    }
}

TEST_F(Commands, AbsoluteLengthsShowTheSameTubeFromTheCutLength)
{
    TypeRows(kThreeBends);
    const QString end = XYZ().Cells(2, 5);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1000);
    EXPECT_EQ(LRA().Cells(1, 1), "100"); // incremental: the cut length changes nothing
    Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_LengthCalc1"))->Item(1)->click();
    EXPECT_EQ(LRA().Cells(1, 1), "900.00");
    EXPECT_EQ(XYZ().Cells(2, 5), end);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1100);
    EXPECT_EQ(LRA().Cells(1, 1), "1000.00");
    // Typing an absolute length converts back to the internal form.
    Type(1, 1, "950");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 150);
}

TEST_F(Commands, TypingTheCutLengthUnderAbsoluteLengthsKeepsTheTypedText)
{
    TypeRows(kThreeBends);
    Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_LengthCalc1"))->Item(1)->click();
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    auto *edit = Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setFocus();
    edit->selectAll();
    for (const char *key : {"1", "0", "0", "0"}) {
        QKeyEvent press(QEvent::KeyPress, QKeySequence(QString::fromLatin1(key))[0].key(), Qt::NoModifier,
                        QString::fromLatin1(key));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_DOUBLE_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->value(), 1000);
    EXPECT_EQ(LRA().Cells(1, 1), "900.00");
}

TEST_F(Commands, PropertiesMasksSplitAngleAndColumnNames)
{
    TypeRows({{"100", "", "45.6", "50"}, {"200", "", "", ""}});
    const TModalWatch watch([](QDialog *d) {
        auto *p = qobject_cast<pivora::TForm_Properties *>(d);
        ASSERT_NE(p, nullptr);
        p->SpinEdit_Angle->setValue(0);
        p->SpinEdit_DistanceMM->setValue(3);
        p->SetColumnName(0, "Feed");
        d->accept();
    });
    Window->findChild<QAction *>(QStringLiteral("Action_Properties"))->trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_EQ(LRA().Cells(3, 1), "46");
    EXPECT_EQ(LRA().Cells(1, 1), "100.000");
    EXPECT_EQ(XYZ().Cells(1, 1), "0.000");
    EXPECT_EQ(LRA().Cells(1, 0), "Feed");
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->decimals(), 3);

    // A bend at or above the split angle is halved: one more point.
    Type(3, 1, "170");
    EXPECT_EQ(XYZ().RowCount(), 4);
    pivora::TPartProperties props = Window->Part().Properties();
    props.SplitAngle = 160;
    Window->Part().SetProperties(props);
    EXPECT_EQ(XYZ().RowCount(), 5);
    Window->findChild<pivora::TForm_Properties *>(QStringLiteral("Form_Properties"))->ResetSplitToDefault();
    EXPECT_EQ(Window->findChild<pivora::TForm_Properties *>(QStringLiteral("Form_Properties"))->GetAngleToSplit(), 178);
    Window->findChild<pivora::TForm_Properties *>(QStringLiteral("Form_Properties"))->RealEdit_SplitAtAngle->setValue(500);
    EXPECT_EQ(Window->findChild<pivora::TForm_Properties *>(QStringLiteral("Form_Properties"))->GetAngleToSplit(), 179);
    Window->findChild<pivora::TForm_Properties *>(QStringLiteral("Form_Properties"))->RealEdit_SplitAtAngle->setValue(0);
    EXPECT_EQ(Window->findChild<pivora::TForm_Properties *>(QStringLiteral("Form_Properties"))->GetAngleToSplit(), 1);
}

TEST(Properties, MasksFollowDecimalsAndUnit)
{
    pivora::TForm_Properties p;
    bool inches = false;
    p.SetInchUnitsQuery([&inches] { return inches; });
    EXPECT_EQ(p.GetFormatANGLE(), "0.00");
    EXPECT_EQ(p.GetFormatLinear(), "0.00");
    inches = true;
    EXPECT_EQ(p.GetFormatLinear(), "0.000");
    EXPECT_EQ(p.GetDecimalLinear(), 3);
    p.SetAngleDecimals(0);
    EXPECT_EQ(p.GetFormatANGLE(), "0");
    p.SetMMDecimals(12);
    EXPECT_EQ(p.GetFormatMM(), "0.00000000");
}

TEST_F(Commands, DistanceConverter)
{
    TypeRows(kThreeBends);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setValue(25.4);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(508);

    Window->Part().ConvertDistances(pivora::TDistanceConversion::ByFactor, 2, "2.000");
    EXPECT_EQ(Messages.Questions.last(), "Convert the data by multiplying it with 2.000?");
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 400);
    EXPECT_EQ(Window->Part().LRAdata().Objects(2)->CLR(), 80);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->R(), 45);
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->A(), 90);
    EXPECT_DOUBLE_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->value(), 50.8);
    EXPECT_DOUBLE_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->value(), 1016);
    EXPECT_FALSE(Window->Part().InchUnits());

    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_TRUE(Window->Part().InchUnits());
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(1)->L()), 400 / 25.4, 1e-12);
    EXPECT_DOUBLE_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->value(), 2.0);
    EXPECT_EQ(LRA().Cells(1, 2), "15.748");

    // Already in inches: the second conversion asks, and No skips it.
    const qsizetype asked = Messages.Questions.size();
    Messages.Answer = platform::TAnswer::No;
    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_EQ(Messages.Questions.size(), asked + 1);
    EXPECT_TRUE(Messages.Questions.last().startsWith(
        "The Using Unit radio button in the Setup page is already marked \"Inches\"."));
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(1)->L()), 400 / 25.4, 1e-12);
    Messages.Answer = platform::TAnswer::Yes;
    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(1)->L()), 400 / 25.4 / 25.4, 1e-12);

    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToMillimeters, 1, QString());
    EXPECT_FALSE(Window->Part().InchUnits());
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(1)->L()), 400 / 25.4, 1e-9);
}

TEST(ConvertDistances, StartsOnInchesWithFactorOne)
{
    pivora::TForm_ConvertDistances d;
    EXPECT_EQ(d.Conversion(), pivora::TDistanceConversion::ToInches);
    EXPECT_EQ(d.Factor(), 1);
    d.RadioButton_ConvertOther->setChecked(true);
    EXPECT_EQ(d.Conversion(), pivora::TDistanceConversion::ByFactor);
}

TEST_F(Commands, CopyAsTextAndHtmlAndPasteBack)
{
    TypeRows(kThreeBends);
    PopupCommand("Action_CopyEntireLRA");
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("\tLength\tRotation\tBend\tRadius\r\n"));
    EXPECT_TRUE(text.contains("  2\t200\t45.00\t90.00\t50\r\n"));

    Window->findChild<QAction *>(QStringLiteral("Action_CopyXYZHtml"))->trigger();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasHtml());
    EXPECT_TRUE(mime->html().contains("<th>Point</th>"));
    EXPECT_TRUE(mime->html().contains("<td>150.00</td>"));

    // The selected value cells of the LRA grid, pasted back into a cleared grid of four rows.
    LRA().SetCurrentGridCell(1, 1);
    LRA().setRangeSelected(QTableWidgetSelectionRange(0, 0, 3, 3), true);
    PopupCommand("Action_CopySelectedLRA");
    const auto before = Rows(Window->Part().LRAdata());
    Window->Part().ClearLRAdata();
    Window->Part().SetBendCount(3);
    LRA().clearSelection();
    LRA().SetCurrentGridCell(1, 1);
    PopupCommand("Action_PasteToLRA");
    EXPECT_EQ(Rows(Window->Part().LRAdata()), before);
    EXPECT_TRUE(Messages.Informs.isEmpty());

    // More rows than the grid has: only the existing rows are filled, with a message.
    Window->Part().SetBendCount(1);
    LRA().SetCurrentGridCell(1, 1);
    PopupCommand("Action_PasteToLRA");
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 2);
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 100);
    EXPECT_EQ(Messages.Informs.size(), 1);
}

TEST_F(Commands, PasteSelectionFillsOnlyTheSelectedCells)
{
    TypeRows(kThreeBends);
    QGuiApplication::clipboard()->setText("7\t8\r\n9\t10\r\n");
    LRA().clearSelection();
    LRA().setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    PopupCommand("Action_PasteSelectionToLRA");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 7);
    EXPECT_EQ(Window->Part().LRAdata().Objects(1)->L(), 200);
    EXPECT_EQ(LRA().Cells(2, 1), pivora::kDashText);
}

TEST_F(Commands, PrintsEachGridToPdf)
{
    TypeRows(kThreeBends);
    for (pivora::TCellGridWidget *grid : {&LRA(), &XYZ()}) {
        const QString file = TempPath(grid->objectName() + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        pivora::PrintCellGrid(*grid, grid->font(), printer);
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        EXPECT_GT(pdf.size(), 1000);
    }
}

TEST_F(Commands, MenuStatesFollowTheCurrentRow)
{
    EXPECT_FALSE(Window->findChild<QAction *>(QStringLiteral("Action_DeleteLRARow"))->isEnabled());
    TypeRows(kThreeBends);
    LRA().SetCurrentGridCell(1, 2);
    emit Window->findChild<QMenu *>(QStringLiteral("PopupMenu_GridLRA"))->aboutToShow();
    EXPECT_TRUE(Window->findChild<QAction *>(QStringLiteral("Action_InsertLRARow"))->isEnabled());
    EXPECT_TRUE(Window->findChild<QAction *>(QStringLiteral("Action_DeleteLRARow"))->isEnabled());
    EXPECT_FALSE(Window->findChild<QAction *>(QStringLiteral("Action_UndoLastChange"))->isEnabled());
    EXPECT_EQ(Window->findChild<QAction *>(QStringLiteral("Action_SaveAs"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Window->findChild<QAction *>(QStringLiteral("Action_ConvertUnits"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_FALSE(Window->findChild<QAction *>(QStringLiteral("Action_TransferToFenwright"))->isEnabled());
}

// The edits show the diameter and the cut length with the unit's decimals; the values behind
// them keep every digit through unit switches and conversions.
TEST_F(Commands, UnitSwitchesAndConversionsKeepDiameterAndCutLengthWhole)
{
    TypeRows({{"100", "", "90", "50"}, {"200", "", "", ""}});
    pivora::TPartProperties props = Window->Part().Properties();
    props.MMDecimals = 4;
    props.InchDecimals = 2;
    Window->Part().SetProperties(props);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setValue(33.3333);
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1000.1234);

    Window->findChild<QRadioButton *>(QStringLiteral("RadioButton_Inch"))->click();
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->text(), "33.33");
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->text(), "1000.12");
    // Calculate Last Length reads the whole cut length, not the one shown.
    testsupport::TModalWatch watch([](QDialog *d) { static_cast<pivora::TForm_Question *>(d)->BitBtn1->click(); });
    Window->findChild<QAction *>(QStringLiteral("Action_CalcLastLength"))->trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(1)->L()), static_cast<double>(1000.1234L - 100 - pivora::ArcLength(90, 50)), 1e-9);

    Window->findChild<QRadioButton *>(QStringLiteral("RadioButton_Millimeter"))->click();
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->text(), "33.3333");
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->text(), "1000.1234");
    EXPECT_DOUBLE_EQ(static_cast<double>(Window->Part().OutsideDiameter()), 33.3333);

    // Millimetres with 2 decimals, inches with 3: 33.33 mm shows as 1.312 in and comes back as 33.33.
    props.MMDecimals = 2;
    props.InchDecimals = 3;
    Window->Part().SetProperties(props);
    Window->Part().SetOutsideDiameter(33.33L);
    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToInches, 1, QString());
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->text(), "1.312");
    Window->Part().ConvertDistances(pivora::TDistanceConversion::ToMillimeters, 1, QString());
    EXPECT_EQ(Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->text(), "33.33");
    EXPECT_NEAR(static_cast<double>(Window->Part().OutsideDiameter()), 33.33, 1e-12);
    EXPECT_NEAR(static_cast<double>(Window->Part().CutLength()), 1000.1234, 1e-9);
}

TEST_F(Commands, CalcLastLengthAsksInTheQuestionWindow)
{
    TypeRows({{"100", "", "90", "50"}, {"200", "45", "90", "50"}, {"300", "", "", ""}});
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_CutLength"))->setValue(1000);
    const TModalWatch watch([](QDialog *d) {
        auto *q = qobject_cast<pivora::TForm_Question *>(d);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(q->Message().startsWith("Calculate Last Length\n"));
        EXPECT_TRUE(q->ShowCancel());
        q->BitBtn1->click();
    });
    Window->findChild<QAction *>(QStringLiteral("Action_CalcLastLength"))->trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_NEAR(static_cast<double>(Window->Part().LRAdata().Objects(2)->L()), 542.9204, 1e-4);
}

// Ctrl+U and Ctrl+A reach their commands from every kind of field, and the field keeps its text.
TEST_F(Commands, MenuShortcutsWinOverTheKeysOfTheFocusedField)
{
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    int saveAs = 0;
    Window->Hooks().SaveFileAs = [&saveAs] { ++saveAs; };
    auto press = [](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
        if (QWidget *focus = QApplication::focusWidget())
            QApplication::sendEvent(focus, &event);
        else
            ADD_FAILURE() << "no widget has the focus";
    };
    struct TField {
        const char *name;
        std::function<void()> focusAndType;
        std::function<QString()> text;
    };
    const std::vector<TField> fields = {
        {"line edit",
         [this] {
             Window->findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->setFocus();
             Window->findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->setText("Frame");
         },
         [this] { return Window->findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->text(); }},
        {"spin box",
         [this] {
             Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setFocus();
             Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setValue(12);
         },
         [this] { return Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->text(); }},
        {"notes",
         [this] {
             Window->findChild<pivora::TNotesBox *>(QStringLiteral("Memo_OtherNotes"))->setFocus();
             Window->findChild<pivora::TNotesBox *>(QStringLiteral("Memo_OtherNotes"))->setPlainText("Frame");
         },
         [this] { return Window->findChild<pivora::TNotesBox *>(QStringLiteral("Memo_OtherNotes"))->toPlainText(); }},
        {"cell editor",
         [this] {
             LRA().setFocus();
             LRA().SetCurrentGridCell(1, 1);
             LRA().editItem(LRA().item(0, 0)); // the grid's cell (1, 1)
             if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                 editor->setText("125");
         },
         // Opening a dialog commits an open cell editor: the typed text then stands in the cell.
         [this] {
             auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
             return editor ? editor->text() : LRA().Cells(1, 1);
         }},
    };
    for (const TField &field : fields) {
        SCOPED_TRACE(field.name);
        field.focusAndType();
        QApplication::processEvents();
        const QString typed = field.text();
        const int before = saveAs;
        press(Qt::Key_A);
        EXPECT_EQ(saveAs, before + 1);
        EXPECT_EQ(field.text(), typed);
        {
            testsupport::TModalWatch watch(
                [](QDialog *d) {
                    EXPECT_NE(qobject_cast<pivora::TForm_ConvertDistances *>(d), nullptr);
                    d->reject();
                },
                std::chrono::seconds(2), QStringLiteral("distance converter"));
            press(Qt::Key_U);
        }
        // With no window manager the closed dialog hands the activation back only when asked.
        QApplication::setActiveWindow(Window.get());
        EXPECT_EQ(field.text(), typed);
    }

    // The edit commands, now first in line, still work on the field: here the spin box's text.
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->setFocus();
    Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->selectAll();
    QGuiApplication::clipboard()->clear();
    press(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Window->findChild<QDoubleSpinBox *>(QStringLiteral("RealEdit_OD"))->text());
}

TEST_F(Commands, EnterInTheGeneralEditsMovesOn)
{
    Window->activateWindow();
    QApplication::setActiveWindow(Window.get());
    Window->findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Window->findChild<QLineEdit *>(QStringLiteral("Edit_PartName")), &enter);
    EXPECT_EQ(QApplication::focusWidget(), Window->findChild<QLineEdit *>(QStringLiteral("Edit_CustomerName")));
}

TEST_F(Commands, PanelsCollapseAndComeBackAtTheirWidth)
{
    const int general = Window->findChild<QFrame *>(QStringLiteral("sPanel_General"))->width();
    Window->findChild<QToolButton *>(QStringLiteral("sBitBtn_GeneralPanelSize"))->click();
    QApplication::processEvents();
    EXPECT_LT(Window->findChild<QFrame *>(QStringLiteral("sPanel_General"))->width(), 40);
    Window->findChild<QToolButton *>(QStringLiteral("sBitBtn_GeneralPanelSize"))->click();
    QApplication::processEvents();
    EXPECT_EQ(Window->findChild<QFrame *>(QStringLiteral("sPanel_General"))->width(), general);

    const int xyz = Window->findChild<QFrame *>(QStringLiteral("sPanel_XYZ"))->width();
    Window->findChild<QToolButton *>(QStringLiteral("sBitBtn_XYZPanelSize"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(XYZ().isVisible());
    Window->findChild<QToolButton *>(QStringLiteral("sBitBtn_XYZPanelSize"))->click();
    QApplication::processEvents();
    EXPECT_EQ(Window->findChild<QFrame *>(QStringLiteral("sPanel_XYZ"))->width(), xyz);
    EXPECT_TRUE(XYZ().isVisible());
}

TEST_F(Commands, SettingsSurviveARestart)
{
    TypeRows(kThreeBends);
    Window->findChild<pivora::TRadioGroup *>(QStringLiteral("RadioGroup_RotationCalc"))->Item(1)->click();
    Window->findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->setText("Frame tube");
    Window->findChild<pivora::TNotesBox *>(QStringLiteral("Memo_OtherNotes"))->setPlainText("first\nsecond");
    pivora::TPartProperties props = Window->Part().Properties();
    props.AngleDecimals = 1;
    props.ColumnNames[3] = QStringLiteral("CLR");
    Window->Part().SetProperties(props);
    QFont font = LRA().font();
    font.setPointSize(12);
    LRA().SetGridFont(font);
    Window->findChild<QToolButton *>(QStringLiteral("sBitBtn_XYZPanelSize"))->click();
    const auto rows = Rows(Window->Part().LRAdata());
    Window->close();

    pivora::TForm_Main again(&Messages, false);
    again.SetSettingsFileName(SettingsFile());
    again.show();
    QApplication::processEvents();
    const auto *lra = again.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_LRAdata"));
    const auto *xyz = again.findChild<pivora::TCellGridWidget *>(QStringLiteral("AdvStringGrid_XYZdata"));
    EXPECT_EQ(Rows(again.Part().LRAdata()), rows);
    EXPECT_EQ(again.Part().CalcSetupData().CalcSetup4(), pivora::TCalcType4::ctAbsoluteRotation);
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("Edit_PartName"))->text(), "Frame tube");
    EXPECT_EQ(again.findChild<pivora::TNotesBox *>(QStringLiteral("Memo_OtherNotes"))->toPlainText(), "first\nsecond");
    EXPECT_EQ(again.Part().Properties().AngleDecimals, 1);
    EXPECT_EQ(lra->Cells(4, 0), "CLR");
    EXPECT_EQ(lra->font().pointSize(), 12);
    EXPECT_EQ(again.SettingsState().ExpandedPanelXYZ, 0);
    EXPECT_FALSE(xyz->isVisible());
    EXPECT_EQ(xyz->RowCount(), 6);
    EXPECT_EQ(again.windowTitle(), "Pivora - [Untitled]");
}

TEST_F(Commands, DroppingFilesOpensOnlyTheFirst)
{
    QStringList opened;
    Window->Hooks().OpenDataFile = [&opened](const QString &file) { opened << file; };
    Window->WMDropFiles({"/tmp/a.QVK", "/tmp/b.QVK", "/tmp/c.QVK"});
    EXPECT_EQ(opened, QStringList{"/tmp/a.QVK"});
    EXPECT_TRUE(Messages.Questions.isEmpty());
}

TEST_F(Commands, ClipboardListShowsTheDataText)
{
    TypeRows(kThreeBends);
    const TModalWatch watch([](QDialog *d) {
        auto *list = qobject_cast<pivora::TForm_ClipboardList *>(d);
        ASSERT_NE(list, nullptr);
        const QString text = list->Memo->toPlainText();
        EXPECT_TRUE(text.startsWith("[Veltrane File Type]=Pivora Calculator Data File v.2\n"));
        EXPECT_TRUE(text.contains("[LRA]=4\n"));
        list->Memo->setPlainText("edited");
        list->CopyAllClick();
    });
    Window->findChild<QAction *>(QStringLiteral("Action_ShowClipboardList"))->trigger();
    EXPECT_TRUE(watch.Acted());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "edited");
    EXPECT_EQ(Window->Part().LRAdata().ObjectCount(), 4);
}

TEST(Splash, ClosesByItselfAtStartAndStaysAsVersionWindow)
{
    pivora::TSplashV splash;
    int reads = 0;
    splash.SetVersionSource([&reads] {
        ++reads;
        return pivora::TVersionTexts{};
    });
    splash.ShowAtStart();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.isModal());
    EXPECT_TRUE(splash.Timer_PauseOnScreen->isActive());
    EXPECT_EQ(splash.Timer_PauseOnScreen->interval(), 4000);
    EXPECT_FALSE(splash.sButton_Close->isVisible());
    EXPECT_EQ(splash.sLabel_Version->text(), "Version: Missing version, Missing comment, Missing legal copyright");
    EXPECT_EQ(reads, 1);
    splash.Timer_PauseOnScreenTimer();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.OnScreenTimeComplete());

    splash.SetVersionSource([&reads] {
        ++reads;
        return pivora::TVersionTexts{true, "1.2.3.4", "Bend data", "(c) Veltrane"};
    });
    const TModalWatch watch(
        [&splash](QDialog *d) {
            EXPECT_EQ(d, &splash);
            EXPECT_FALSE(splash.Timer_PauseOnScreen->isActive());
            EXPECT_TRUE(splash.sButton_Close->isVisible());
            EXPECT_EQ(splash.sLabel_Version->text(), "Version: 1.2.3.4, Bend data, (c) Veltrane");
            splash.sButton_Close->click();
        },
        10s, QStringLiteral("version window"));
    EXPECT_EQ(splash.ShowAsVersionWindow(), QDialog::Accepted);
    EXPECT_TRUE(watch.Acted());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.isModal());
    EXPECT_EQ(reads, 2); // one read of the version block per showing
}

TEST(Splash, ACloseWhileTheVersionWindowIsBeingShownEndsTheShowing)
{
    // Before the application's loop runs, Qt handles pending events while it shows a splash-screen
    // window: the Close click below arrives there, before any dialog loop listens.
    pivora::TSplashV splash;
    splash.SetVersionSource([] { return pivora::TVersionTexts{}; });
    bool clicked = false;
    QTimer::singleShot(0, &splash, [&] {
        clicked = true;
        splash.sButton_Close->click();
    });
    const testsupport::TLoopDeadline deadline(10s, QStringLiteral("the version window"));
    EXPECT_EQ(splash.ShowAsVersionWindow(), QDialog::Accepted);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.isModal());
}

TEST(Splash, LabelShowsTheVersionBlockOfTheProgramFile)
{
    const QString missing = "Version: Missing version, Missing comment, Missing legal copyright";
    const struct {
        const char *What;
        QString File;
        QString Label;
    } cases[] = {
        {"version 1.2.3.4", PV_VERSION_PROBE, "Version: 1.2.3.4, Probe build, Copyright \"Probe\" 2024"},
        {"no block", QCoreApplication::applicationFilePath(), missing},
        {"no file", "/nonexistent/pivora", missing},
    };
    for (const auto &c : cases) {
        pivora::TSplashV splash;
        splash.SetVersionSource([&c] { return pivora::ReadVersionTexts(c.File); });
        splash.show();
        EXPECT_EQ(splash.sLabel_Version->text(), c.Label) << c.What;
    }
    // Without a source of its own it reads the running program, here one without a block.
    pivora::TSplashV own;
    own.show();
    EXPECT_EQ(own.sLabel_Version->text(), missing);
}

TEST(Splash, ReadsTheProgramFileOncePerShowing)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("pivora");
    ASSERT_TRUE(QFile::copy(PV_VERSION_PROBE, program));
    TOpenCounter counter(program);
    ASSERT_TRUE(counter.Valid());
    pivora::TSplashV splash;
    splash.SetVersionSource([&program] { return pivora::ReadVersionTexts(program); });
    splash.show();
    EXPECT_EQ(counter.Opens(), 1);
    EXPECT_EQ(splash.GetVersionText(), "1.2.3.4");
    EXPECT_EQ(splash.GetCopyrightText(), "Copyright \"Probe\" 2024");
    splash.hide();
    splash.show();
    EXPECT_EQ(counter.Opens(), 2);
}

TEST(QuestionWindow, OkShowsCancelAgainForTheNextUse)
{
    pivora::TForm_Question q;
    q.SetShowCancel(false);
    q.SetMessage("Go on?");
    const TModalWatch clickOk([](QDialog *d) { static_cast<pivora::TForm_Question *>(d)->BitBtn1->click(); });
    EXPECT_EQ(q.exec(), 1);
    EXPECT_TRUE(clickOk.Acted());
    EXPECT_TRUE(q.ShowCancel());
    const TModalWatch clickCancel([](QDialog *d) { static_cast<pivora::TForm_Question *>(d)->BitBtn2->click(); });
    EXPECT_EQ(q.exec(), 2);
    EXPECT_TRUE(clickCancel.Acted());
}

} // namespace
