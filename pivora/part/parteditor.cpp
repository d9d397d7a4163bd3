#include "pivora/part/parteditor.h"

#include "pivora/calc/displayforms.h"
#include "pivora/calc/geometry.h"
#include "pivora/model/numtext.h"
#include "pivora/part/lrarows.h"
#include "pivora/part/notelines.h"
#include "platform/numbers.h"

#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace pivora {

namespace {

const QString kTitle = QStringLiteral("Pivora");
const QString kCapacityText = QStringLiteral("A part holds at most 101 LRA rows (100 bends).");
const QString kOverflowText = QStringLiteral("A value would grow too large to be held.  Nothing was changed.");
const QString kTooLargeToLoadText =
    kLoadErrorPrefix + QStringLiteral("A value of the LRA data is too large to be calculated.  The LRA data was not loaded.");
constexpr double kDistanceEditLimit = 1e12;

// The diameter and the cut length stay within what their edits show.
bool IsEditDistance(long double value) { return std::fabs(value) <= kDistanceEditLimit; }
long double EditDistance(long double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -static_cast<long double>(kDistanceEditLimit), static_cast<long double>(kDistanceEditLimit));
}

// The rows of From in To, whose default row stays as it is.
void CopyRows(const TLRAList &from, TLRAList &to)
{
    to.SetObjectCount(from.ObjectCount());
    for (int i = 0; i < from.ObjectCount(); ++i)
        to.Objects(i)->AssignFrom(*from.Objects(i));
}

// The display forms checked for every rows a part takes: between them they hold every sum the
// display conversions make (absolute lengths of both bend types, absolute rotations), so a
// switch of the calculation setup never shows a value beyond what a part holds.
TCalcSetupData AbsoluteForm(TCalcType3 bend, TCalcType4 rotation)
{
    TCalcSetupData form;
    form.SetCalcSetup1(TCalcType1::ctAbsolute);
    form.SetCalcSetup3(bend);
    form.SetCalcSetup4(rotation);
    return form;
}
const TCalcSetupData kCheckedForms[] = {
    AbsoluteForm(TCalcType3::ctDrawBend, TCalcType4::ctAbsoluteRotation),
    AbsoluteForm(TCalcType3::ctCompressionBend, TCalcType4::ctIncrementalRotation)};

} // namespace

QString DistanceEditText(long double value, int decimals)
{
    // Rounded to the places, then held within the range, as a spin box does with a value.
    double v = QString::number(static_cast<double>(value), 'f', decimals).toDouble();
    v = std::clamp(v, -kDistanceEditLimit, kDistanceEditLimit);
    const QLocale locale;
    QString text = locale.toString(v, 'f', decimals);
    if (std::abs(v) >= 1000.0)
        text.remove(locale.groupSeparator());
    return text;
}

// Collects what changed during one call (and the calls it makes) and sends it once at the end.
class TPartEditor::TChangeScope {
public:
    explicit TChangeScope(TPartEditor &editor) : F_Editor(editor) { ++F_Editor.F_ScopeDepth; }
    ~TChangeScope()
    {
        if (--F_Editor.F_ScopeDepth > 0 || !F_Editor.F_Pending)
            return;
        const TPartChanges what = F_Editor.F_Pending;
        F_Editor.F_Pending = {};
        emit F_Editor.Changed(what);
    }
    TChangeScope(const TChangeScope &) = delete;
    TChangeScope &operator=(const TChangeScope &) = delete;

private:
    TPartEditor &F_Editor;
};

TPartEditor::TPartEditor(platform::IMessageService &messages, QObject *parent)
    : QObject(parent), F_Messages(messages), F_LRAList(std::make_unique<TLRAList>()), F_DataStore(&messages)
{
    F_LRAList->SetObjectCount(2);
    F_XYZCells.SetGridColor(kValidCellColor);
    PutColumnTitlesLRA();
    const QString titles[] = {QStringLiteral("Point"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                              QStringLiteral("Radius")};
    for (int c = 0; c < 5; ++c)
        F_XYZCells.SetCells(c, 0, titles[c]);
}

TPartEditor::~TPartEditor() = default;

void TPartEditor::Inform(const QString &text) { F_Messages.Inform(kTitle, text); }

// ---------------------------------------------------------------------------------------------
// Calculation setup and general setup

void TPartEditor::SetCalcSetupData(const TCalcSetupData &setup)
{
    const TChangeScope scope(*this);
    F_CalcSetupData = setup;
    Mark(TPartChange::CalcSetup);
    Refresh();
}

QString TPartEditor::CalcSetupText() const
{
    const TCalcSetupData &s = F_CalcSetupData;
    QString text = QStringLiteral("Calc Setup: ");
    if (s.CalcSetup1() == TCalcType1::ctIncremental) {
        text += QStringLiteral("IncLen");
    } else {
        text += QStringLiteral("AbsLen");
        text += s.CalcSetup3() == TCalcType3::ctDrawBend ? QStringLiteral(", DrawBend") : QStringLiteral(", CompBend");
    }
    text += s.CalcSetup4() == TCalcType4::ctIncrementalRotation ? QStringLiteral(", IncRot") : QStringLiteral(", AbsRot");
    text += s.CalcSetup5() == TCalcType5::ctRotationCCW ? QStringLiteral(", RotCCW") : QStringLiteral(", RotCW");
    return text;
}

void TPartEditor::SetInchUnits(bool inches)
{
    if (inches == F_InchUnits)
        return;
    const TChangeScope scope(*this);
    F_InchUnits = inches;
    Mark(TPartChange::General);
    Refresh();
}

void TPartEditor::SetOutsideDiameter(long double value)
{
    const TChangeScope scope(*this);
    F_OutsideDiameter = EditDistance(value);
    Mark(TPartChange::General);
}

void TPartEditor::SetCutLength(long double value)
{
    const TChangeScope scope(*this);
    F_CutLength = EditDistance(value);
    Mark(TPartChange::General);
}

void TPartEditor::EditCutLength(long double value)
{
    const TChangeScope scope(*this);
    SetCutLength(value);
    if (F_CalcSetupData.CalcSetup1() == TCalcType1::ctAbsolute)
        Refresh();
}

QString TPartEditor::MaterialODText() const { return DistanceEditText(F_OutsideDiameter, LinearDecimals()); }

QString TPartEditor::CutLengthText() const { return DistanceEditText(F_CutLength, LinearDecimals()); }

QString TPartEditor::GeneralText(TGeneralText which) const { return F_GeneralTexts[static_cast<int>(which)]; }

void TPartEditor::SetGeneralText(TGeneralText which, const QString &text)
{
    QString &held = F_GeneralTexts[static_cast<int>(which)];
    if (held == text)
        return;
    const TChangeScope scope(*this);
    held = text;
    Mark(TPartChange::General);
}

void TPartEditor::SetNotes(const QStringList &lines)
{
    if (lines == F_Notes)
        return;
    const TChangeScope scope(*this);
    F_Notes = lines;
    Mark(TPartChange::General);
}

TDataFileFields TPartEditor::DataFileFields() const
{
    TDataFileFields f;
    f.Millimeters = !F_InchUnits;
    f.MaterialOD = MaterialODText();
    f.CutLength = CutLengthText();
    f.PartName = GeneralText(TGeneralText::PartName);
    f.CustomerName = GeneralText(TGeneralText::CustomerName);
    f.RevisionDate = GeneralText(TGeneralText::RevisionDate);
    f.RevisionNote = GeneralText(TGeneralText::RevisionNote);
    f.BenderType = GeneralText(TGeneralText::BenderType);
    f.Notes = F_Notes;
    return f;
}

void TPartEditor::ApplyDataFileFields(const TDataFileFields &fields)
{
    const TChangeScope scope(*this);
    F_InchUnits = !fields.Millimeters;
    // A text the edit already shows is the value it holds, perhaps with more decimals than shown.
    if (fields.MaterialOD != MaterialODText())
        F_OutsideDiameter = EditDistance(TextToFloatAnySeparator(fields.MaterialOD));
    if (fields.CutLength != CutLengthText())
        F_CutLength = EditDistance(TextToFloatAnySeparator(fields.CutLength));
    F_GeneralTexts[static_cast<int>(TGeneralText::PartName)] = fields.PartName;
    F_GeneralTexts[static_cast<int>(TGeneralText::CustomerName)] = fields.CustomerName;
    F_GeneralTexts[static_cast<int>(TGeneralText::RevisionDate)] = fields.RevisionDate;
    F_GeneralTexts[static_cast<int>(TGeneralText::RevisionNote)] = fields.RevisionNote;
    F_GeneralTexts[static_cast<int>(TGeneralText::BenderType)] = fields.BenderType;
    F_Notes = NoteLinesAsShown(fields.Notes);
    Mark(TPartChange::General);
}

// ---------------------------------------------------------------------------------------------
// Display properties

void TPartEditor::SetProperties(const TPartProperties &properties)
{
    const TChangeScope scope(*this);
    F_Properties = BoundedProperties(properties);
    Mark(TPartChange::Properties | TPartChange::General);
    Refresh();
}

QString TPartEditor::AngleFormat() const { return DecimalMask(F_Properties.AngleDecimals); }

QString TPartEditor::LinearFormat() const { return DecimalMask(LinearDecimals()); }

int TPartEditor::LinearDecimals() const { return F_InchUnits ? F_Properties.InchDecimals : F_Properties.MMDecimals; }

// ---------------------------------------------------------------------------------------------
// The LRA texts and the edit road

void TPartEditor::PutColumnTitlesLRA()
{
    F_LRACells.SetCells(0, 0, QString());
    for (int i = 0; i < 4; ++i)
        F_LRACells.SetCells(i + 1, 0, F_Properties.ColumnNames[static_cast<size_t>(i)]);
}

void TPartEditor::PutRowTitlesLRA()
{
    const int rc = F_LRACells.RowCount();
    for (int r = 1; r <= rc - 2; ++r)
        F_LRACells.SetCells(0, r, QStringLiteral("  ") + QString::number(r));
    if (rc >= 2)
        F_LRACells.SetCells(0, rc - 1, QStringLiteral("  LL"));
}

void TPartEditor::PutDashesLRA()
{
    const int last = F_LRACells.RowCount() - 1;
    if (last < 1)
        return;
    // A dash cell is never marked, whatever was typed or pasted there before.
    F_LRACells.SetCells(2, 1, kDashText);
    F_LRACells.SetColors(2, 1, kValidCellColor);
    for (int c = 2; c <= 4; ++c) {
        F_LRACells.SetCells(c, last, kDashText);
        F_LRACells.SetColors(c, last, kValidCellColor);
    }
}

void TPartEditor::RestoreLRADashes()
{
    const TChangeScope scope(*this);
    Mark(TPartChange::LRA);
    PutDashesLRA();
}

void TPartEditor::ClearLastDashesLRA()
{
    const int last = F_LRACells.RowCount() - 1;
    if (last < 1)
        return;
    for (int c = 2; c <= 4; ++c)
        F_LRACells.SetCells(c, last, QString());
}

void TPartEditor::EditLRACell(int col, int row, const QString &text)
{
    // Only the value cells of the part's rows take a commit: one for a row that went away while
    // it was on its way (a queued commit of a cell editor) changes nothing.
    if (col < 1 || col > 4 || !F_LRAList->InRange(row - 1) || row >= F_LRACells.RowCount())
        return;
    // A commit that arrives while the road runs (an editor losing its focus) keeps its text in
    // the cell but must not run the road a second time.
    if (F_InCellValidate) {
        const TChangeScope scope(*this);
        F_LRACells.SetCells(col, row, text);
        Mark(TPartChange::LRA);
        return;
    }
    const QScopedValueRollback<bool> validating(F_InCellValidate, true);
    const TChangeScope scope(*this);
    Mark(TPartChange::LRA);

    const TLRAState before = LRAState();
    F_LRACells.SetCells(col, row, text);
    long double v = 0;
    if (!TryReadGridNumber(text, v)) {
        // A dash cell is never checked: its dashes come back once another cell is selected.
        F_LRACells.SetColors(col, row, IsLRADashCell(col, row, F_LRACells.RowCount()) ? kValidCellColor
                                                                                       : kInvalidCellColor);
        return;
    }
    F_LRACells.SetColors(col, row, kValidCellColor);
    if (!IsHeldValue(v)) {
        RefuseLRAEdit(before);
        return;
    }
    TLRA *item = F_LRAList->Objects(row - 1);
    switch (col) {
    case 1:
        item->SetL(v);
        break;
    case 2:
        item->SetR(v);
        break;
    case 3:
        item->SetA(v);
        break;
    default:
        item->SetCLR(v);
        break;
    }
    // Stored as typed while another cell keeps the road from calculating, the value must still
    // leave rows the part holds: they are what the data text saves and a file loads.
    const TRecalculation road = RecalculateFromGrid();
    if (road == TRecalculation::TooLarge || (road == TRecalculation::InvalidCells && !Holds(*F_LRAList)))
        RefuseLRAEdit(before);
}

TPartEditor::TLRAState TPartEditor::LRAState() const { return {F_LRACells, RowsFromList(*F_LRAList)}; }

void TPartEditor::RefuseLRAEdit(const TLRAState &before)
{
    // Refused as a text that does not read is: without a box on the edit road, the cell showing
    // the value the bend data keeps.
    const TChangeScope scope(*this);
    F_LRACells = before.Cells;
    RowsToList(before.Rows, *F_LRAList);
    Mark(TPartChange::LRA);
}

TRecalculation TPartEditor::RecalculateFromGrid()
{
    const TChangeScope scope(*this);
    // Every cell is read once, for the count of invalid cells and for the values.
    const TLRAGridCells cells(F_LRACells);
    if (cells.InvalidCount() > 0)
        return TRecalculation::InvalidCells;
    const int n = F_LRAList->ObjectCount();
    if (n < 1)
        return TRecalculation::InvalidCells;
    // With no invalid cell, every angle read below reads without an error.
    bool error = false;
    TLRAList display;
    display.SetObjectCount(n);
    for (int i = 0; i < n; ++i) {
        TLRA *item = display.Objects(i);
        const int row = i + 1;
        item->SetL(cells.Number(1, row));
        if (i >= 1 && i <= n - 2)
            item->SetR(cells.Angle(2, row, error));
        if (i <= n - 2)
            item->SetA(cells.Angle(3, row, error));
        item->SetCLR(cells.Number(4, row));
    }
    // The internal form is worked out aside: the bend data takes it only when the part holds it.
    TLRAList internal;
    CopyRows(*F_LRAList, internal);
    DisplayToInternalLRA(display, internal, F_CalcSetupData, F_CutLength);
    TLinesMemo memo;
    std::optional<TXYZResult> result = CalculateHeld(internal, F_CutLength, memo);
    if (!result)
        return TRecalculation::TooLarge;

    Mark(TPartChange::LRA);
    // Angle cells are rewritten in degrees with the angle mask.
    const platform::TFloatFormat angleFormat(AngleFormat(), platform::NumberLocale().decimalPoint());
    const auto rewrite = [&](int col, int row, long double value) {
        F_LRACells.SetCells(col, row, angleFormat.Format(value));
        F_LRACells.SetColors(col, row, kValidCellColor);
    };
    for (int i = 0; i < n; ++i) {
        if (i >= 1 && i <= n - 2)
            rewrite(2, i + 1, display.Objects(i)->R());
        if (i <= n - 2)
            rewrite(3, i + 1, display.Objects(i)->A());
    }
    CopyRows(internal, *F_LRAList);
    ShowCalculation(std::move(*result), memo);
    return TRecalculation::Calculated;
}

int TPartEditor::CountInvalidLRACells() const { return TLRAGridCells(F_LRACells).InvalidCount(); }

void TPartEditor::FillLRAGrid()
{
    if (F_LRAList->ObjectCount() == 0)
        return;
    TLRAList display;
    InternalToDisplayLRA(*F_LRAList, display, F_CalcSetupData, F_CutLength);
    WriteLRAGrid(display);
    ClearLastDashesLRA();
    PutRowTitlesLRA();
    PutDashesLRA();
}

void TPartEditor::WriteLRAGrid(const TLRAList &list)
{
    const QString point = platform::NumberLocale().decimalPoint();
    const platform::TFloatFormat linear(LinearFormat(), point);
    const platform::TFloatFormat angle(AngleFormat(), point);
    F_LRACells.SetRowCount(list.ObjectCount() + 1);
    for (int i = 0; i < list.ObjectCount(); ++i) {
        const TLRA *item = list.Objects(i);
        const int r = i + 1;
        F_LRACells.SetCells(1, r, linear.Format(item->L()));
        F_LRACells.SetCells(2, r, angle.Format(item->R()));
        F_LRACells.SetCells(3, r, angle.Format(item->A()));
        F_LRACells.SetCells(4, r, linear.Format(item->CLR()));
        // The cells now hold the list's values: none of them is invalid any more.
        for (int c = 1; c <= 4; ++c)
            if (F_LRACells.Colors(c, r) == kInvalidCellColor)
                F_LRACells.SetColors(c, r, kValidCellColor);
    }
}

void TPartEditor::Refresh()
{
    TLinesMemo memo;
    ShowRows(Calculate(*F_LRAList, memo), memo);
}

void TPartEditor::ShowRows(TXYZResult result, const TLinesMemo &memo)
{
    const TChangeScope scope(*this);
    Mark(TPartChange::LRA | TPartChange::Rewritten);
    PutColumnTitlesLRA();
    FillLRAGrid();
    ShowCalculation(std::move(result), memo);
}

bool TPartEditor::TakeRows(const TLRAList &rows)
{
    TLinesMemo memo;
    std::optional<TXYZResult> result = CalculateHeld(rows, F_CutLength, memo);
    if (!result) {
        Inform(kOverflowText);
        return false;
    }
    const TChangeScope scope(*this);
    CopyRows(rows, *F_LRAList);
    ShowRows(std::move(*result), memo);
    return true;
}

TXYZResult TPartEditor::Calculate(const TLRAList &rows, TLinesMemo &memo) const
{
    TCalcSeams seams;
    seams.OutsideDiameter = [this] { return F_OutsideDiameter; };
    seams.Memo = &memo;
    seams.Busy = F_Busy;
    const bool negate = F_CalcSetupData.CalcSetup5() == TCalcType5::ctRotationCW;
    return CalculateXYZPoints(rows, negate, F_Properties.SplitAngle, seams);
}

std::optional<TXYZResult> TPartEditor::CalculateHeld(const TLRAList &rows, long double cutLength,
                                                     TLinesMemo &memo) const
{
    if (!rows.AllHeld())
        return std::nullopt;
    // The last row keeps the bend values typed into its dash cells, and a row added after it
    // makes them a bend: its arc is held as every other.
    for (int i = 0; i < rows.ObjectCount(); ++i)
        if (!IsHeldValue(ArcLength(rows.Objects(i)->A(), rows.Objects(i)->CLR())))
            return std::nullopt;
    for (const TCalcSetupData &form : kCheckedForms) {
        TLRAList display;
        InternalToDisplayLRA(rows, display, form, cutLength);
        if (!display.AllHeld())
            return std::nullopt;
    }
    TXYZResult result = Calculate(rows, memo);
    if (result.TooLarge)
        return std::nullopt;
    // What Save writes, Open must read back whatever split angle and rotation are set by then.
    if (!PointsHeldAtEverySplit(rows))
        return std::nullopt;
    return result;
}

bool TPartEditor::Holds(const TLRAList &rows) const
{
    TLinesMemo memo;
    return CalculateHeld(rows, F_CutLength, memo).has_value();
}

void TPartEditor::ShowCalculation(TXYZResult result, const TLinesMemo &memo)
{
    F_CalcMessages = memo;
    F_LastCalcSucceeded = result.Success;
    F_XYZPoints = std::move(result.Points);
    WriteXYZCells(result.Rows);
    Mark(TPartChange::XYZ | TPartChange::Calculated);
}

void TPartEditor::WriteXYZCells(int rows)
{
    WriteXYZPoints(F_XYZPoints, rows, F_XYZCells,
                   platform::TFloatFormat(LinearFormat(), platform::NumberLocale().decimalPoint()));
    for (int r = 1; r < F_XYZCells.RowCount(); ++r)
        F_XYZCells.SetCells(0, r, QStringLiteral("  ") + QString::number(r));
    const int last = F_XYZCells.RowCount() - 1;
    if (last >= 1) {
        F_XYZCells.SetCells(4, 1, kDashText);
        F_XYZCells.SetCells(4, last, kDashText);
    }
}

bool TPartEditor::CanUsePreviousValue(int col, int row)
{
    return ((col == 1 || col == 3 || col == 4) && row > 1) || (col == 2 && row > 2);
}

bool TPartEditor::UsePreviousValue(int col, int row)
{
    if (!CanUsePreviousValue(col, row))
        return false;
    const TChangeScope scope(*this);
    Mark(TPartChange::LRA);
    const TLRAState before = LRAState();
    F_LRACells.SetCells(col, row, F_LRACells.Cells(col, row - 1));
    if (RecalculateFromGrid() == TRecalculation::TooLarge)
        RefuseLRAEdit(before);
    return true;
}

bool TPartEditor::ValidatePastedCells(const std::vector<std::pair<int, int>> &cells)
{
    // Pasted texts are coloured as typed ones and enter the bend data at once.
    long double v = 0;
    for (const auto &[c, r] : cells) {
        const bool valid = IsLRADashCell(c, r, F_LRACells.RowCount()) || TryReadGridNumber(F_LRACells.Cells(c, r), v);
        F_LRACells.SetColors(c, r, valid ? kValidCellColor : kInvalidCellColor);
    }
    return RecalculateFromGrid() != TRecalculation::TooLarge;
}

bool TPartEditor::PasteLRA(const QString &text, int col, int row, int lastCol, int lastRow)
{
    if (row < 1 || text.isEmpty())
        return true;
    bool fitted = true;
    {
        // The pasted values are shown before the message about what did not fit.
        const TChangeScope scope(*this);
        Mark(TPartChange::LRA);
        const TLRAState before = LRAState();
        std::vector<std::pair<int, int>> written;
        fitted = platform::PasteCellText(F_LRACells, text, col, row, &written, lastCol, lastRow);
        if (!ValidatePastedCells(written)) {
            RefuseLRAEdit(before);
            return false;
        }
    }
    if (!fitted && lastCol < 1 && lastRow < 1)
        Inform(QStringLiteral("Only the cells that exist in the LRA grid were pasted.  Set the bend count first "
                              "to make room.  ") +
               kCapacityText);
    return fitted;
}

// ---------------------------------------------------------------------------------------------
// Row commands

void TPartEditor::InsertRow(int row)
{
    if (row <= 0)
        return;
    if (F_LRAList->ObjectCount() >= kMaxLRARows) {
        Inform(kCapacityText + QStringLiteral("  No row was inserted."));
        return;
    }
    TLRAList rows;
    CopyRows(*F_LRAList, rows);
    InsertLRAItem(row - 1, rows);
    TakeRows(rows);
}

void TPartEditor::DeleteRows(int row, int top, int bottom)
{
    if (row < 1 || F_LRAList->ObjectCount() < 3)
        return;
    TLRAList rows;
    CopyRows(*F_LRAList, rows);
    // Two rows (one bend) always stay.
    const int times = std::min(bottom - top + 1, rows.ObjectCount() - 2);
    for (int k = 0; k < times; ++k)
        DeleteLRAItem(top - 1, rows);
    TakeRows(rows);
}

void TPartEditor::ReverseLRA()
{
    TLRAList rows;
    CopyRows(*F_LRAList, rows);
    ReverseLRAData(rows);
    TakeRows(rows);
}

void TPartEditor::ClearLRAdata()
{
    const TChangeScope scope(*this);
    F_LRAList->Clear();
    F_LRAList->SetObjectCount(2);
    Refresh();
}

bool TPartEditor::SetBendCount(int bends)
{
    bool fitted = true;
    if (bends > kMaxBends) {
        bends = kMaxBends;
        fitted = false;
        Inform(kCapacityText + QStringLiteral("  The bend count was set to 100."));
    }
    TLRAList rows;
    CopyRows(*F_LRAList, rows);
    rows.SetBends(std::max(bends, 0));
    return TakeRows(rows) && fitted;
}

void TPartEditor::CalcLastLength()
{
    TLRAList rows;
    CopyRows(*F_LRAList, rows);
    CalcLastLengthFromCutLength(rows, F_CutLength);
    TakeRows(rows);
}

bool TPartEditor::ConvertDistances(TDistanceConversion conversion, long double factor, const QString &factorText)
{
    long double k = 1;
    switch (conversion) {
    case TDistanceConversion::ToInches:
        if (F_InchUnits &&
            F_Messages.Ask(kTitle,
                           QStringLiteral("The Using Unit radio button in the Setup page is already marked \"Inches\".  "
                                          "Do you really want to convert the data to inches?"),
                           platform::TButtons::YesCancel) != platform::TAnswer::Yes)
            return false;
        k = 1 / 25.4L;
        break;
    case TDistanceConversion::ToMillimeters:
        if (!F_InchUnits &&
            F_Messages.Ask(kTitle,
                           QStringLiteral("The Using Unit radio button in the setup page is already marked "
                                          "\"Millimeters\".  Do you really want to convert the data to millimeters?"),
                           platform::TButtons::YesCancel) != platform::TAnswer::Yes)
            return false;
        k = 25.4L;
        break;
    case TDistanceConversion::ByFactor:
        if (F_Messages.Ask(kTitle, QStringLiteral("Convert the data by multiplying it with ") + factorText +
                                       QStringLiteral("?"),
                           platform::TButtons::OkCancel) != platform::TAnswer::Ok)
            return false;
        k = factor;
        break;
    }
    TLRAList rows;
    CopyRows(*F_LRAList, rows);
    for (int i = 0; i < rows.ObjectCount(); ++i) {
        TLRA *item = rows.Objects(i);
        item->SetL(item->L() * k);
        item->SetCLR(item->CLR() * k);
    }
    TLinesMemo memo;
    if (!IsEditDistance(F_OutsideDiameter * k) || !IsEditDistance(F_CutLength * k) ||
        !CalculateHeld(rows, F_CutLength * k, memo)) {
        Inform(kOverflowText);
        return false;
    }
    const TChangeScope scope(*this);
    if (conversion == TDistanceConversion::ToInches)
        F_InchUnits = true;
    else if (conversion == TDistanceConversion::ToMillimeters)
        F_InchUnits = false;
    F_OutsideDiameter *= k;
    F_CutLength *= k;
    Mark(TPartChange::General);
    CopyRows(rows, *F_LRAList);
    Refresh();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The calculated points

void TPartEditor::MaintenanceTick()
{
    const TChangeScope scope(*this);
    if (!F_TypingStart)
        TakeUndoSnapshot();
    if (CountInvalidLRACells() > 0) {
        // The points no longer belong to the rows shown: their cells empty, the grid grey.
        for (int r = 1; r < F_XYZCells.RowCount(); ++r)
            for (int c = 1; c <= 4; ++c)
                F_XYZCells.SetCells(c, r, QString());
        F_XYZStale = true;
        Mark(TPartChange::XYZ);
    } else if (F_XYZStale) {
        F_XYZStale = false;
        Mark(TPartChange::XYZ);
    }
}

// ---------------------------------------------------------------------------------------------
// A value typed into an edit of the part

void TPartEditor::BeginTyping()
{
    F_TypingStart = TTypingStart{UndoStateText(), CalcSetupText(), F_Properties, LRAState(),
                                 F_XYZCells, F_XYZPoints, F_XYZStale, F_LastCalcSucceeded, F_CalcMessages};
}

void TPartEditor::RefuseTyping()
{
    // The refused text's values may have rewritten the LRA texts (invalid ones lost) and shown a
    // calculation of their own; with the value from before back, nothing else differs from the
    // start when the part holds the same rows, data and setup.
    if (!F_TypingStart)
        return;
    const TTypingStart &start = *F_TypingStart;
    const std::vector<TLRA> rows = RowsFromList(*F_LRAList);
    const auto sameRow = [](const TLRA &a, const TLRA &b) {
        return a.L() == b.L() && a.R() == b.R() && a.A() == b.A() && a.CLR() == b.CLR();
    };
    if (UndoStateText() != start.State || CalcSetupText() != start.Setup || !(F_Properties == start.Properties) ||
        !std::equal(rows.begin(), rows.end(), start.LRA.Rows.begin(), start.LRA.Rows.end(), sameRow))
        return;
    const TChangeScope scope(*this);
    F_LRACells = start.LRA.Cells;
    F_XYZCells = start.XYZCells;
    F_XYZPoints = start.Points;
    F_XYZStale = start.XYZStale;
    F_LastCalcSucceeded = start.LastCalcSucceeded;
    F_CalcMessages = start.CalcMessages;
    Mark(TPartChange::LRA | TPartChange::XYZ | TPartChange::Calculated);
}

// ---------------------------------------------------------------------------------------------
// Data text, undo and what counts as saved

void TPartEditor::SetCaptionName(const QString &name)
{
    const TChangeScope scope(*this);
    F_CaptionName = name;
    Mark(TPartChange::Caption);
}

TDataTextOptions TPartEditor::TextOptions() const
{
    TDataTextOptions options;
    options.LinearFormat = LinearFormat();
    options.FileName = F_SaveFileName;
    return options;
}

QStringList TPartEditor::BuildSaveData()
{
    F_DataStore.BuildSaveData(*F_LRAList, F_XYZCells, DataFileFields(), TextOptions());
    return F_DataStore.Memo().Lines();
}

QString TPartEditor::CurrentDataText() const
{
    TDataText text;
    text.Build(*F_LRAList, F_XYZCells, DataFileFields(), TextOptions());
    return text.Text();
}

QString TPartEditor::UndoStateText() const
{
    // The points follow from the rows (they may be calculated, emptied while a cell is invalid,
    // or not yet recalculated), and the header from the file name: neither is what the user
    // entered, so the state leaves both out. It still reads back as a data text.
    const platform::TMemoryGrid noPoints(F_XYZCells.ColCount(), 1);
    TDataTextOptions options = TextOptions();
    options.FileName.clear();
    TDataText text;
    text.Build(*F_LRAList, noPoints, DataFileFields(), options);
    return text.Text();
}

void TPartEditor::TakeUndoSnapshot()
{
    if (F_UndoHistory.TakeUndoSnapshot(UndoStateText())) {
        const TChangeScope scope(*this);
        Mark(TPartChange::Undo);
    }
}

void TPartEditor::UndoLastChange()
{
    const TChangeScope scope(*this);
    Mark(TPartChange::Undo);
    const std::optional<QString> restored = F_UndoHistory.UndoLastChange(UndoStateText());
    if (!restored)
        return;
    TDataText text;
    text.SetText(*restored);
    LoadDataText(text.Lines());
    F_UndoHistory.RestoredAs(UndoStateText());
}

void TPartEditor::RememberSavedData() { F_UndoHistory.RememberSavedData(CurrentDataText()); }

bool TPartEditor::DataChanged() const { return F_UndoHistory.DataChanged(CurrentDataText()); }

void TPartEditor::ClearData()
{
    TDataFileFields fields = DataFileFields();
    TForm_DataStore::ClearAllData(fields, *F_LRAList);
    ApplyDataFileFields(fields);
}

void TPartEditor::ClearAllData()
{
    const TChangeScope scope(*this);
    ClearData();
    Refresh();
}

void TPartEditor::TransferDataToCalculator()
{
    const TChangeScope scope(*this);
    TDataFileFields fields = DataFileFields();
    F_DataStore.TransferDataToCalculator(fields, *F_LRAList);
    ApplyDataFileFields(fields);
}

void TPartEditor::LoadDataText(const QStringList &lines)
{
    const TChangeScope scope(*this);
    F_DataStore.Memo().SetLines(lines);
    // Cleared, read and shown once: the cleared part is never calculated on its own.
    ClearData();
    TransferDataToCalculator();
    // Rows the part cannot hold are refused as a row count out of range is: the two empty rows
    // the clearing left stay.
    if (!Holds(*F_LRAList)) {
        Inform(kTooLargeToLoadText);
        F_LRAList->Clear();
        F_LRAList->SetObjectCount(2);
    }
    Refresh();
    Mark(TPartChange::Loaded);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TPartEditor::FillSettingsState(TSettingsState &s) const
{
    const TDataFileFields fields = DataFileFields();
    s.OD = fields.MaterialOD;
    s.TotalLength = fields.CutLength;
    s.PartName = fields.PartName;
    s.CustomerName = fields.CustomerName;
    s.RevisionDate = fields.RevisionDate;
    s.RevisionNote = fields.RevisionNote;
    s.BenderType = fields.BenderType;
    s.Notes = fields.Notes;
    s.Rows = RowsFromList(*F_LRAList);
    s.CurrentName = F_SaveFileName;
    s.InchUnits = F_InchUnits;
    s.CalcSetup = F_CalcSetupData;
    s.DecimalPlacesAngles = F_Properties.AngleDecimals;
    s.DecimalPlacesMillimeters = F_Properties.MMDecimals;
    s.DecimalPlacesInches = F_Properties.InchDecimals;
    s.CellAutosize = F_Properties.CellAutosize;
    s.LengthHeader = F_Properties.ColumnNames[0];
    s.RotationHeader = F_Properties.ColumnNames[1];
    s.BendHeader = F_Properties.ColumnNames[2];
    s.RadiusHeader = F_Properties.ColumnNames[3];
    s.SplitAtAngle = static_cast<double>(F_Properties.SplitAngle);
}

void TPartEditor::ApplySettingsState(const TSettingsState &s)
{
    const TChangeScope scope(*this);
    // Properties first: the unit's decimal places decide how the diameter and cut length show.
    TPartProperties p;
    p.AngleDecimals = s.DecimalPlacesAngles;
    p.MMDecimals = s.DecimalPlacesMillimeters;
    p.InchDecimals = s.DecimalPlacesInches;
    p.CellAutosize = s.CellAutosize;
    p.ColumnNames = {s.LengthHeader, s.RotationHeader, s.BendHeader, s.RadiusHeader};
    p.SplitAngle = s.SplitAtAngle;
    F_Properties = BoundedProperties(p);

    TDataFileFields fields;
    fields.Millimeters = !s.InchUnits;
    fields.MaterialOD = s.OD;
    fields.CutLength = s.TotalLength;
    fields.PartName = s.PartName;
    fields.CustomerName = s.CustomerName;
    fields.RevisionDate = s.RevisionDate;
    fields.RevisionNote = s.RevisionNote;
    fields.BenderType = s.BenderType;
    fields.Notes = s.Notes;
    ApplyDataFileFields(fields);

    // Settings without rows (Rows=0) give the two empty rows of a new part, as a data file's
    // refused row count does: a part without rows has nothing to show or calculate.
    if (s.Rows.empty()) {
        F_LRAList->Clear();
        F_LRAList->SetObjectCount(2);
    } else {
        RowsToList(s.Rows, *F_LRAList);
    }
    F_SaveFileName = s.CurrentName;
    SetCaptionName(s.CurrentName);
    F_CalcSetupData = s.CalcSetup;
    // Rows the part cannot hold are unreadable settings: the new part's two empty rows instead.
    if (!Holds(*F_LRAList)) {
        F_LRAList->Clear();
        F_LRAList->SetObjectCount(2);
    }
    Mark(TPartChange::Properties | TPartChange::CalcSetup | TPartChange::General | TPartChange::LRA);
}

} // namespace pivora
