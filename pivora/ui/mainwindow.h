// Pivora's main window: general data, calculation setup, the LRA grid and the calculated XYZ
// grid side by side under a toolbar and the main menu. Every cell edit runs the road
// validate -> read back -> internal form -> calculation -> XYZ grid.
#pragma once

#include "pivora/formats/datastore.h"
#include "pivora/formats/settings.h"
#include "pivora/model/calcsetup.h"
#include "pivora/model/lra.h"
#include "pivora/model/stringstore.h"
#include "pivora/model/undostack.h"
#include "pivora/model/valuelist.h"
#include "pivora/ui/cellgridwidget.h"
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/notesbox.h"
#include "platform/busy.h"
#include "platform/messages.h"
#include "platform/programstarter.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolButton;

namespace platform {
class TFloatFormat;
}

namespace pivora {

class TForm_CalcNotify;
class TForm_ClipboardList;
class TForm_ConvertDistances;
class TForm_Properties;
class TForm_Question;
class TForm_SetBendCount;
class TLRAGridCells;
class TSplashV;
class TRadioGroup;

// Colours of the grids.
inline const QColor kInvalidCellColor(0xF3, 0x7D, 0x7A); // light red
inline const QColor kValidCellColor(0xFF, 0xFF, 0xFF);
inline const QColor kStaleXYZColor(0xDB, 0xDB, 0xDB); // light grey
inline const QString kDashText = QStringLiteral("  ------");

// Hooks for the commands that the file and report code fill in; an empty hook makes the command
// do nothing. Undo and the viewer hand-over belong to the window itself.
struct TMainWindowHooks {
    std::function<void()> NewFile;           // "New": clear all data after confirmation
    std::function<void()> OpenFile;          // "&Open" / "File Open..."
    std::function<void()> SaveFile;          // "&Save"
    std::function<void()> SaveFileAs;        // "Save &As..." / "File Save As..."
    std::function<void()> ShowReport;        // "Preview Report..." / "Preview & Print Report"
    std::function<void(const QString &)> OpenDataFile; // the command line's file
    std::function<void(const QString &)> DropDataFile; // a dropped file (OpenDataFile when unset)
    std::function<bool()> CanClose;                    // the closing road's save prompt
};

class TForm_Main final : public QMainWindow {
    Q_OBJECT

public:
    // Messages may be null: a QMessageBox service is used then. ShowSplash false skips the
    // splash at creation (tests).
    explicit TForm_Main(platform::IMessageService *messages = nullptr, bool showSplash = true,
                        QWidget *parent = nullptr);
    ~TForm_Main() override;

    TMainWindowHooks &Hooks() { return F_Hooks; }
    // The data file named on the command line, opened after the first showing.
    void SetCommandLineFile(const QString &path) { F_CommandLineFile = path; }

    TCalcSetupData &CalcSetupData() { return F_CalcSetupData; }
    TLRAList &LRAdata() { return *F_LRAList; }
    TqzvValueList &DataStoreUI() { return F_DataStoreUI; }
    TUndoHistory &UndoHistory() { return F_UndoHistory; }
    long double FontScale() const;
    bool UpdatingUI() const { return FUpdatingUI; }
    void SetUpdatingUI(bool value) { FUpdatingUI = value; }

    // Full refresh of the window from the data.
    void CopyAlldataToLraAndXYZUI();
    void ClearLRAdata();
    void SetCaption(const QString &fileName);
    void SetLRAgridLock();
    void SetControlDecimalPlaces();
    void ShowCalcNotification();
    void InitializePropertiesForm();
    void InitializeQuestionsForm();
    void InitializeSplash();
    void PutColumnTitlesLRA();
    void PutColumnTitlesXYZ();
    void PutRowTitlesLRA();
    void PutRowTitlesXYZ();
    void PutDashesInAdvStringGrid_LRAdata();
    void PutDashesInAdvStringGrid_XYZdata();
    void ClearLastDashesInAdvStringGrid_LRAdata();
    void SetPointNumber();

    // Calculation setup.
    void ShowCalcSetup();
    void UpdateBendTypeVisibility();
    QString CalcSetupText() const;

    // Side panels and column sizing.
    void TogglePanel(QWidget *panel);
    void ApplyPanelState(QWidget *panel);
    void AutoSizeGridColumns();
    void UpdateMenuStates();

    // The edit road.
    void AdvStringGrid_LRAdataCellValidate(int col, int row, const QString &value);
    void AdvStringGrid_LRAdataSelectCell(int col, int row);
    void RecalculateFromGrid();
    int CountInvalidLRACells() const;
    // Reading takes the cells as read once (TLRAGridCells) and rewrites the angle cells.
    void ReadLRAGrid(const TLRAGridCells &cells, TCellGridWidget &grid, TLRAList &list);
    static long double ReadAngleCell(const TLRAGridCells &cells, TCellGridWidget &grid, int col, int row,
                                     const platform::TFloatFormat &angleFormat);
    static long double ReadNumberCell(const TLRAGridCells &cells, int col, int row);
    void RunXYZCalculation();
    void FillLRAGrid();
    void WriteLRAGrid(const TLRAList &list, TCellGridWidget &grid);
    void ClearXYZGrid();
    void UsePreviousValue();
    void Timer_MaintenanceTimerTimer();

    // Row commands.
    void InsertLRARow();
    void DeleteLRARow();
    void ReverseLRA();
    void ClearLRAGridClick();
    void SetBendCountClick();
    // Sets the bend count as the dialog would; false (with a message) when more than 100 bends
    // were asked for (the count then stops at 100).
    bool ApplyBendCount(int bends);
    void CalcLastLengthClick();

    // Dialog commands.
    void PropertiesClick();
    void ConvertDistanceUnitsClick();
    void ApplyDistanceConversion(TDistanceConversion conversion, long double factor, const QString &factorText);
    void ShowClipboardDataList();
    void VersionInformationClick();
    void ShowHelpFile();
    QString HelpFilePath() const;

    // Clipboard of the grids.
    void CopyGridText(TCellGridWidget &grid);
    void CopySelectionText(TCellGridWidget &grid);
    void CopyGridHtml(TCellGridWidget &grid);
    void PasteToLRAGrid();
    void PasteSelectionToLRAGrid();

    // Grid printing onto a printer that is already set up.
    void PrintGrid(TCellGridWidget &grid, QPrinter &printer);
    void PrintGridClick(TCellGridWidget &grid);
    void SetGridFontClick(TCellGridWidget &grid);

    // The data text of the part (data store) and the window's values it holds.
    TForm_DataStore &DataStore() { return F_DataStore; }
    TDataFileFields DataFileFields() const;
    void ApplyDataFileFields(const TDataFileFields &fields);
    // Rebuilds the data store's text from the window and returns its lines.
    QStringList BuildSaveData();
    // The data text of the window as it is now (each line followed by CR LF), built aside so the
    // data store keeps its text.
    QString CurrentDataText() const;
    // Undo and change tracking over the data text.
    void TakeUndoSnapshot();
    void UndoLastChange();
    // The comparison copy: the current text counts as saved from now on.
    void RememberSavedData();
    // True when the current text differs from the comparison copy.
    bool DataChanged() const;
    // Diameter and cut length 0, general texts and notes empty, two empty rows, full refresh.
    void ClearAllData();
    // Reads the data store's text into the window (after ClearAllData).
    void TransferDataToCalculator();
    // What loading a text does: the data store takes it, then clear, read and full refresh.
    void LoadDataText(const QStringList &lines);

    // The hand-over: "Show Lumetra" writes the points to the hand-over file and starts the viewer
    // next to this window. The program and the starter may be replaced (tests).
    void sSpeedButton_LumetraClick();
    QString ViewerProgram() const { return F_ViewerProgram; }
    void SetViewerProgram(const QString &path) { F_ViewerProgram = path; }
    void SetProgramStarter(platform::IProgramStarter *starter);

    // The save dialog's file name.
    QString SaveFileName() const { return F_SaveFileName; }
    void SetSaveFileName(const QString &name) { F_SaveFileName = name; }

    // The settings file: read at the first showing, written on every close attempt.
    QString SettingsFileName() const { return F_SettingsFileName; }
    void SetSettingsFileName(const QString &name) { F_SettingsFileName = name; }
    TSettingsState SettingsState() const;
    void ApplySettingsState(const TSettingsState &state);
    void LoadSettings();
    bool SaveSettings();

    // Dropped files: the first one is opened through the drop hook; the others are ignored.
    void WMDropFiles(const QStringList &files);

    bool InchUnits() const;
    void SetInchUnits(bool inches);
    // Diameter and cut length at full precision. The two edits only show them with the unit's
    // decimals, so switching units or converting never rounds the values themselves; a value the
    // user types or steps in an edit replaces the stored one.
    long double OutsideDiameter() const { return F_OutsideDiameter; }
    void SetOutsideDiameter(long double value);
    long double CutLength() const { return F_CutLength; }
    void SetCutLength(long double value);

    // Controls, named as in the window's design.
    QWidget *PanelToolBar = nullptr;
    QFrame *sPanel_General = nullptr;
    QFrame *sPanel_GeneralHeader = nullptr;
    QToolButton *sBitBtn_GeneralPanelSize = nullptr;
    QRadioButton *RadioButton_Millimeter = nullptr;
    QRadioButton *RadioButton_Inch = nullptr;
    QDoubleSpinBox *RealEdit_OD = nullptr;
    QDoubleSpinBox *RealEdit_CutLength = nullptr;
    QLineEdit *Edit_PartName = nullptr;
    QLineEdit *Edit_CustomerName = nullptr;
    QLineEdit *Edit_RevisionDate = nullptr;
    QLineEdit *Edit_RevisionNote = nullptr;
    QLineEdit *Edit_BenderType = nullptr;
    TNotesBox *Memo_OtherNotes = nullptr;
    QSplitter *Splitter = nullptr;
    QFrame *sPanel_CalcSetup = nullptr;
    TRadioGroup *RadioGroup_LengthCalc1 = nullptr;
    QWidget *sPanel_BendType = nullptr;
    TRadioGroup *RadioGroup_LengthCalc3 = nullptr;
    QWidget *sPanel_RotateType = nullptr;
    TRadioGroup *RadioGroup_RotationDirection = nullptr;
    TRadioGroup *RadioGroup_RotationCalc = nullptr;
    QFrame *sPanel_Bender = nullptr;
    QToolButton *SpeedButton_ClearLRA = nullptr;
    QPushButton *sBitBtn_SetBendCount = nullptr;
    QToolButton *SpeedButton_PrevValue = nullptr;
    QCheckBox *CheckBox_LockLRA = nullptr;
    QLabel *Label_CalcSetup = nullptr;
    TCellGridWidget *AdvStringGrid_LRAdata = nullptr;
    QFrame *sPanel_XYZ = nullptr;
    QFrame *sPanel_XYZHeader = nullptr;
    QToolButton *sBitBtn_XYZPanelSize = nullptr;
    QLabel *Panel_PointNumber = nullptr;
    TCellGridWidget *AdvStringGrid_XYZdata = nullptr;
    QTimer *Timer_MaintenanceTimer = nullptr;

    // Commands.
    QAction *Action_ClearAllData = nullptr;
    QAction *Action_Open = nullptr;
    QAction *Action_Save = nullptr;
    QAction *Action_SaveAs = nullptr;
    QAction *Action_TransferToFenwright = nullptr;
    QAction *Action_Exit = nullptr;
    QAction *Action_UndoLastChange = nullptr;
    QAction *Action_EditCut = nullptr;
    QAction *Action_EditCopy = nullptr;
    QAction *Action_EditPaste = nullptr;
    QAction *Action_CopySelectedFromGrid = nullptr;
    QAction *Action_PasteToGrid = nullptr;
    QAction *Action_EditUndelete = nullptr;
    QAction *Action_PreviewReport = nullptr;
    QAction *Action_ShowClipboardList = nullptr;
    QAction *Action_ReverseLRA = nullptr;
    QAction *Action_CalcLastLength = nullptr;
    QAction *Action_ConvertUnits = nullptr;
    QAction *Action_Properties = nullptr;
    QAction *Action_VersionInformation = nullptr;
    QAction *Action_ShowLumetra = nullptr;
    QAction *Action_ShowHelp = nullptr;
    QAction *Action_ShowSplash = nullptr;
    QAction *Action_ExitCalculator = nullptr;
    // LRA grid popup.
    QAction *Action_CopyEntireLRA = nullptr;
    QAction *Action_CopySelectedLRA = nullptr;
    QAction *Action_CopyLRAHtml = nullptr;
    QAction *Action_PasteToLRA = nullptr;
    QAction *Action_PasteSelectionToLRA = nullptr;
    QAction *Action_InsertLRARow = nullptr;
    QAction *Action_DeleteLRARow = nullptr;
    QAction *Action_PrintLRA = nullptr;
    QAction *Action_FontLRA = nullptr;
    QAction *Action_PropertiesLRA = nullptr;
    // XYZ grid popup.
    QAction *Action_CopyEntireXYZ = nullptr;
    QAction *Action_CopySelectedXYZ = nullptr;
    QAction *Action_CopyXYZHtml = nullptr;
    QAction *Action_PrintXYZ = nullptr;
    QAction *Action_FontXYZ = nullptr;
    QAction *Action_PropertiesXYZ = nullptr;
    QMenu *PopupMenu_GridLRA = nullptr;
    QMenu *PopupMenu_XYZ = nullptr;

    TForm_Properties *Form_Properties = nullptr;
    TForm_Question *Form_Question = nullptr;
    TForm_CalcNotify *Form_CalcNotify = nullptr;
    TForm_SetBendCount *Form_SetBendCount = nullptr;
    TForm_ConvertDistances *Form_ConvertDistances = nullptr;
    TForm_ClipboardList *Form_ClipboardList = nullptr;
    TSplashV *SplashV = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void BuildActions();
    void BuildMenus();
    QWidget *BuildToolBar();
    QFrame *BuildGeneralPanel();
    QFrame *BuildCalcSetupPanel();
    QFrame *BuildBenderPanel();
    QFrame *BuildXYZPanel();
    void CalcSetupGroupClick(TRadioGroup *group);
    void CutLengthChange();
    void FormShow();
    void EditCommand(const char *slot);
    void ShowPopup(QMenu *menu, QWidget *grid, const QPoint &pos);
    void ValidatePastedCells(const std::vector<std::pair<int, int>> &cells);
    void Inform(const QString &text);
    int PanelValue(int entry) const;
    void SetPanelValue(int entry, int value);

    TMainWindowHooks F_Hooks;
    TForm_DataStore F_DataStore;
    QString F_SaveFileName;
    QString F_SettingsFileName;
    int F_LRAFontCharSet = 1;
    int F_XYZFontCharSet = 1;
    int F_GeneralFontCharSet = 1;
    QString F_CommandLineFile;
    TCalcSetupData F_CalcSetupData;
    std::unique_ptr<TLRAList> F_LRAList;
    int FCurrentLRAGridRow = -1;
    int FCurrentLRAGridCol = -1;
    bool FUpdatingUI = false;
    bool F_InCellValidate = false;
    bool F_FirstShowDone = false;
    TqzvValueList F_DataStoreUI;
    long double F_OutsideDiameter = 0;
    long double F_CutLength = 0;
    TUndoHistory F_UndoHistory;
    QString F_ViewerProgram;
    std::unique_ptr<platform::IProgramStarter> F_OwnStarter;
    platform::IProgramStarter *F_Starter = nullptr;
    std::unique_ptr<platform::IMessageService> F_OwnMessages;
    platform::IMessageService *F_Messages = nullptr;
    platform::TWaitCursorIndicator F_WaitCursor;
};

} // namespace pivora
