// The part being edited, as a plain object: the bend rows (internal form) and the LRA grid's texts
// as typed, the calculation setup, the general setup, units and decimal places, the split angle,
// the calculated XYZ points with the messages of the last calculation, the undo history and what
// counts as saved. Every edit runs one road (validate, read back, internal form, calculation) and
// ends with one Changed signal that says what changed, so a view refreshes only that.
//
// Grid texts keep the (column, row) addressing of the screen grids, title row 0 and title column 0
// counted: LRACells() holds exactly what the LRA grid shows (dashes and row titles included) and
// XYZCells() the calculated points formatted with the linear mask, as the XYZ grid shows them.
#pragma once

#include "pivora/formats/datafile.h"
#include "pivora/formats/datastore.h"
#include "pivora/formats/settings.h"
#include "pivora/calc/xyzcalc.h"
#include "pivora/model/calcsetup.h"
#include "pivora/model/lra.h"
#include "pivora/model/undostack.h"
#include "pivora/part/partproperties.h"
#include "platform/busy.h"
#include "platform/cellgrid.h"
#include "platform/messages.h"

#include <QColor>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace pivora {

// Colours and texts of the grids.
inline const QColor kInvalidCellColor(0xF3, 0x7D, 0x7A); // light red
inline const QColor kValidCellColor(0xFF, 0xFF, 0xFF);
inline const QColor kStaleXYZColor(0xDB, 0xDB, 0xDB); // light grey
inline const QString kDashText = QStringLiteral("  ------");

enum class TPartChange : unsigned {
    LRA = 1u << 0,        // the LRA texts, colours or row count, the bend count
    XYZ = 1u << 1,        // the XYZ texts, row count or stale state
    Calculated = 1u << 2, // a calculation ran (its messages and success are new)
    General = 1u << 3,    // units, diameter, cut length, general texts, notes
    CalcSetup = 1u << 4,  // the calculation setup
    Properties = 1u << 5, // decimal places, column names, autosize, split angle
    Undo = 1u << 6,       // whether an undo is possible
    Caption = 1u << 7,    // the name the window's caption shows
    Loaded = 1u << 8,     // a whole data text was loaded
    Rewritten = 1u << 9,  // the LRA texts were all rewritten from the bend data (a command)
};
Q_DECLARE_FLAGS(TPartChanges, TPartChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPartChanges)

// How a read-back of the LRA texts ended: calculated; stopped by an invalid cell (the bend data
// keeps what it had); or refused because the rows it gives would hold, show or calculate to a
// value beyond what a part holds (kLargestValue; the bend data keeps what it had).
enum class TRecalculation { Calculated, InvalidCells, TooLarge };

// The single-line texts of the general setup.
enum class TGeneralText { PartName, CustomerName, RevisionDate, RevisionNote, BenderType };

// The text an edit for a distance shows for Value with Decimals places: rounded to the places,
// held within +-1e12, in the user's locale without group separators.
QString DistanceEditText(long double value, int decimals);

class TPartEditor final : public QObject {
    Q_OBJECT

public:
    explicit TPartEditor(platform::IMessageService &messages, QObject *parent = nullptr);
    ~TPartEditor() override;

    // The calculation's busy indicator (may be null).
    void SetBusyIndicator(platform::IBusyIndicator *busy) { F_Busy = busy; }

    // ---- Bend data and calculation setup
    const TLRAList &LRAdata() const { return *F_LRAList; }
    // For callers that set rows directly; Refresh() shows them afterwards.
    TLRAList &LRAdata() { return *F_LRAList; }
    const TCalcSetupData &CalcSetupData() const { return F_CalcSetupData; }
    // A new setup shows the same tube in the new display form (full refresh).
    void SetCalcSetupData(const TCalcSetupData &setup);
    // "Calc Setup: IncLen, IncRot, RotCCW" and its kin.
    QString CalcSetupText() const;

    // ---- General setup
    bool InchUnits() const { return F_InchUnits; }
    // The user's choice of unit: the edits take the unit's decimals and the grids refresh.
    void SetInchUnits(bool inches);
    // Diameter and cut length at full precision, held within what the edits show (+-1e12, like
    // every way in: files, settings, conversions); the texts are what the edits show.
    long double OutsideDiameter() const { return F_OutsideDiameter; }
    void SetOutsideDiameter(long double value);
    long double CutLength() const { return F_CutLength; }
    void SetCutLength(long double value);
    // A cut length the user typed or stepped: under absolute lengths the grids refresh.
    void EditCutLength(long double value);
    QString MaterialODText() const;
    QString CutLengthText() const;
    QString GeneralText(TGeneralText which) const;
    void SetGeneralText(TGeneralText which, const QString &text);
    // The note lines (none when there are no notes). Lines the user edits are taken as they are;
    // lines from a file or the settings are broken as a notes box shows them (notelines.h).
    const QStringList &Notes() const { return F_Notes; }
    void SetNotes(const QStringList &lines);
    TDataFileFields DataFileFields() const;
    // Takes the fields as loading them does: no refresh of the grids.
    void ApplyDataFileFields(const TDataFileFields &fields);

    // ---- Display properties
    const TPartProperties &Properties() const { return F_Properties; }
    // Held within the ranges the properties window allows; the grids refresh.
    void SetProperties(const TPartProperties &properties);
    QString AngleFormat() const;
    // The inch mask while the unit is inches, else the millimetre one.
    QString LinearFormat() const;
    int LinearDecimals() const;
    long double SplitAngle() const { return F_Properties.SplitAngle; }

    // ---- The LRA grid's texts and the edit road
    const platform::ICellGrid &LRACells() const { return F_LRACells; }
    // A cell the user left with Text: red when it does not read as a number, otherwise stored,
    // read back and calculated. A value whose rows the part cannot hold (a sum or a point beyond
    // kLargestValue) is refused without a box, as the edit road refuses any text: the cell shows
    // its text before and the bend data keeps its values. A cell left while this runs only takes
    // its text.
    void EditLRACell(int col, int row, const QString &text);
    // Reads every LRA text back into the bend data and calculates, unless a cell is invalid or the
    // rows read would hold a value too large.
    TRecalculation RecalculateFromGrid();
    int CountInvalidLRACells() const;
    // The texts from the bend data, and a calculation (what every command ends with).
    void Refresh();
    // Tab-separated text into the value cells from (Col, Row) on; LastCol/LastRow (>= 1) bound
    // it to a selection. Pasted texts are coloured as typed ones and calculated. False when part
    // of the text did not fit (a message names the capacity then unless bounded), or when the
    // values were refused as a typed one is (the cells show what they showed before, no box).
    bool PasteLRA(const QString &text, int col, int row, int lastCol = -1, int lastRow = -1);
    // The dash texts back in the cells that hold no value (the first rotation, the last row's
    // rotation, bend and radius), as selecting a cell shows them.
    void RestoreLRADashes();
    // Whether "Use Previous Value" applies at (Col, Row).
    static bool CanUsePreviousValue(int col, int row);
    // Copies the cell above into (Col, Row) and calculates (refused as a typed value is); false
    // when it does not apply there.
    bool UsePreviousValue(int col, int row);

    // ---- Row commands (rows in grid addressing). A command whose rows the part could not hold
    // changes nothing and says so.
    void InsertRow(int row);
    // Deletes the rows Top..Bottom (at least two rows always stay) when Row is a data row.
    void DeleteRows(int row, int top, int bottom);
    void ReverseLRA();
    // Two empty rows.
    void ClearLRAdata();
    // False (with a message) when more than 100 bends were asked for; the count stops at 100.
    bool SetBendCount(int bends);
    // The last length from the cut length.
    void CalcLastLength();
    // Multiplies every distance by the conversion's factor after the questions the conversion asks;
    // inches and millimetres also set the unit. False when a question was answered No, or when a
    // value would grow beyond what the part holds (nothing changes then, with a message).
    bool ConvertDistances(TDistanceConversion conversion, long double factor, const QString &factorText);

    // ---- The calculated points
    // Rows of the XYZ grid (points + the title row).
    int XYZRowCount() const { return F_XYZCells.RowCount(); }
    int PointCount() const { return F_XYZCells.RowCount() - 1; }
    // The points of the last calculation; empty when it stopped on a warning.
    const std::vector<TXYZPoint> &XYZPoints() const { return F_XYZPoints; }
    const platform::ICellGrid &XYZCells() const { return F_XYZCells; }
    // True while the XYZ grid shows grey: an LRA cell was invalid at the last maintenance tick.
    bool XYZStale() const { return F_XYZStale; }
    bool LastCalcSucceeded() const { return F_LastCalcSucceeded; }
    const QStringList &CalcMessages() const { return F_CalcMessages.Lines(); }
    // The maintenance tick: an undo snapshot (none while a value is typed), and the XYZ grid
    // cleared and greyed while an LRA cell is invalid (white again once none is).
    void MaintenanceTick();

    // ---- A value typed into an edit of the part (diameter, cut length)
    // What reads of an unfinished text reaches the part at once (a cut length under absolute
    // lengths rewrites every LRA text from the rows, invalid ones too, and calculates), but it is
    // no state to undo to: from BeginTyping to EndTyping the ticks take no snapshot, so a text
    // taken becomes one state, at the first tick after it, and a refused one none. Once the
    // edit's value from before a refused text is back in the part, RefuseTyping puts back the LRA
    // texts and the calculation shown as BeginTyping found them, unless something besides that
    // value changed meanwhile.
    void BeginTyping();
    void RefuseTyping();
    void EndTyping() { F_TypingStart.reset(); }

    // ---- Data text, undo and what counts as saved
    QString SaveFileName() const { return F_SaveFileName; }
    void SetSaveFileName(const QString &name) { F_SaveFileName = name; }
    // The file name the caption shows (empty: "Untitled").
    QString CaptionName() const { return F_CaptionName; }
    void SetCaptionName(const QString &name);
    TForm_DataStore &DataStore() { return F_DataStore; }
    // Rebuilds the data store's text from the part and returns its lines.
    QStringList BuildSaveData();
    // The data text as it is now (each line followed by CR LF), built aside.
    QString CurrentDataText() const;
    TUndoHistory &UndoHistory() { return F_UndoHistory; }
    const TUndoHistory &UndoHistory() const { return F_UndoHistory; }
    // A state for undo: the data text of what the user entered (rows, general data, notes), without
    // the points calculated from it and with the header of no file name. States that differ only
    // in their points are one state, so an undo never stops at the same rows calculated and greyed.
    QString UndoStateText() const;
    // Pushes the state when it differs from the newest one.
    void TakeUndoSnapshot();
    // Restores the state before the current one (through the data-text reader, then a refresh).
    void UndoLastChange();
    void RememberSavedData();
    bool DataChanged() const;
    // Diameter and cut length 0, texts and notes empty, two empty rows, full refresh.
    void ClearAllData();
    // Reads the data store's text into the part (after ClearAllData).
    void TransferDataToCalculator();
    // The data store takes the lines, then clear, read and full refresh. Rows the part cannot hold
    // are not loaded (a message as for a file's bad row count; two empty rows stay).
    void LoadDataText(const QStringList &lines);

    // ---- Settings: the part's share of the settings state
    void FillSettingsState(TSettingsState &state) const;
    void ApplySettingsState(const TSettingsState &state);

signals:
    void Changed(pivora::TPartChanges what);

private:
    class TChangeScope;
    // The LRA texts and the bend rows before an edit of the texts.
    struct TLRAState {
        platform::TMemoryGrid Cells;
        std::vector<TLRA> Rows;
    };
    void Mark(TPartChanges what) { F_Pending |= what; }
    TLRAState LRAState() const;
    // Puts the texts and rows back after a refused edit.
    void RefuseLRAEdit(const TLRAState &before);
    // The calculation of Rows (internal form) under the part's setup, split angle and diameter.
    TXYZResult Calculate(const TLRAList &rows, TLinesMemo &memo) const;
    // The same, or nothing when the part cannot hold Rows: a value of theirs, of their display
    // forms at CutLength (absolute lengths and rotations, so every setup can show them) or a
    // point beyond kLargestValue.
    std::optional<TXYZResult> CalculateHeld(const TLRAList &rows, long double cutLength, TLinesMemo &memo) const;
    bool Holds(const TLRAList &rows) const;
    // The part's rows take Rows with a full refresh; false (with the message) when it cannot hold them.
    bool TakeRows(const TLRAList &rows);
    // The texts from the bend data and the calculation shown.
    void ShowRows(TXYZResult result, const TLinesMemo &memo);
    void ShowCalculation(TXYZResult result, const TLinesMemo &memo);
    void FillLRAGrid();
    void WriteLRAGrid(const TLRAList &list);
    void PutColumnTitlesLRA();
    void PutRowTitlesLRA();
    void PutDashesLRA();
    void ClearLastDashesLRA();
    void WriteXYZCells(int rows);
    // Diameter and cut length 0, texts and notes empty, two empty rows; nothing shown yet.
    void ClearData();
    // False when the pasted values were refused.
    bool ValidatePastedCells(const std::vector<std::pair<int, int>> &cells);
    TDataTextOptions TextOptions() const;
    void Inform(const QString &text);

    platform::IMessageService &F_Messages;
    platform::IBusyIndicator *F_Busy = nullptr;
    std::unique_ptr<TLRAList> F_LRAList;
    TCalcSetupData F_CalcSetupData;
    bool F_InchUnits = false;
    long double F_OutsideDiameter = 0;
    long double F_CutLength = 0;
    QString F_GeneralTexts[5];
    QStringList F_Notes;
    TPartProperties F_Properties;
    platform::TMemoryGrid F_LRACells{5, 3};
    platform::TMemoryGrid F_XYZCells{5, 2};
    std::vector<TXYZPoint> F_XYZPoints;
    bool F_XYZStale = false;
    bool F_LastCalcSucceeded = true;
    TLinesMemo F_CalcMessages;
    bool F_InCellValidate = false;
    QString F_SaveFileName;
    QString F_CaptionName;
    TForm_DataStore F_DataStore;
    TUndoHistory F_UndoHistory;
    // The part as the typing of a value found it.
    struct TTypingStart {
        QString State; // UndoStateText
        QString Setup; // CalcSetupText
        TPartProperties Properties;
        TLRAState LRA;
        platform::TMemoryGrid XYZCells;
        std::vector<TXYZPoint> Points;
        bool XYZStale;
        bool LastCalcSucceeded;
        TLinesMemo CalcMessages;
    };
    std::optional<TTypingStart> F_TypingStart;
    int F_ScopeDepth = 0;
    TPartChanges F_Pending;
};

} // namespace pivora
