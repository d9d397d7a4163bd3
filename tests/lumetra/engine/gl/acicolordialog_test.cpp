/*
 * Checks the ACI colour palette and dialog. TqzvglACIPalette maps colour numbers 10..249 to
 * 15-pixel cells and back, and TqzvglDialog_ACIColor paints those cells from the colour table.
 * TqzvglACIColorDialog owns the dialog, keeps the selected number and reports each change through
 * OnColorChange. Clicks on cells, swatches and the ByLayer button drive the selection, while
 * SetAllowLogical decides whether 0 and other logical numbers are kept.
 */
#include "lumetra/engine/gl/acicolordialog.h"

#include "support/modalwatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace lumetra;
using testsupport::TModalWatch;

namespace {

// Gives the colour a number is expected to show: the table's RGB floats are turned into a colour
// value and then into a QColor.
QColor TableColor(int aci)
{
    TqzvglColorsList colors;
    TqzvglColor3 rgb{0, 0, 0};
    colors.AciToRgb(aci, rgb, true);
    return ColorOfValue(RGBFloatsToTColor(rgb[0], rgb[1], rgb[2]));
}

} // namespace

TEST(ACIPalette, CellsLieInColumnsOfTenWithTheBrightestInTheMiddle)
{
    struct TCase {
        int Aci;
        QRect Cell;
    };
    // The column is the tens digit minus one, with columns 16 px apart from x 10: 240 is column
    // 23, at x 10 + 23·16 = 378. Even units digits climb from y 82 by 8 per unit, so 8 gives 18.
    // Odd ones fall from y 104 by 8 per unit above 1, so 9 gives 168 and 5 gives 136. Numbers
    // outside 10..249 have an empty cell.
    const std::vector<TCase> cases{
        {10, {10, 82, 15, 15}},  {18, {10, 18, 15, 15}},   {12, {10, 66, 15, 15}},
        {11, {10, 104, 15, 15}}, {19, {10, 168, 15, 15}},  {20, {26, 82, 15, 15}},
        {145, {218, 136, 15, 15}}, {240, {378, 82, 15, 15}}, {249, {378, 168, 15, 15}},
        {9, {}}, {250, {}}, {0, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TqzvglACIPalette::CellRect(c.Aci), c.Cell) << "colour " << c.Aci;
        if (!c.Cell.isEmpty()) {
            EXPECT_EQ(TqzvglACIPalette::TagAt(c.Cell.center()), c.Aci);
            // Cells are 15 wide but 16 apart, so the pixel 15 right of a cell's top left lies in
            // the gap, which has tag 0.
            EXPECT_EQ(TqzvglACIPalette::TagAt(c.Cell.topLeft() + QPoint(15, 0)), 0) << "the gap right of " << c.Aci;
        }
    }
    // Every number 10..249 has its own cell.
    for (int aci = 10; aci <= 249; ++aci)
        EXPECT_EQ(TqzvglACIPalette::TagAt(TqzvglACIPalette::CellRect(aci).topLeft()), aci);
}

TEST(ACIColorDialog, PaintsThePaletteFromTheColourTable)
{
    TqzvglDialog_ACIColor dialog;
    dialog.show();
    const QImage image = dialog.Palette()->grab().toImage();
    // Each cell is sampled at its centre and compared with the table's colour for that number.
    for (int aci : {10, 11, 19, 40, 141, 145, 249})
        EXPECT_EQ(image.pixelColor(TqzvglACIPalette::CellRect(aci).center()), TableColor(aci)) << "colour " << aci;
    EXPECT_EQ(TableColor(145), QColor(76, 133, 153));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Color"));
    EXPECT_EQ(dialog.size(), QSize(445, 370));
}

TEST(ACIColorDialog, ClicksSelectShowAndReportTheColour)
{
    TqzvglACIColorDialog owner;
    std::vector<int> changes;
    owner.OnColorChange = [&](TqzvglACIColorDialog *sender, int aci) {
        EXPECT_EQ(sender, &owner);
        changes.push_back(aci);
    };
    TqzvglDialog_ACIColor *dialog = owner.Dialog();
    dialog->show();
    // A new owner starts at 256, shown as BYLAYER with a black preview.
    EXPECT_EQ(owner.SelectedColor(), 256);
    EXPECT_EQ(dialog->Edit1()->text(), QStringLiteral("BYLAYER"));
    EXPECT_EQ(dialog->Panel3()->Color(), QColor(Qt::black));

    // A palette cell reports once.
    QTest::mouseClick(dialog->Palette(), Qt::LeftButton, {}, TqzvglACIPalette::CellRect(145).center());
    EXPECT_EQ(owner.SelectedColor(), 145);
    EXPECT_EQ(dialog->Edit1()->text(), QStringLiteral("145"));
    EXPECT_EQ(dialog->Panel3()->Color(), QColor(76, 133, 153));
    EXPECT_EQ(changes, std::vector<int>{145});

    // A press between cells selects nothing.
    QTest::mouseClick(dialog->Palette(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(owner.SelectedColor(), 145);

    // Standard and grey swatches report twice.
    changes.clear();
    QTest::mouseClick(dialog->Swatch(3), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(owner.SelectedColor(), 3);
    EXPECT_EQ(dialog->Edit1()->text(), QStringLiteral("Green"));
    EXPECT_EQ(dialog->Panel3()->Color(), QColor(0, 255, 0));
    QTest::mouseClick(dialog->Swatch(252), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(dialog->Edit1()->text(), QStringLiteral("252"));
    EXPECT_EQ(dialog->Panel3()->Color(), QColor(132, 132, 132));
    // Each swatch click fires OnColorChange twice with the same number.
    EXPECT_EQ(changes, (std::vector<int>{3, 3, 252, 252}));

    // "ByLayer" reports once; "ByBlock" is there but hidden.
    changes.clear();
    QTest::mouseClick(dialog->Button3(), Qt::LeftButton);
    EXPECT_EQ(owner.SelectedColor(), 256);
    EXPECT_EQ(changes, std::vector<int>{256});
    EXPECT_FALSE(dialog->Button4()->isVisible());
}

TEST(ACIColorDialog, ShowsNamesAndKeepsLogicalColoursOnlyWhenAllowed)
{
    struct TCase {
        bool AllowLogical;
        int Set;
        int Selected;
        const char *Text;
        QColor Preview;
    };
    // With logical colours allowed, 0, 256 and numbers outside the table (300, -1) are kept as set
    // and preview black. Without them, 0 and -5 fall back to 7, White, while 256 is still kept.
    // Button3 is enabled exactly when logical colours are allowed.
    const std::vector<TCase> cases{
        {true, 0, 0, "BYBLOCK", QColor(0, 0, 0)},
        {true, 256, 256, "BYLAYER", QColor(0, 0, 0)},
        {true, 1, 1, "Red", QColor(255, 0, 0)},
        {true, 7, 7, "White", QColor(255, 255, 255)},
        {true, 300, 300, "300", QColor(0, 0, 0)},
        {true, -1, -1, "-1", QColor(0, 0, 0)},
        {false, 0, 7, "White", QColor(255, 255, 255)},
        {false, -5, 7, "White", QColor(255, 255, 255)},
        {false, 256, 256, "BYLAYER", QColor(0, 0, 0)},
        {false, 6, 6, "Magenta", QColor(255, 0, 255)},
    };
    for (const auto &c : cases) {
        TqzvglACIColorDialog owner;
        owner.SetAllowLogical(c.AllowLogical);
        owner.SetSelectedColor(c.Set);
        EXPECT_EQ(owner.SelectedColor(), c.Selected) << c.AllowLogical << " " << c.Set;
        EXPECT_EQ(owner.Dialog()->Edit1()->text(), QString::fromLatin1(c.Text)) << c.Set;
        EXPECT_EQ(owner.Dialog()->Panel3()->Color(), c.Preview) << c.Set;
        EXPECT_EQ(owner.Dialog()->Button3()->isEnabled(), c.AllowLogical);
    }
}

TEST(ACIColorDialog, ExecReturnsTheChosenColourOnOk)
{
    TqzvglACIColorDialog owner;
    // The watch acts on the dialog once exec shows it: it picks cell 40 and accepts, so exec
    // returns Accepted with 40 selected.
    TModalWatch watch([](QDialog *d) {
        auto *dialog = qobject_cast<TqzvglDialog_ACIColor *>(d);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->Palette(), Qt::LeftButton, {}, TqzvglACIPalette::CellRect(40).center());
        dialog->accept();
    });
    EXPECT_EQ(owner.Dialog()->exec(), QDialog::Accepted);
    // Acted confirms the watch really ran inside the modal loop.
    EXPECT_TRUE(watch.Acted());
    EXPECT_EQ(owner.SelectedColor(), 40);
}
