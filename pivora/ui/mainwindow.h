// Pivora's main window: general data, calculation setup, the LRA grid and the calculated XYZ
// grid side by side under a toolbar and the main menu. It shows a part editor (pivora/part) and
// turns the user's actions into its calls; the part says what changed and the window refreshes
// that. Its widgets are its own: they carry their design names as object names.
#pragma once

#include "pivora/formats/settings.h"
#include "pivora/model/valuelist.h"
#include "pivora/part/parteditor.h"
#include "pivora/ui/cellgridwidget.h"
#include "pivora/ui/notesbox.h"
#include "platform/busy.h"
#include "platform/messages.h"
#include "platform/programstarter.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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

namespace pivora {

class TForm_CalcNotify;
class TForm_ClipboardList;
class TForm_ConvertDistances;
class TForm_Properties;
class TForm_Question;
class TForm_SetBendCount;
class TDecimalEdit;
class TSplashV;
class TRadioGroup;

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
    std::function<void(const TSettingsState &)> SettingsLoaded; // after the settings file is applied
};

class TForm_Main final : public QMainWindow {
    Q_OBJECT

public:
    // Messages may be null: a QMessageBox service is used then. ShowSplash false skips the
    // splash at creation (tests).
    explicit TForm_Main(platform::IMessageService *messages = nullptr, bool showSplash = true,
                        QWidget *parent = nullptr);
    ~TForm_Main() override;

    // The part the window shows and edits.
    TPartEditor &Part() { return *F_Part; }
    const TPartEditor &Part() const { return *F_Part; }

    TMainWindowHooks &Hooks() { return F_Hooks; }
    // The data file named on the command line, opened after the first showing.
    void SetCommandLineFile(const QString &path) { F_CommandLineFile = path; }
    long double FontScale() const;

    // The maintenance tick (every 2 s): an undo snapshot and the XYZ grid's stale state; nothing
    // while the window updates itself.
    void MaintenanceTick();

    // The hand-over: "Show Lumetra" writes the points to the hand-over file and starts the viewer
    // next to this window, ending first the viewer it started before when that still runs (a viewer
    // started otherwise is left alone; closing this window ends none). The program and the starter
    // may be replaced (tests).
    void ShowLumetra();
    QString ViewerProgram() const { return F_ViewerProgram; }
    void SetViewerProgram(const QString &path) { F_ViewerProgram = path; }
    void SetProgramStarter(platform::IProgramStarter *starter);
    const platform::TReplacingStarter &ViewerStarter() const { return F_ViewerStarter; }
    QString HelpFilePath() const;

    // The settings file: read at the first showing, written on every close attempt.
    QString SettingsFileName() const { return F_SettingsFileName; }
    void SetSettingsFileName(const QString &name) { F_SettingsFileName = name; }
    TSettingsState SettingsState() const;
    void ApplySettingsState(const TSettingsState &state);
    void LoadSettings();
    bool SaveSettings();

    // Dropped files: the first one is opened through the drop hook; the others are ignored.
    void WMDropFiles(const QStringList &files);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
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
    void FitMinimumSizes();
    // "Lock Grid" beside the buttons of the bender strip, or on a row of its own below them.
    void PlaceLockGrid(bool besideTheButtons);
    void FormShow();
    void NameControls();

    // Showing the part: what changed is refreshed, nothing else. A change that arrives while the
    // window shows an earlier one is shown once that is done.
    void PartChanged(TPartChanges what);
    void ShowChanges(TPartChanges what);
    void ShowLRA();
    void ShowXYZ();
    void ShowCalculation();
    void ShowGeneral();
    void ShowCalcSetup();
    void SetCaption(const QString &fileName);
    void SetLRAgridLock();
    // "Use Previous Value" enabled where it applies to the current cell and the grid is not locked.
    void UpdatePrevValueButton();
    void UpdateBendTypeVisibility();
    void ShowCalcNotification();
    void InitializePropertiesForm();
    void InitializeQuestionsForm();
    void InitializeSplash();

    // Side panels and column sizing.
    void TogglePanel(QWidget *panel);
    void ApplyPanelState(QWidget *panel);
    void AutoSizeGridColumns();
    void UpdateMenuStates();
    int PanelValue(int entry) const;
    void SetPanelValue(int entry, int value);
    // Whether the panel shows expanded at a width of the user's: not before the first showing
    // applied the settings, when it has the width of the design.
    bool F_GeneralShownExpanded = false;
    bool F_XYZShownExpanded = false;
    // Where the inside lies in the frame while the window shows normal (neither maximised nor
    // minimised), kept on every move and resize: a maximised window is stored at its normal place.
    void RememberNormalFrame();
    QPoint F_NormalFrameOffset;
    // The place the settings gave before the window manager framed the window, fitted to the
    // screen without the frame, which was not known yet: fitted again, the frame counted, once
    // the frame is known, unless the window was moved or resized since.
    struct TAskedPlace {
        int Left = 0, Top = 0, Width = 0, Height = 0; // as the settings asked them (any int)
    };
    struct TPendingFit {
        TAskedPlace Asked;
        QRect Placed; // the frame's corner and the inside's size given
    };
    std::optional<TPendingFit> F_PendingFit;
    // The frame's corner and the inside's size for the asked place, kept within the available area
    // of the screen its corner lies on (or the primary one), the frame counted.
    QRect FitToScreen(const TAskedPlace &asked, const QMargins &frame) const;
    void FitFrameOnceKnown();

    // A distance still being typed into the diameter or the cut length finished, as leaving its
    // edit does: before every command, whether it comes from a menu, a shortcut, a button of the
    // toolbar or the bender strip (the tool buttons take no focus), the window's closing by any
    // road, or a drop.
    void FinishTyping();

    // User actions, turned into the part's calls.
    void CalcSetupGroupClick(TRadioGroup *group);
    void LRACellSelected(int col, int row);
    void UsePreviousValue();
    void InsertLRARow();
    void DeleteLRARow();
    void ClearLRAGridClick();
    void SetBendCountClick();
    void CalcLastLengthClick();
    void PropertiesClick();
    void ConvertDistanceUnitsClick();
    void ShowClipboardDataList();
    void VersionInformationClick();
    void ShowHelpFile();
    void EditCommand(const char *slot);
    void ShowPopup(QMenu *menu, QWidget *grid, const QPoint &pos);
    void CopyGridText(TCellGridWidget &grid);
    void CopySelectionText(TCellGridWidget &grid);
    void CopyGridHtml(TCellGridWidget &grid);
    void PasteToLRAGrid();
    void PasteSelectionToLRAGrid();
    void PrintGridClick(TCellGridWidget &grid);
    void SetGridFontClick(TCellGridWidget &grid);

    TMainWindowHooks F_Hooks;
    std::unique_ptr<platform::IMessageService> F_OwnMessages;
    platform::IMessageService *F_Messages = nullptr;
    platform::TWaitCursorIndicator F_WaitCursor;
    std::unique_ptr<TPartEditor> F_Part;
    QString F_SettingsFileName;
    int F_LRAFontCharSet = 1;
    int F_XYZFontCharSet = 1;
    int F_GeneralFontCharSet = 1;
    QString F_CommandLineFile;
    bool FUpdatingUI = false;
    // The diameter and the cut length the part held when the user began typing into their edits.
    long double F_ODBeforeTyping = 0;
    long double F_CutLengthBeforeTyping = 0;
    bool F_ShowingChanges = false;
    TPartChanges F_ChangesToShow;
    bool F_FirstShowDone = false;
    TqzvValueList F_DataStoreUI;
    QString F_ViewerProgram;
    std::unique_ptr<platform::IProgramStarter> F_OwnStarter;
    platform::IProgramStarter *F_Starter = nullptr;
    // After the starters: a start still waiting when the window goes is made through them.
    platform::TReplacingStarter F_ViewerStarter;

    // Controls, named as in the window's design (and as their object names).
    QWidget *PanelToolBar = nullptr;
    QToolButton *Btn_Open = nullptr;
    QToolButton *Btn_Save = nullptr;
    QToolButton *Btn_Report = nullptr;
    QToolButton *sSpeedButton_Lumetra = nullptr;
    QToolButton *sSpeedButton_Help = nullptr;
    QToolButton *sSpeedButton_Info = nullptr;
    QToolButton *Btn_Exit = nullptr;
    QFrame *sPanel_General = nullptr;
    QFrame *sPanel_GeneralHeader = nullptr;
    QToolButton *sBitBtn_GeneralPanelSize = nullptr;
    QRadioButton *RadioButton_Millimeter = nullptr;
    QRadioButton *RadioButton_Inch = nullptr;
    TDecimalEdit *RealEdit_OD = nullptr;
    TDecimalEdit *RealEdit_CutLength = nullptr;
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
    QWidget *F_BenderStrip = nullptr;
    int F_OneRowStripWidth = 0;
    bool F_LockGridBesideButtons = true;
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

    // Owned windows.
    TForm_Properties *Form_Properties = nullptr;
    TForm_Question *Form_Question = nullptr;
    TForm_CalcNotify *Form_CalcNotify = nullptr;
    TForm_SetBendCount *Form_SetBendCount = nullptr;
    TForm_ConvertDistances *Form_ConvertDistances = nullptr;
    TForm_ClipboardList *Form_ClipboardList = nullptr;
    TSplashV *SplashV = nullptr;
};

} // namespace pivora
