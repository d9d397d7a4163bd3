/*
 * Builds the main window and keeps it in step with the part editor. Commands arrive through
 * actions and the widgets' signals and go to TPartEditor. The editor reports what changed through
 * Changed, and PartChanged redraws those parts. While FUpdatingUI is set, the widgets' own signals
 * are not passed back to the part. Every command except the edit commands finishes a distance
 * still being typed first. File, undo and report commands come in through F_Hooks. Panel collapse
 * states and widths are kept in F_DataStoreUI.
 */
#include "pivora/ui/mainwindow.h"

#include "pivora/formats/pivorafolders.h"
#include "pivora/ui/calcnotify.h"
#include "pivora/ui/clipboardlist.h"
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/decimaledit.h"
#include "pivora/ui/gridprint.h"
#include "pivora/ui/inputblock.h"
#include "pivora/part/handover.h"
#include "pivora/ui/messagebox.h"
#include "pivora/ui/properties.h"
#include "pivora/ui/questionform.h"
#include "pivora/ui/radiogroup.h"
#include "pivora/ui/setbendcount.h"
#include "pivora/ui/shortcutpriority.h"
#include "pivora/ui/splash.h"
#include "platform/folders.h"
#include "platform/handover.h"
#include "platform/programstarter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pivora {

namespace {

// Title of the window's message boxes.
const QString kTitle = QStringLiteral("Pivora");

// Entries of DataStoreUI.
constexpr int kGeneralExpanded = 0;
// Expanded entries hold 1 for a shown panel and 0 for a collapsed one. Width entries hold the
// panel width in pixels to come back to.
constexpr int kGeneralWidth = 1;
constexpr int kXYZExpanded = 4;
constexpr int kXYZWidth = 5;

// The frame is made without a parent. It gets one when the splitter takes it.
QFrame *Panel(const QString &name)
{
    auto *panel = new QFrame;
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// Returns the header and its caption label through label. ApplyPanelState later finds that caption
// with findChild to hide it while the panel is collapsed.
QFrame *Header(const QString &caption, QLabel **label)
{
    auto *header = new QFrame;
    header->setFixedHeight(26);
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("QFrame { background: #3d5a73; } QLabel { color: white; font-weight: bold; }"));
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(6, 0, 2, 0);
    *label = new QLabel(caption);
    layout->addWidget(*label);
    return header;
}

// owner only lends its style for the icon. The button stays unparented until a layout takes it.
// The toolbar raises the icon size to 32.
QToolButton *SpeedButton(QStyle::StandardPixmap icon, const QString &hint, QWidget *owner)
{
    auto *button = new QToolButton;
    button->setIcon(owner->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

// These range and decimals are starting values. ShowGeneral sets the decimals to the part's unit.
TDecimalEdit *DecimalEdit()
{
    auto *edit = new TDecimalEdit;
    edit->setRange(-1e12, 1e12);
    edit->setSingleStep(0.01);
    edit->setDecimals(2);
    edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return edit;
}

} // namespace

TForm_Main::TForm_Main(platform::IMessageService *messages, bool showSplash, QWidget *parent)
    : QMainWindow(parent)
{
    // Without a message service given, the window owns a message box service, so F_Messages is
    // never null afterwards.
    if (!messages) {
        F_OwnMessages = std::make_unique<TMessageBoxService>(this);
        messages = F_OwnMessages.get();
    }
    F_Messages = messages;
    // The part is made before any widget, because the wiring lambdas below use F_Part.
    F_Part = std::make_unique<TPartEditor>(*messages);
    F_Part->SetBusyIndicator(&F_WaitCursor);
    F_SettingsFileName = pivora::SettingsFilePath();
    F_ViewerProgram = platform::SiblingProgramPath(QStringLiteral("lumetra"));
    // Null gives the window its own detached starter before any command can need one.
    SetProgramStarter(nullptr);
    if (showSplash) {
        InitializeSplash();
        SplashV->ShowAtStart();
    }
    // Set for the whole construction, so signals fired by setting up the widgets (setChecked,
    // setText) do not reach the part.
    FUpdatingUI = true;
    setWindowTitle(QStringLiteral("Pivora - [Untitled]"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(1022, 716);

    // Six entries. Both panels start expanded, with the widths 201 and 295 that the splitter sizes
    // in BuildLayout also use.
    F_DataStoreUI.SetObjectCount(6);
    F_DataStoreUI.Objects(kGeneralExpanded)->SetAsInteger(1);
    F_DataStoreUI.Objects(2)->SetAsInteger(1);
    F_DataStoreUI.Objects(kXYZExpanded)->SetAsInteger(1);
    F_DataStoreUI.Objects(kGeneralWidth)->SetAsInteger(201);
    F_DataStoreUI.Objects(kXYZWidth)->SetAsInteger(295);

    Form_CalcNotify = new TForm_CalcNotify(this);
    Form_SetBendCount = new TForm_SetBendCount(this);
    Form_ConvertDistances = new TForm_ConvertDistances(this);
    Form_ClipboardList = new TForm_ClipboardList(this);

    // Actions come first because the toolbar buttons and menus trigger them. FitMinimumSizes
    // measures controls already in the window. NameControls runs once every named object exists.
    BuildActions();
    BuildLayout();
    BuildMenus();
    FitMinimumSizes();
    NameControls();
    new TShortcutPriority(this);
    setAcceptDrops(true);

    Timer_MaintenanceTimer = new QTimer(this);
    Timer_MaintenanceTimer->setObjectName(QStringLiteral("Timer_MaintenanceTimer"));
    // A maintenance tick every 2000 ms, handled by MaintenanceTick.
    Timer_MaintenanceTimer->setInterval(2000);
    connect(Timer_MaintenanceTimer, &QTimer::timeout, this, &TForm_Main::MaintenanceTick);
    Timer_MaintenanceTimer->start();

    InitializePropertiesForm();
    InitializeQuestionsForm();
    // Connected last: part changes made while the window was being built are not shown through
    // PartChanged.
    connect(F_Part.get(), &TPartEditor::Changed, this, &TForm_Main::PartChanged);
    FUpdatingUI = false;
}

TForm_Main::~TForm_Main()
{
    // The widgets outlive this object's members: Qt takes them down in ~QWidget, and they may still
    // signal on the way (an edit holding an unfinished text finishes it when the closing window
    // takes its focus). Nothing they say reaches the window or its part from here on: every
    // connection from them to either is cut, and the window filters none of their events.
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
        disconnect(child, nullptr, F_Part.get(), nullptr);
    }
}

// The screen's logical DPI over 96. For example, 144 DPI gives 1.5. With no screen the factor is
// 1.
long double TForm_Main::FontScale() const
{
    const QScreen *s = screen();
    return s ? s->logicalDotsPerInch() / 96.0L : 1.0L;
}

// ---------------------------------------------------------------------------------------------
// Layout

void TForm_Main::BuildActions()
{
    // Each action is parented to the window, which is how findChildren below finds them all. An
    // empty key sequence sets no shortcut.
    auto make = [this](const QString &text, const QKeySequence &keys = {}) {
        auto *action = new QAction(text, this);
        if (!keys.isEmpty())
            action->setShortcut(keys);
        return action;
    };
    // An empty std::function does nothing, so a command whose hook is not set does nothing.
    auto hook = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    Action_ClearAllData = make(QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Action_Open = make(QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Action_Save = make(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Action_SaveAs = make(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    Action_TransferToFenwright = make(QStringLiteral("Transfer to Fenwright"), QKeySequence(Qt::CTRL | Qt::Key_T));
    // Disabled from the start; nothing in this file enables it.
    Action_TransferToFenwright->setEnabled(false);
    Action_Exit = make(QStringLiteral("E&xit"));
    Action_UndoLastChange = make(QStringLiteral("Undo Last Change"));
    Action_UndoLastChange->setEnabled(false);
    Action_EditCut = make(QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Action_EditCopy = make(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Action_EditPaste = make(QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    Action_CopySelectedFromGrid = make(QStringLiteral("Copy Selected Cells from Grid"));
    Action_PasteToGrid = make(QStringLiteral("Paste to to Grid"));
    Action_EditUndelete = make(QStringLiteral("Undelete"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action_PreviewReport = make(QStringLiteral("Preview Report..."), QKeySequence(Qt::CTRL | Qt::Key_R));
    Action_ShowClipboardList = make(QStringLiteral("Show Clipboard Data List..."));
    Action_ReverseLRA = make(QStringLiteral("Reverse Foundational LRA Data"));
    Action_CalcLastLength = make(QStringLiteral("Calculate Last Length from Cut Length"));
    Action_ConvertUnits = make(QStringLiteral("Convert Distance Units..."), QKeySequence(Qt::CTRL | Qt::Key_U));
    Action_Properties = make(QStringLiteral("Properties"));
    Action_VersionInformation = make(QStringLiteral("Version Information"));
    Action_ShowLumetra = make(QStringLiteral("Show Lumetra"));
    Action_ShowHelp = make(QStringLiteral("Show Help"));
    Action_ShowSplash = make(QStringLiteral("Show Splash"));
    Action_ExitCalculator = make(QStringLiteral("Exit Calculator"));

    Action_CopyEntireLRA = make(QStringLiteral("Copy Entire LRA Grid"));
    Action_CopySelectedLRA = make(QStringLiteral("Copy Selected Cells from LRA Grid"));
    Action_CopyLRAHtml = make(QStringLiteral("Copy LRA Grid in HTML Format"));
    Action_PasteToLRA = make(QStringLiteral("Paste to to LRA Grid"));
    Action_PasteSelectionToLRA = make(QStringLiteral("Paste Selection to LRA Grid"));
    Action_InsertLRARow = make(QStringLiteral("Insert an LRA Row"));
    Action_InsertLRARow->setEnabled(false);
    Action_DeleteLRARow = make(QStringLiteral("Delete an LRA Data Row"));
    Action_DeleteLRARow->setEnabled(false);
    Action_PrintLRA = make(QStringLiteral("Print LRA Grid..."));
    Action_FontLRA = make(QStringLiteral("Set the LRA Grid Font..."));
    Action_PropertiesLRA = make(QStringLiteral("Properties"));
    Action_CopyEntireXYZ = make(QStringLiteral("Copy Entire XYZ Grid"));
    Action_CopySelectedXYZ = make(QStringLiteral("Copy Selected Cells from XYZ Grid"));
    Action_CopyXYZHtml = make(QStringLiteral("Copy XYZ Grid in HTML Format"));
    Action_PrintXYZ = make(QStringLiteral("Print XYZ Grid..."));
    Action_FontXYZ = make(QStringLiteral("Set the XYZ Grid Font..."));
    Action_PropertiesXYZ = make(QStringLiteral("Properties"));

    // Every command finishes a distance still being typed before it runs, so that what it reads,
    // hands over, saves or asks about is what the user gave. The edit commands work on that text
    // itself, in the field that has the focus, and leave it be.
    const QList<QAction *> onTheFocusedText = {Action_EditCut, Action_EditCopy, Action_EditPaste, Action_EditUndelete};
    // Only the actions made above. Connected before the commands' own connections, so FinishTyping
    // runs first: Qt calls slots in the order they were connected.
    for (QAction *action : findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        if (!onTheFocusedText.contains(action))
            connect(action, &QAction::triggered, this, &TForm_Main::FinishTyping);

    // Commands that the file, undo, report and viewer code wire in through the hooks.
    connect(Action_ClearAllData, &QAction::triggered, this, [this, hook] { hook(F_Hooks.NewFile); });
    connect(Action_Open, &QAction::triggered, this, [this, hook] { hook(F_Hooks.OpenFile); });
    connect(Action_Save, &QAction::triggered, this, [this, hook] { hook(F_Hooks.SaveFile); });
    connect(Action_SaveAs, &QAction::triggered, this, [this, hook] { hook(F_Hooks.SaveFileAs); });
    connect(Action_PreviewReport, &QAction::triggered, this, [this, hook] { hook(F_Hooks.ShowReport); });
    connect(Action_UndoLastChange, &QAction::triggered, this, [this] { F_Part->UndoLastChange(); });
    connect(Action_ShowLumetra, &QAction::triggered, this, &TForm_Main::ShowLumetra);

    // Both exit actions go through close() and so through closeEvent, with its save prompt.
    connect(Action_Exit, &QAction::triggered, this, &QWidget::close);
    connect(Action_ExitCalculator, &QAction::triggered, this, &QWidget::close);
    // The edit commands call the slot of that name on the focused widget (see EditCommand).
    connect(Action_EditCut, &QAction::triggered, this, [this] { EditCommand("cut()"); });
    connect(Action_EditCopy, &QAction::triggered, this, [this] { EditCommand("copy()"); });
    connect(Action_EditPaste, &QAction::triggered, this, [this] { EditCommand("paste()"); });
    connect(Action_EditUndelete, &QAction::triggered, this, [this] { EditCommand("undo()"); });
    connect(Action_ShowClipboardList, &QAction::triggered, this, &TForm_Main::ShowClipboardDataList);
    connect(Action_ReverseLRA, &QAction::triggered, this, [this] { F_Part->ReverseLRA(); });
    connect(Action_CalcLastLength, &QAction::triggered, this, &TForm_Main::CalcLastLengthClick);
    connect(Action_ConvertUnits, &QAction::triggered, this, &TForm_Main::ConvertDistanceUnitsClick);
    // The three Properties entries, in the Tools menu and in both grid menus, open the same
    // dialog.
    for (QAction *a : {Action_Properties, Action_PropertiesLRA, Action_PropertiesXYZ})
        connect(a, &QAction::triggered, this, &TForm_Main::PropertiesClick);
    connect(Action_VersionInformation, &QAction::triggered, this, &TForm_Main::VersionInformationClick);
    // The toolbar's splash button shows the version window.
    connect(Action_ShowSplash, &QAction::triggered, this, &TForm_Main::VersionInformationClick);
    connect(Action_ShowHelp, &QAction::triggered, this, &TForm_Main::ShowHelpFile);

    connect(Action_CopyEntireLRA, &QAction::triggered, this, [this] { CopyGridText(*AdvStringGrid_LRAdata); });
    connect(Action_CopySelectedLRA, &QAction::triggered, this, [this] { CopySelectionText(*AdvStringGrid_LRAdata); });
    connect(Action_CopyLRAHtml, &QAction::triggered, this, [this] { CopyGridHtml(*AdvStringGrid_LRAdata); });
    connect(Action_PasteToLRA, &QAction::triggered, this, &TForm_Main::PasteToLRAGrid);
    connect(Action_PasteSelectionToLRA, &QAction::triggered, this, &TForm_Main::PasteSelectionToLRAGrid);
    connect(Action_InsertLRARow, &QAction::triggered, this, &TForm_Main::InsertLRARow);
    connect(Action_DeleteLRARow, &QAction::triggered, this, &TForm_Main::DeleteLRARow);
    connect(Action_PrintLRA, &QAction::triggered, this, [this] { PrintGridClick(*AdvStringGrid_LRAdata); });
    connect(Action_FontLRA, &QAction::triggered, this, [this] { SetGridFontClick(*AdvStringGrid_LRAdata); });
    connect(Action_CopyEntireXYZ, &QAction::triggered, this, [this] { CopyGridText(*AdvStringGrid_XYZdata); });
    connect(Action_CopySelectedXYZ, &QAction::triggered, this, [this] { CopySelectionText(*AdvStringGrid_XYZdata); });
    connect(Action_CopyXYZHtml, &QAction::triggered, this, [this] { CopyGridHtml(*AdvStringGrid_XYZdata); });
    connect(Action_PrintXYZ, &QAction::triggered, this, [this] { PrintGridClick(*AdvStringGrid_XYZdata); });
    connect(Action_FontXYZ, &QAction::triggered, this, [this] { SetGridFontClick(*AdvStringGrid_XYZdata); });
}

void TForm_Main::BuildMenus()
{
    // Each menu refreshes the enabled state of its actions just before it opens.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({Action_ClearAllData, Action_Open, Action_Save, Action_SaveAs, Action_TransferToFenwright});
    file->addSeparator();
    file->addAction(Action_Exit);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(Action_UndoLastChange);
    edit->addSeparator();
    edit->addActions({Action_EditCut, Action_EditCopy, Action_EditPaste});
    edit->addSeparator();
    edit->addActions({Action_CopySelectedFromGrid, Action_PasteToGrid});
    edit->addSeparator();
    edit->addAction(Action_EditUndelete);
    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addActions({Action_PreviewReport, Action_ShowClipboardList});
    tools->addSeparator();
    tools->addActions({Action_ReverseLRA, Action_CalcLastLength, Action_ConvertUnits});
    tools->addSeparator();
    tools->addAction(Action_Properties);
    QMenu *about = menuBar()->addMenu(QStringLiteral("About"));
    about->addAction(Action_VersionInformation);
    for (QMenu *m : {file, edit, tools, about})
        connect(m, &QMenu::aboutToShow, this, &TForm_Main::UpdateMenuStates);

    // The grid menus open from ShowPopup, which refreshes the states itself. The LRA menu also
    // refreshes on aboutToShow.
    PopupMenu_GridLRA = new QMenu(this);
    PopupMenu_GridLRA->addActions({Action_CopyEntireLRA, Action_CopySelectedLRA, Action_CopyLRAHtml,
                                   Action_PasteToLRA, Action_PasteSelectionToLRA});
    PopupMenu_GridLRA->addSeparator();
    PopupMenu_GridLRA->addActions({Action_InsertLRARow, Action_DeleteLRARow});
    PopupMenu_GridLRA->addSeparator();
    PopupMenu_GridLRA->addAction(Action_PrintLRA);
    PopupMenu_GridLRA->addSeparator();
    PopupMenu_GridLRA->addAction(Action_FontLRA);
    PopupMenu_GridLRA->addSeparator();
    PopupMenu_GridLRA->addAction(Action_PropertiesLRA);
    PopupMenu_XYZ = new QMenu(this);
    PopupMenu_XYZ->addActions({Action_CopyEntireXYZ, Action_CopySelectedXYZ, Action_CopyXYZHtml});
    PopupMenu_XYZ->addSeparator();
    PopupMenu_XYZ->addAction(Action_PrintXYZ);
    PopupMenu_XYZ->addSeparator();
    PopupMenu_XYZ->addAction(Action_FontXYZ);
    PopupMenu_XYZ->addSeparator();
    PopupMenu_XYZ->addAction(Action_PropertiesXYZ);
    connect(PopupMenu_GridLRA, &QMenu::aboutToShow, this, &TForm_Main::UpdateMenuStates);
}

QWidget *TForm_Main::BuildToolBar()
{
    PanelToolBar = new QFrame;
    PanelToolBar->setObjectName(QStringLiteral("PanelToolBar"));
    PanelToolBar->setFixedHeight(69);
    PanelToolBar->setStyleSheet(QStringLiteral("#PanelToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                               "stop:0 #f7f9fb, stop:1 #dde3e9); border-bottom: 1px solid #b5c0ca; }"));
    auto *layout = new QHBoxLayout(PanelToolBar);
    layout->setContentsMargins(10, 4, 10, 4);
    auto *logo = new QLabel(QStringLiteral("Pivora"));
    QFont logoFont(QStringLiteral("Century Gothic"));
    logoFont.setPixelSize(30);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    logo->setStyleSheet(QStringLiteral("color: #1f4e79; padding-right: 18px;"));
    layout->addWidget(logo);
    // The buttons trigger actions, not slots, so a button click finishes typing and runs the hook
    // just as the menu entry does.
    auto addButton = [&](QAction *action, QStyle::StandardPixmap icon, const QString &hint) {
        auto *button = SpeedButton(icon, hint, this);
        button->setIconSize(QSize(32, 32));
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        layout->addWidget(button);
        return button;
    };
    Btn_Open = addButton(Action_Open, QStyle::SP_DialogOpenButton, QStringLiteral("File Open..."));
    // The save button triggers Save As, not Save.
    Btn_Save = addButton(Action_SaveAs, QStyle::SP_DialogSaveButton, QStringLiteral("File Save As..."));
    Btn_Report =
        addButton(Action_PreviewReport, QStyle::SP_FileDialogDetailedView, QStringLiteral("Preview & Print Report"));
    sSpeedButton_Lumetra = addButton(Action_ShowLumetra, QStyle::SP_ComputerIcon, QStringLiteral("Show Lumetra"));
    sSpeedButton_Help = addButton(Action_ShowHelp, QStyle::SP_MessageBoxQuestion, QStringLiteral("Show Help"));
    sSpeedButton_Info = addButton(Action_ShowSplash, QStyle::SP_MessageBoxInformation, QStringLiteral("Show Splash"));
    // The stretch pushes the exit button to the strip's right end.
    layout->addStretch();
    Btn_Exit = addButton(Action_ExitCalculator, QStyle::SP_DialogCloseButton, QStringLiteral("Exit Calculator"));
    return PanelToolBar;
}

QFrame *TForm_Main::BuildGeneralPanel()
{
    // Built with no parent; it goes into the splitter in BuildLayout.
    sPanel_General = Panel(QStringLiteral("sPanel_General"));
    QFont panelFont(QStringLiteral("Century Gothic"));
    panelFont.setPixelSize(13);
    sPanel_General->setFont(panelFont);
    sPanel_General->setMinimumWidth(192);
    auto *layout = new QVBoxLayout(sPanel_General);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(3);
    QLabel *caption = nullptr;
    sPanel_GeneralHeader = Header(QStringLiteral("General Setup"), &caption);
    sBitBtn_GeneralPanelSize = new QToolButton;
    sBitBtn_GeneralPanelSize->setAutoRaise(true);
    sBitBtn_GeneralPanelSize->setArrowType(Qt::LeftArrow);
    sBitBtn_GeneralPanelSize->setFixedSize(22, 22);
    sPanel_GeneralHeader->layout()->addWidget(sBitBtn_GeneralPanelSize);
    layout->addWidget(sPanel_GeneralHeader, 0, Qt::AlignTop);
    // Flips the panel between collapsed and expanded (TogglePanel).
    connect(sBitBtn_GeneralPanelSize, &QToolButton::clicked, this, [this] { TogglePanel(sPanel_General); });

    auto *body = new QWidget;
    auto *form = new QVBoxLayout(body);
    form->setContentsMargins(8, 4, 8, 0);
    form->setSpacing(2);
    form->addWidget(new QLabel(QStringLiteral("Using Units")));
    RadioButton_Millimeter = new QRadioButton(QStringLiteral("Millimeters"));
    RadioButton_Millimeter->setChecked(true);
    RadioButton_Inch = new QRadioButton(QStringLiteral("Inches"));
    auto *units = new QHBoxLayout;
    units->addWidget(RadioButton_Millimeter);
    units->addWidget(RadioButton_Inch);
    form->addLayout(units);
    // Only the Inch button is connected. toggled fires once for each state change, and a checked
    // Inch means inch units.
    connect(RadioButton_Inch, &QRadioButton::toggled, this, [this](bool inches) {
        if (!FUpdatingUI)
            F_Part->SetInchUnits(inches);
    });
    form->addWidget(new QLabel(QStringLiteral("Diameter")));
    TDecimalEdit *diameter = DecimalEdit();
    RealEdit_OD = diameter;
    form->addWidget(RealEdit_OD);
    form->addWidget(new QLabel(QStringLiteral("Cut Length ")));
    TDecimalEdit *cutLength = DecimalEdit();
    RealEdit_CutLength = cutLength;
    form->addWidget(RealEdit_CutLength);
    // The window's own updates of the edits block their signals: a change that arrives here is the
    // user's. Values read while a text is typed reach the part at once, but the part takes no
    // state for undo from them until the typing is over (one edit has the focus, so one typing is
    // open at a time). A text the edit refuses gives the part back the value it held when the
    // typing began, exactly (the edit holds it rounded to the places it shows), and what that
    // value showed.
    const auto wire = [this](TDecimalEdit *edit, long double &beforeTyping, long double (TPartEditor::*held)() const,
                             const std::function<void(long double)> &set) {
        connect(edit, &QDoubleSpinBox::valueChanged, this, [set](double value) { set(value); });
        // beforeTyping refers to a member field, so the reference stays valid for the window's
        // lifetime.
        connect(edit, &TDecimalEdit::TypingStarted, this, [this, &beforeTyping, held] {
            beforeTyping = std::invoke(held, *F_Part);
            F_Part->BeginTyping();
        });
        connect(edit, &TDecimalEdit::TypingRefused, this, [this, &beforeTyping, set] {
            set(beforeTyping);
            F_Part->RefuseTyping();
        });
        connect(edit, &TDecimalEdit::TypingEnded, this, [this] { F_Part->EndTyping(); });
    };
    wire(diameter, F_ODBeforeTyping, &TPartEditor::OutsideDiameter,
         [this](long double value) { F_Part->SetOutsideDiameter(value); });
    // While the window updates itself, the cut length is set plainly. A change from the user goes
    // through EditCutLength.
    wire(cutLength, F_CutLengthBeforeTyping, &TPartEditor::CutLength, [this](long double value) {
        if (FUpdatingUI)
            F_Part->SetCutLength(value);
        else
            F_Part->EditCutLength(value);
    });
    // Each line edit sends its whole text to its general text, except while the window updates
    // itself.
    auto addEdit = [&](const QString &caption, TGeneralText which) {
        form->addWidget(new QLabel(caption));
        auto *edit = new QLineEdit;
        form->addWidget(edit);
        connect(edit, &QLineEdit::textChanged, this, [this, which](const QString &text) {
            if (!FUpdatingUI)
                F_Part->SetGeneralText(which, text);
        });
        return edit;
    };
    Edit_PartName = addEdit(QStringLiteral("Part Name"), TGeneralText::PartName);
    Edit_CustomerName = addEdit(QStringLiteral("Customer Name"), TGeneralText::CustomerName);
    Edit_RevisionDate = addEdit(QStringLiteral("Revision Date"), TGeneralText::RevisionDate);
    Edit_RevisionNote = addEdit(QStringLiteral("Revision Note"), TGeneralText::RevisionNote);
    Edit_BenderType = addEdit(QStringLiteral("Bender Type"), TGeneralText::BenderType);
    form->addWidget(new QLabel(QStringLiteral("Other Notes")));
    Memo_OtherNotes = new TNotesBox;
    Memo_OtherNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addWidget(Memo_OtherNotes, 1);
    connect(Memo_OtherNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!FUpdatingUI)
            F_Part->SetNotes(Memo_OtherNotes->NoteLines());
    });
    layout->addWidget(body, 1);

    // The window filters these edits to move the focus on Enter (see eventFilter).
    for (QWidget *w : std::initializer_list<QWidget *>{Edit_PartName, Edit_CustomerName, Edit_RevisionDate,
                                                        Edit_RevisionNote, Edit_BenderType, RealEdit_OD,
                                                        RealEdit_CutLength})
        w->installEventFilter(this);
    // Keys reach a spin box's inner line edit, so that edit is filtered too. eventFilter maps it
    // back to its spin box.
    for (QDoubleSpinBox *spin : {RealEdit_OD, RealEdit_CutLength})
        if (auto *inner = spin->findChild<QLineEdit *>())
            inner->installEventFilter(this);
    return sPanel_General;
}

QFrame *TForm_Main::BuildCalcSetupPanel()
{
    sPanel_CalcSetup = Panel(QStringLiteral("sPanel_CalcSetup"));
    // A fixed width of 170, the same as the splitter size given in BuildLayout.
    sPanel_CalcSetup->setFixedWidth(170);
    auto *layout = new QVBoxLayout(sPanel_CalcSetup);
    layout->setContentsMargins(0, 0, 0, 4);
    QLabel *caption = nullptr;
    layout->addWidget(Header(QStringLiteral("Calc Setup"), &caption));
    auto *body = new QVBoxLayout;
    // Narrow margins: the panel keeps its width of 170 and its groups' longest item, "Incremental
    // Rotation", still shows whole in the wider fonts that stand in for Arial here.
    body->setContentsMargins(4, 4, 4, 0);
    RadioGroup_LengthCalc1 = new TRadioGroup(QStringLiteral("Length Type"),
                                             {QStringLiteral("Incremental Length"), QStringLiteral("Absolute Length")});
    body->addWidget(RadioGroup_LengthCalc1);
    // The bend-type group sits in a widget of its own so that UpdateBendTypeVisibility can hide it
    // alone.
    sPanel_BendType = new QWidget;
    auto *bendLayout = new QVBoxLayout(sPanel_BendType);
    bendLayout->setContentsMargins(0, 0, 0, 0);
    RadioGroup_LengthCalc3 =
        new TRadioGroup(QStringLiteral("Bend Type"), {QStringLiteral("Draw Bend"), QStringLiteral("Compression Bend")});
    bendLayout->addWidget(RadioGroup_LengthCalc3);
    body->addWidget(sPanel_BendType);
    sPanel_RotateType = new QWidget;
    auto *rotLayout = new QVBoxLayout(sPanel_RotateType);
    rotLayout->setContentsMargins(0, 0, 0, 0);
    RadioGroup_RotationDirection = new TRadioGroup(QStringLiteral("Rotation Direction"),
                                                   {QStringLiteral("Positive CCW"), QStringLiteral("Positive CW")});
    RadioGroup_RotationCalc = new TRadioGroup(QStringLiteral("Rotation Calculation"),
                                              {QStringLiteral("Incremental Rotation"), QStringLiteral("Absolute Rotation")});
    rotLayout->addWidget(RadioGroup_RotationDirection);
    rotLayout->addWidget(RadioGroup_RotationCalc);
    body->addWidget(sPanel_RotateType);
    body->addStretch();
    layout->addLayout(body, 1);
    // Clicked, not a change of index, so the window's own SetItemIndex calls are not mistaken for
    // the user's choice.
    for (TRadioGroup *group :
         {RadioGroup_LengthCalc1, RadioGroup_LengthCalc3, RadioGroup_RotationDirection, RadioGroup_RotationCalc})
        connect(group, &TRadioGroup::Clicked, this, [this, group] { CalcSetupGroupClick(group); });
    return sPanel_CalcSetup;
}

QFrame *TForm_Main::BuildBenderPanel()
{
    sPanel_Bender = Panel(QStringLiteral("sPanel_Bender"));
    sPanel_Bender->setMinimumWidth(192);
    auto *layout = new QVBoxLayout(sPanel_Bender);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel *caption = nullptr;
    layout->addWidget(Header(QStringLiteral("Enter Bender Data"), &caption));
    // 91 high, or higher where a narrow panel puts "Lock Grid" on a row of its own.
    F_BenderStrip = new QWidget;
    QWidget *strip = F_BenderStrip;
    strip->setMinimumHeight(91);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The window watches the strip's resizes to move "Lock Grid" between one row and two.
    strip->installEventFilter(this);
    auto *grid = new QGridLayout(strip);
    grid->setContentsMargins(6, 4, 6, 4);
    SpeedButton_ClearLRA = SpeedButton(QStyle::SP_TrashIcon, QStringLiteral("Clear the Bender Data Grid"), this);
    // ShowLRA fills in the count. FitMinimumSizes fixes the button's width.
    sBitBtn_SetBendCount = new QPushButton(QStringLiteral("Bend Count: "));
    SpeedButton_PrevValue = SpeedButton(QStyle::SP_ArrowDown, QStringLiteral("Use Previous Value"), this);
    SpeedButton_PrevValue->setEnabled(false);
    CheckBox_LockLRA = new QCheckBox(QStringLiteral("Lock Grid"));
    Label_CalcSetup = new QLabel;
    Label_CalcSetup->setWordWrap(true);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(13);
    Label_CalcSetup->setFont(labelFont);
    grid->addWidget(SpeedButton_ClearLRA, 0, 0);
    grid->addWidget(sBitBtn_SetBendCount, 0, 1);
    grid->addWidget(SpeedButton_PrevValue, 0, 2);
    // Column 4 takes the spare width, keeping the controls at the strip's left.
    grid->setColumnStretch(4, 1);
    // A first placement. FitMinimumSizes places it again once the strip can be measured.
    PlaceLockGrid(true);
    layout->addWidget(strip);
    // As every command of the window, the strip's finish a distance still being typed first.
    for (QAbstractButton *command : std::initializer_list<QAbstractButton *>{SpeedButton_ClearLRA, sBitBtn_SetBendCount,
                                                                             SpeedButton_PrevValue})
        connect(command, &QAbstractButton::clicked, this, &TForm_Main::FinishTyping);
    connect(SpeedButton_ClearLRA, &QToolButton::clicked, this, &TForm_Main::ClearLRAGridClick);
    connect(sBitBtn_SetBendCount, &QPushButton::clicked, this, &TForm_Main::SetBendCountClick);
    connect(SpeedButton_PrevValue, &QToolButton::clicked, this, &TForm_Main::UsePreviousValue);
    // clicked fires only on the user's click, not when the check state is set in code.
    connect(CheckBox_LockLRA, &QCheckBox::clicked, this, &TForm_Main::SetLRAgridLock);

    AdvStringGrid_LRAdata = new TCellGridWidget(5, 3);
    AdvStringGrid_LRAdata->setObjectName(QStringLiteral("AdvStringGrid_LRAdata"));
    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(11);
    AdvStringGrid_LRAdata->SetGridFont(gridFont);
    AdvStringGrid_LRAdata->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(AdvStringGrid_LRAdata, 1);
    // A validated cell goes to the part. The grid shows the part's result again through
    // PartChanged and ShowLRA.
    connect(AdvStringGrid_LRAdata, &TCellGridWidget::CellValidate, this,
            [this](int col, int row, const QString &text) { F_Part->EditLRACell(col, row, text); });
    connect(AdvStringGrid_LRAdata, &TCellGridWidget::CellSelected, this, &TForm_Main::LRACellSelected);
    // The position arrives in the grid's viewport coordinates; ShowPopup maps it from there.
    connect(AdvStringGrid_LRAdata, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ShowPopup(PopupMenu_GridLRA, AdvStringGrid_LRAdata, pos); });
    return sPanel_Bender;
}

QFrame *TForm_Main::BuildXYZPanel()
{
    sPanel_XYZ = Panel(QStringLiteral("sPanel_XYZ"));
    auto *layout = new QVBoxLayout(sPanel_XYZ);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel *caption = nullptr;
    sPanel_XYZHeader = Header(QStringLiteral("Calculated XYZ Data"), &caption);
    sBitBtn_XYZPanelSize = new QToolButton;
    sBitBtn_XYZPanelSize->setAutoRaise(true);
    sBitBtn_XYZPanelSize->setArrowType(Qt::RightArrow);
    sBitBtn_XYZPanelSize->setFixedSize(22, 22);
    auto *headerLayout = static_cast<QHBoxLayout *>(sPanel_XYZHeader->layout());
    // The button goes before the caption, at the header's left end.
    headerLayout->insertWidget(0, sBitBtn_XYZPanelSize);
    layout->addWidget(sPanel_XYZHeader, 0, Qt::AlignTop);
    connect(sBitBtn_XYZPanelSize, &QToolButton::clicked, this, [this] { TogglePanel(sPanel_XYZ); });

    auto *strip = new QWidget;
    strip->setFixedHeight(91);
    auto *stripLayout = new QHBoxLayout(strip);
    Panel_PointNumber = new QLabel(QStringLiteral("Points: "));
    Panel_PointNumber->setFrameShape(QFrame::Panel);
    Panel_PointNumber->setFrameShadow(QFrame::Raised);
    Panel_PointNumber->setAlignment(Qt::AlignCenter);
    QFont pointFont(QStringLiteral("Century Gothic"));
    pointFont.setPixelSize(16);
    pointFont.setBold(true);
    Panel_PointNumber->setFont(pointFont);
    Panel_PointNumber->setMinimumHeight(40);
    stripLayout->addWidget(Panel_PointNumber);
    layout->addWidget(strip);

    AdvStringGrid_XYZdata = new TCellGridWidget(5, 2);
    AdvStringGrid_XYZdata->setObjectName(QStringLiteral("AdvStringGrid_XYZdata"));
    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(11);
    AdvStringGrid_XYZdata->SetGridFont(gridFont);
    // Read-only, and no cell edits are connected: the grid only shows the part's calculated
    // points.
    AdvStringGrid_XYZdata->SetEditable(false);
    AdvStringGrid_XYZdata->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(AdvStringGrid_XYZdata, 1);
    connect(AdvStringGrid_XYZdata, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ShowPopup(PopupMenu_XYZ, AdvStringGrid_XYZdata, pos); });
    return sPanel_XYZ;
}

void TForm_Main::BuildLayout()
{
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar());
    Splitter = new QSplitter(Qt::Horizontal);
    // No panel collapses to nothing when the user drags a handle.
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(BuildGeneralPanel());
    Splitter->addWidget(BuildCalcSetupPanel());
    Splitter->addWidget(BuildBenderPanel());
    Splitter->addWidget(BuildXYZPanel());
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 0);
    Splitter->setStretchFactor(2, 1);
    Splitter->setStretchFactor(3, 0);
    Splitter->handle(2)->setEnabled(false); // the calculation-setup panel keeps its width
    // The sizes add up to the initial window width of 1022, leaving 1022 − 201 − 170 − 295 = 356
    // for the bender panel.
    Splitter->setSizes({201, 170, 1022 - 201 - 170 - 295, 295});
    // Dragging a handle recomputes the grid columns.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { AutoSizeGridColumns(); });
    layout->addWidget(Splitter, 1);
    setCentralWidget(central);
}

void TForm_Main::FitMinimumSizes()
{
    // Measured in the window's fonts, once the controls are in the window. The bend-count button
    // keeps the width of the largest count a part can have, so the strip keeps its width whatever
    // the count. The bender strip shows its controls in one row where the panel is wide enough for
    // them, else "Lock Grid" on a row of its own; the panel is never narrower than the strip needs
    // then (the XYZ panel beside it gives way). The window is never narrower than its panels need
    // (should fonts wider than these ask for more than the design's 750 x 650).
    const QString caption = sBitBtn_SetBendCount->text();
    // Measured with the largest count's text, then the real caption is put back.
    sBitBtn_SetBendCount->setText(QStringLiteral("Bend Count: %1").arg(kMaxBends));
    sBitBtn_SetBendCount->setMinimumWidth(sBitBtn_SetBendCount->sizeHint().width());
    sBitBtn_SetBendCount->setText(caption);
    // The one-row width is measured with "Lock Grid" beside the buttons. The two-row width then
    // sets the panel's minimum, and the final placement follows the strip's current width.
    PlaceLockGrid(true);
    F_OneRowStripWidth = F_BenderStrip->minimumSizeHint().width();
    PlaceLockGrid(false);
    sPanel_Bender->setMinimumWidth(std::max(192, F_BenderStrip->minimumSizeHint().width()));
    PlaceLockGrid(F_BenderStrip->width() >= F_OneRowStripWidth);
    // expandedTo keeps the larger of each dimension.
    setMinimumSize(QSize(750, 650).expandedTo(layout()->minimumSize()));
}

void TForm_Main::PlaceLockGrid(bool besideTheButtons)
{
    auto *grid = static_cast<QGridLayout *>(F_BenderStrip->layout());
    // Both widgets are taken out first, so re-adding them does not leave them in two cells.
    // F_LockGridBesideButtons records the choice, so eventFilter lays the strip out again only
    // when the choice changes.
    grid->removeWidget(CheckBox_LockLRA);
    grid->removeWidget(Label_CalcSetup);
    if (besideTheButtons) {
        grid->addWidget(CheckBox_LockLRA, 0, 3);
        grid->addWidget(Label_CalcSetup, 1, 0, 1, 5);
    } else {
        grid->addWidget(CheckBox_LockLRA, 1, 0, 1, 3);
        grid->addWidget(Label_CalcSetup, 2, 0, 1, 5);
    }
    F_LockGridBesideButtons = besideTheButtons;
}

void TForm_Main::ShowPopup(QMenu *menu, QWidget *grid, const QPoint &pos)
{
    // Refreshed here because the XYZ menu has no aboutToShow connection.
    UpdateMenuStates();
    menu->popup(static_cast<QAbstractScrollArea *>(grid)->viewport()->mapToGlobal(pos));
}

// ---------------------------------------------------------------------------------------------
// Window events

void TForm_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only. Showing again, after a minimize for instance, reloads
    // nothing.
    if (!F_FirstShowDone) {
        F_FirstShowDone = true;
        FormShow();
    }
}

void TForm_Main::FormShow()
{
    EnsureSettingsFolders(F_Messages);
    // TReset clears FUpdatingUI when the block ends, on any way out of it. The command-line file
    // then opens with updating off, so its changes reach the window normally.
    FUpdatingUI = true;
    {
        struct TReset {
            bool &flag;
            ~TReset() { flag = false; }
        } reset{FUpdatingUI};
        LoadSettings();
        ApplyPanelState(sPanel_General);
        ApplyPanelState(sPanel_XYZ);
        F_Part->Refresh();
        // The state just loaded and shown is recorded as the saved state.
        F_Part->RememberSavedData();
        AutoSizeGridColumns();
    }
    if (!F_CommandLineFile.isEmpty() && F_Hooks.OpenDataFile)
        F_Hooks.OpenDataFile(F_CommandLineFile);
    F_Part->SetCaptionName(QString());
}

void TForm_Main::closeEvent(QCloseEvent *event)
{
    // The save prompt first, so the settings keep the name a save there chose; the settings are
    // written on every attempt, also when the closing is then cancelled. A distance still being
    // typed is finished before the prompt looks at the part, whatever asked to close.
    FinishTyping();
    // Without a CanClose hook the window may always close.
    const bool canClose = !F_Hooks.CanClose || F_Hooks.CanClose();
    if (!SaveSettings())
        F_Messages->Warn(kTitle, QStringLiteral("Pivora Calculator cannot write the settings file ") +
                                     F_SettingsFileName + QStringLiteral("."));
    if (!canClose) {
        event->ignore();
        return;
    }
    // Stopped so that no maintenance tick runs while the window closes.
    Timer_MaintenanceTimer->stop();
    if (SplashV)
        SplashV->hide();
    Form_CalcNotify->hide();
    event->accept();
}

void TForm_Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    RememberNormalFrame();
    // Queued, so FitFrameOnceKnown runs after this event is done. Each resize or move while a fit
    // is pending queues one more call.
    if (F_PendingFit)
        QMetaObject::invokeMethod(this, &TForm_Main::FitFrameOnceKnown, Qt::QueuedConnection);
    AutoSizeGridColumns();
}

void TForm_Main::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    RememberNormalFrame();
    if (F_PendingFit)
        QMetaObject::invokeMethod(this, &TForm_Main::FitFrameOnceKnown, Qt::QueuedConnection);
}

void TForm_Main::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying URLs are accepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm_Main::dropEvent(QDropEvent *event)
{
    QStringList files;
    // URLs that are not local files are dropped. The drop itself is still accepted.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    WMDropFiles(files);
}

void TForm_Main::WMDropFiles(const QStringList &files)
{
    // Only the first file is used. DropDataFile is preferred to OpenDataFile when both hooks are
    // set.
    if (files.isEmpty())
        return;
    FinishTyping();
    if (F_Hooks.DropDataFile)
        F_Hooks.DropDataFile(files.first());
    else if (F_Hooks.OpenDataFile)
        F_Hooks.OpenDataFile(files.first());
}

bool TForm_Main::eventFilter(QObject *watched, QEvent *event)
{
    // Not acted on before FitMinimumSizes has measured the one-row width (until then it is 0).
    if (watched == F_BenderStrip && event->type() == QEvent::Resize && F_OneRowStripWidth > 0) {
        const bool oneRow = F_BenderStrip->width() >= F_OneRowStripWidth;
        if (oneRow != F_LockGridBesideButtons)
            PlaceLockGrid(oneRow);
    }
    // Enter moves the focus along the general edits: the text edits in order down to the notes,
    // and the distances OD → Cut Length → Part Name. Returning true swallows the Enter so the edit
    // does not handle it as well. Other keys and other widgets go on to QMainWindow.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QWidget *w = qobject_cast<QWidget *>(watched);
            // The inner line edit of a spin box stands for the spin box itself.
            if (w && w->parentWidget() && qobject_cast<QDoubleSpinBox *>(w->parentWidget()))
                w = w->parentWidget();
            QWidget *next = nullptr;
            if (w == Edit_PartName)
                next = Edit_CustomerName;
            else if (w == Edit_CustomerName)
                next = Edit_RevisionDate;
            else if (w == Edit_RevisionDate)
                next = Edit_RevisionNote;
            else if (w == Edit_RevisionNote)
                next = Edit_BenderType;
            else if (w == Edit_BenderType)
                next = Memo_OtherNotes;
            else if (w == RealEdit_OD)
                next = RealEdit_CutLength;
            else if (w == RealEdit_CutLength)
                next = Edit_PartName;
            if (next) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Owned windows

void TForm_Main::InitializePropertiesForm()
{
    // Made once and kept for the window's lifetime.
    if (Form_Properties)
        return;
    Form_Properties = new TForm_Properties(this);
    Form_Properties->setObjectName(QStringLiteral("Form_Properties"));
    Form_Properties->SetGeneralPanel(sPanel_General);
}

void TForm_Main::InitializeQuestionsForm()
{
    if (Form_Question)
        return;
    Form_Question = new TForm_Question(this);
    Form_Question->setObjectName(QStringLiteral("Form_Question"));
}

// The splash is made on first need.
void TForm_Main::InitializeSplash()
{
    if (!SplashV)
        SplashV = new TSplashV(this);
}

void TForm_Main::ShowCalcNotification()
{
    // A minimized notification window is restored before it is shown and raised.
    if (Form_CalcNotify->isMinimized())
        Form_CalcNotify->showNormal();
    Form_CalcNotify->show();
    Form_CalcNotify->raise();
}

// ---------------------------------------------------------------------------------------------
// Showing the part

void TForm_Main::NameControls()
{
    // The object names are given here, after every object exists, because the builder helpers make
    // unnamed widgets and actions.
    const std::pair<QObject *, const char *> named[] = {
        {PanelToolBar, "PanelToolBar"},
        {Btn_Open, "Btn_Open"},
        {Btn_Save, "Btn_Save"},
        {Btn_Report, "Btn_Report"},
        {sSpeedButton_Lumetra, "sSpeedButton_Lumetra"},
        {sSpeedButton_Help, "sSpeedButton_Help"},
        {sSpeedButton_Info, "sSpeedButton_Info"},
        {Btn_Exit, "Btn_Exit"},
        {sBitBtn_GeneralPanelSize, "sBitBtn_GeneralPanelSize"},
        {RadioButton_Millimeter, "RadioButton_Millimeter"},
        {RadioButton_Inch, "RadioButton_Inch"},
        {RealEdit_OD, "RealEdit_OD"},
        {RealEdit_CutLength, "RealEdit_CutLength"},
        {Edit_PartName, "Edit_PartName"},
        {Edit_CustomerName, "Edit_CustomerName"},
        {Edit_RevisionDate, "Edit_RevisionDate"},
        {Edit_RevisionNote, "Edit_RevisionNote"},
        {Edit_BenderType, "Edit_BenderType"},
        {Memo_OtherNotes, "Memo_OtherNotes"},
        {Splitter, "Splitter"},
        {RadioGroup_LengthCalc1, "RadioGroup_LengthCalc1"},
        {sPanel_BendType, "sPanel_BendType"},
        {RadioGroup_LengthCalc3, "RadioGroup_LengthCalc3"},
        {sPanel_RotateType, "sPanel_RotateType"},
        {RadioGroup_RotationDirection, "RadioGroup_RotationDirection"},
        {RadioGroup_RotationCalc, "RadioGroup_RotationCalc"},
        {SpeedButton_ClearLRA, "SpeedButton_ClearLRA"},
        {sBitBtn_SetBendCount, "sBitBtn_SetBendCount"},
        {SpeedButton_PrevValue, "SpeedButton_PrevValue"},
        {CheckBox_LockLRA, "CheckBox_LockLRA"},
        {Label_CalcSetup, "Label_CalcSetup"},
        {sBitBtn_XYZPanelSize, "sBitBtn_XYZPanelSize"},
        {Panel_PointNumber, "Panel_PointNumber"},
        {Action_ClearAllData, "Action_ClearAllData"},
        {Action_Open, "Action_Open"},
        {Action_Save, "Action_Save"},
        {Action_SaveAs, "Action_SaveAs"},
        {Action_TransferToFenwright, "Action_TransferToFenwright"},
        {Action_Exit, "Action_Exit"},
        {Action_UndoLastChange, "Action_UndoLastChange"},
        {Action_EditCut, "Action_EditCut"},
        {Action_EditCopy, "Action_EditCopy"},
        {Action_EditPaste, "Action_EditPaste"},
        {Action_CopySelectedFromGrid, "Action_CopySelectedFromGrid"},
        {Action_PasteToGrid, "Action_PasteToGrid"},
        {Action_EditUndelete, "Action_EditUndelete"},
        {Action_PreviewReport, "Action_PreviewReport"},
        {Action_ShowClipboardList, "Action_ShowClipboardList"},
        {Action_ReverseLRA, "Action_ReverseLRA"},
        {Action_CalcLastLength, "Action_CalcLastLength"},
        {Action_ConvertUnits, "Action_ConvertUnits"},
        {Action_Properties, "Action_Properties"},
        {Action_VersionInformation, "Action_VersionInformation"},
        {Action_ShowLumetra, "Action_ShowLumetra"},
        {Action_ShowHelp, "Action_ShowHelp"},
        {Action_ShowSplash, "Action_ShowSplash"},
        {Action_ExitCalculator, "Action_ExitCalculator"},
        {Action_CopyEntireLRA, "Action_CopyEntireLRA"},
        {Action_CopySelectedLRA, "Action_CopySelectedLRA"},
        {Action_CopyLRAHtml, "Action_CopyLRAHtml"},
        {Action_PasteToLRA, "Action_PasteToLRA"},
        {Action_PasteSelectionToLRA, "Action_PasteSelectionToLRA"},
        {Action_InsertLRARow, "Action_InsertLRARow"},
        {Action_DeleteLRARow, "Action_DeleteLRARow"},
        {Action_PrintLRA, "Action_PrintLRA"},
        {Action_FontLRA, "Action_FontLRA"},
        {Action_PropertiesLRA, "Action_PropertiesLRA"},
        {Action_CopyEntireXYZ, "Action_CopyEntireXYZ"},
        {Action_CopySelectedXYZ, "Action_CopySelectedXYZ"},
        {Action_CopyXYZHtml, "Action_CopyXYZHtml"},
        {Action_PrintXYZ, "Action_PrintXYZ"},
        {Action_FontXYZ, "Action_FontXYZ"},
        {Action_PropertiesXYZ, "Action_PropertiesXYZ"},
        {PopupMenu_GridLRA, "PopupMenu_GridLRA"},
        {PopupMenu_XYZ, "PopupMenu_XYZ"},
        {Form_CalcNotify, "Form_CalcNotify"},
        {Form_SetBendCount, "Form_SetBendCount"},
        {Form_ConvertDistances, "Form_ConvertDistances"},
        {Form_ClipboardList, "Form_ClipboardList"},
    };
    for (const auto &[object, name] : named)
        object->setObjectName(QString::fromLatin1(name));
}

void TForm_Main::PartChanged(TPartChanges what)
{
    // A widget that reports from inside its own update (and so changes the part again) must not
    // have that update started a second time before the first has finished.
    F_ChangesToShow |= what;
    if (F_ShowingChanges)
        return;
    const QScopedValueRollback<bool> showing(F_ShowingChanges, true);
    // Input to the window waits while it shows the new state.
    const TInputBlock blocked(this);
    const QScopedValueRollback<bool> updating(FUpdatingUI, true);
    // std::exchange clears the bits before showing them, so bits added during ShowChanges are
    // caught by the next round. The loop ends when a round adds none.
    while (F_ChangesToShow)
        ShowChanges(std::exchange(F_ChangesToShow, {}));
}

void TForm_Main::ShowChanges(TPartChanges what)
{
    // Properties changes affect the general panel, the LRA grid and the column widths, and
    // CalcSetup changes also redraw the LRA grid. A Rewritten change refreshes every menu state;
    // otherwise an Undo change refreshes only the undo action.
    if (what & (TPartChange::General | TPartChange::Properties))
        ShowGeneral();
    if (what & TPartChange::CalcSetup)
        ShowCalcSetup();
    if (what & (TPartChange::LRA | TPartChange::CalcSetup | TPartChange::Properties))
        ShowLRA();
    if (what & TPartChange::XYZ)
        ShowXYZ();
    if (what & TPartChange::Calculated)
        ShowCalculation();
    if (what & TPartChange::Caption)
        SetCaption(F_Part->CaptionName());
    if (what & (TPartChange::Loaded | TPartChange::Properties))
        AutoSizeGridColumns();
    if (what & TPartChange::Rewritten)
        UpdateMenuStates();
    else if (what & TPartChange::Undo)
        Action_UndoLastChange->setEnabled(F_Part->UndoHistory().CanUndo());
}

namespace {

// The grid shows the cells of From: row count, texts, and the colours the cells have of their own.
void ShowCells(const platform::ICellGrid &from, TCellGridWidget &to)
{
    to.SetRowCount(from.RowCount());
    const int rows = from.RowCount();
    // Only the columns both grids have are copied.
    const int cols = std::min(from.ColCount(), to.ColCount());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            to.SetCells(c, r, from.Cells(c, r));
            // The title row and first column get text only. Other cells get a colour only when it
            // is valid and differs from the one shown, so a cell with no colour of its own keeps
            // the grid's.
            if (r == 0 || c == 0)
                continue;
            const QColor color = from.Colors(c, r);
            if (color.isValid() && color != to.Colors(c, r))
                to.SetColors(c, r, color);
        }
}

} // namespace

void TForm_Main::ShowLRA()
{
    ShowCells(F_Part->LRACells(), *AdvStringGrid_LRAdata);
    // A shorter grid moves the current cell without a selection of the user's.
    UpdatePrevValueButton();
    // The count shown is the part's number of bends.
    sBitBtn_SetBendCount->setText(QStringLiteral("Bend Count: ") + QString::number(F_Part->LRAdata().Bends()));
    Label_CalcSetup->setText(F_Part->CalcSetupText());
}

void TForm_Main::ShowXYZ()
{
    ShowCells(F_Part->XYZCells(), *AdvStringGrid_XYZdata);
    // The XYZ grid turns the stale colour while its points no longer match the data.
    const QColor color = F_Part->XYZStale() ? kStaleXYZColor : kValidCellColor;
    if (AdvStringGrid_XYZdata->GridColor() != color)
        AdvStringGrid_XYZdata->SetGridColor(color);
    Panel_PointNumber->setText(QStringLiteral("Points: ") + QString::number(F_Part->PointCount()));
}

void TForm_Main::ShowCalculation()
{
    // The notification window's lines are replaced each time. The window is forced into view only
    // when the calculation failed.
    Form_CalcNotify->Clear();
    for (const QString &line : F_Part->CalcMessages())
        Form_CalcNotify->Add(line);
    if (!F_Part->LastCalcSucceeded())
        ShowCalcNotification();
}

void TForm_Main::ShowGeneral()
{
    const TPartEditor &part = *F_Part;
    (part.InchUnits() ? RadioButton_Inch : RadioButton_Millimeter)->setChecked(true);
    // The edits show the full values with the unit's decimals; a value the user is typing is
    // the value the part holds already, so it is left alone.
    const int decimals = part.LinearDecimals();
    const std::pair<QDoubleSpinBox *, long double> edits[] = {{RealEdit_OD, part.OutsideDiameter()},
                                                              {RealEdit_CutLength, part.CutLength()}};
    for (const auto &[edit, value] : edits) {
        // Blocks valueChanged, so showing the part's value does not send it back to the part.
        const QSignalBlocker block(edit);
        // The decimals change first because setDecimals rounds the held value. For example, 12.345
        // held as 12.35 under 2 decimals becomes 12.345 again after setDecimals(3) and setValue.
        if (edit->decimals() != decimals) {
            edit->setDecimals(decimals);
            edit->setValue(static_cast<double>(value));
        } else if (edit->value() != static_cast<double>(value)) {
            edit->setValue(static_cast<double>(value));
        }
    }
    const std::pair<QLineEdit *, TGeneralText> texts[] = {{Edit_PartName, TGeneralText::PartName},
                                                          {Edit_CustomerName, TGeneralText::CustomerName},
                                                          {Edit_RevisionDate, TGeneralText::RevisionDate},
                                                          {Edit_RevisionNote, TGeneralText::RevisionNote},
                                                          {Edit_BenderType, TGeneralText::BenderType}};
    // Only texts that differ are set, so an edit the user is in keeps its cursor.
    for (const auto &[edit, which] : texts)
        if (edit->text() != part.GeneralText(which))
            edit->setText(part.GeneralText(which));
    if (Memo_OtherNotes->NoteLines() != part.Notes())
        Memo_OtherNotes->SetNoteLines(part.Notes());
}

void TForm_Main::ShowCalcSetup()
{
    const TCalcSetupData &s = F_Part->CalcSetupData();
    // The group index is the enum's integer value. CalcSetupGroupClick maps index 1 back to the
    // second enum value, so group item order and enum order must match.
    RadioGroup_LengthCalc1->SetItemIndex(static_cast<int>(s.CalcSetup1()));
    RadioGroup_LengthCalc3->SetItemIndex(static_cast<int>(s.CalcSetup3()));
    RadioGroup_RotationCalc->SetItemIndex(static_cast<int>(s.CalcSetup4()));
    RadioGroup_RotationDirection->SetItemIndex(static_cast<int>(s.CalcSetup5()));
    UpdateBendTypeVisibility();
}

void TForm_Main::SetCaption(const QString &fileName)
{
    setWindowTitle(QStringLiteral("Pivora - [") + (fileName.isEmpty() ? QStringLiteral("Untitled") : fileName) +
                   QStringLiteral("]"));
}

void TForm_Main::SetLRAgridLock()
{
    // Locked: no cell edits, and neither the previous-value button nor the clear button. Unlocked:
    // clearing is allowed again, and the previous-value button depends on the current cell.
    if (CheckBox_LockLRA->isChecked()) {
        AdvStringGrid_LRAdata->SetEditable(false);
        SpeedButton_PrevValue->setEnabled(false);
        SpeedButton_ClearLRA->setEnabled(false);
        return;
    }
    AdvStringGrid_LRAdata->SetEditable(true);
    SpeedButton_ClearLRA->setEnabled(true);
    UpdatePrevValueButton();
}

void TForm_Main::UpdatePrevValueButton()
{
    const TCellGridWidget &g = *AdvStringGrid_LRAdata;
    SpeedButton_PrevValue->setEnabled(!CheckBox_LockLRA->isChecked() &&
                                      TPartEditor::CanUsePreviousValue(g.CurrentGridCol(), g.CurrentGridRow()));
}

void TForm_Main::UpdateBendTypeVisibility()
{
    // The bend-type group shows only while lengths are absolute.
    sPanel_BendType->setVisible(F_Part->CalcSetupData().CalcSetup1() == TCalcType1::ctAbsolute);
}

void TForm_Main::CalcSetupGroupClick(TRadioGroup *group)
{
    // Ignored while the window updates itself.
    if (FUpdatingUI)
        return;
    const bool second = group->ItemIndex() == 1;
    // A copy of the setup with the clicked group's choice changed is written back whole. Index 1
    // is each group's second choice.
    TCalcSetupData setup = F_Part->CalcSetupData();
    if (group == RadioGroup_LengthCalc1)
        setup.SetCalcSetup1(second ? TCalcType1::ctAbsolute : TCalcType1::ctIncremental);
    else if (group == RadioGroup_LengthCalc3)
        setup.SetCalcSetup3(second ? TCalcType3::ctCompressionBend : TCalcType3::ctDrawBend);
    else if (group == RadioGroup_RotationCalc)
        setup.SetCalcSetup4(second ? TCalcType4::ctAbsoluteRotation : TCalcType4::ctIncrementalRotation);
    else if (group == RadioGroup_RotationDirection)
        setup.SetCalcSetup5(second ? TCalcType5::ctRotationCW : TCalcType5::ctRotationCCW);
    F_Part->SetCalcSetupData(setup);
}

// ---------------------------------------------------------------------------------------------
// Side panels and columns

int TForm_Main::PanelValue(int entry) const
{
    const TqzvValue *v = F_DataStoreUI.Objects(entry);
    // A missing entry reads 0, so a panel without one counts as collapsed.
    return v ? v->AsInteger() : 0;
}

void TForm_Main::SetPanelValue(int entry, int value)
{
    if (TqzvValue *v = F_DataStoreUI.Objects(entry))
        v->SetAsInteger(value);
}

void TForm_Main::TogglePanel(QWidget *panel)
{
    const int entry = panel == sPanel_General ? kGeneralExpanded : kXYZExpanded;
    // 1 becomes 0, and any other value becomes 1.
    SetPanelValue(entry, PanelValue(entry) == 1 ? 0 : 1);
    ApplyPanelState(panel);
}

void TForm_Main::ApplyPanelState(QWidget *panel)
{
    QList<int> sizes = Splitter->sizes();
    // setWidth gives one panel its width and takes the difference from the bender panel (index 2),
    // never below 0. For example, sizes 201, 170, 356, 295 with General collapsed to 26 become 26,
    // 170, 531, 295.
    const auto setWidth = [&](int index, int width) {
        const int delta = width - sizes[index];
        sizes[index] = width;
        sizes[2] = std::max(sizes[2] - delta, 0);
        Splitter->setSizes(sizes);
    };
    const auto showChildren = [](QWidget *p, QWidget *header, bool show) {
        // Every child widget but the header is shown or hidden. Windows parented to the panel are
        // left alone.
        for (QObject *child : p->children())
            if (auto *w = qobject_cast<QWidget *>(child); w && w != header && !w->isWindow())
                w->setVisible(show);
        // The header keeps only its button while collapsed.
        if (auto *caption = header->findChild<QLabel *>())
            caption->setVisible(show);
    };
    // The panel is recognised by the object name given in its Build method.
    if (panel->objectName() == u"sPanel_General") {
        if (PanelValue(kGeneralExpanded) == 1) {
            sPanel_General->setMinimumWidth(192);
            sPanel_General->setMaximumWidth(QWIDGETSIZE_MAX);
            showChildren(sPanel_General, sPanel_GeneralHeader, true);
            Splitter->handle(1)->setEnabled(true);
            sBitBtn_GeneralPanelSize->setArrowType(Qt::LeftArrow);
            // An expanded General panel is never narrower than 192.
            setWidth(0, std::max(PanelValue(kGeneralWidth), 192));
            F_GeneralShownExpanded = true;
        } else {
            showChildren(sPanel_General, sPanel_GeneralHeader, false);
            sPanel_General->setMinimumWidth(0);
            // The width to come back to: the one the user saw, never the design's.
            if (std::exchange(F_GeneralShownExpanded, false) && sizes[0] >= 192)
                SetPanelValue(kGeneralWidth, sizes[0]);
            // Collapsed, the panel is as wide as its 22-pixel button plus 4, that is 26, and the
            // handle beside it is disabled so it cannot be widened by hand.
            const int narrow = sBitBtn_GeneralPanelSize->width() + 4;
            sPanel_General->setMaximumWidth(narrow);
            Splitter->handle(1)->setEnabled(false);
            sBitBtn_GeneralPanelSize->setArrowType(Qt::RightArrow);
            setWidth(0, narrow);
        }
    } else if (panel->objectName() == u"sPanel_XYZ") {
        if (PanelValue(kXYZExpanded) == 1) {
            sPanel_XYZ->setMaximumWidth(QWIDGETSIZE_MAX);
            showChildren(sPanel_XYZ, sPanel_XYZHeader, true);
            Splitter->handle(3)->setEnabled(true);
            sBitBtn_XYZPanelSize->setArrowType(Qt::RightArrow);
            setWidth(3, std::max(PanelValue(kXYZWidth), 0));
            F_XYZShownExpanded = true;
        } else {
            showChildren(sPanel_XYZ, sPanel_XYZHeader, false);
            // The XYZ width is remembered only when it is wider than the collapsed width.
            if (std::exchange(F_XYZShownExpanded, false) && sizes[3] > sBitBtn_XYZPanelSize->width() + 4)
                SetPanelValue(kXYZWidth, sizes[3]);
            const int narrow = sBitBtn_XYZPanelSize->width() + 4;
            sPanel_XYZ->setMaximumWidth(narrow);
            Splitter->handle(3)->setEnabled(false);
            sBitBtn_XYZPanelSize->setArrowType(Qt::LeftArrow);
            setWidth(3, narrow);
        }
    }
    AutoSizeGridColumns();
}

void TForm_Main::AutoSizeGridColumns()
{
    // The part's setting: the properties window only shows it while it is open.
    if (!F_Part->Properties().CellAutosize)
        return;
    const std::pair<TCellGridWidget *, QWidget *> pairs[] = {{AdvStringGrid_LRAdata, sPanel_Bender},
                                                             {AdvStringGrid_XYZdata, sPanel_XYZ}};
    for (const auto &[grid, panel] : pairs) {
        // The four data columns share the panel width left after the fixed column and a margin.
        // The margin is 70 when all rows fit in the grid, else 100. For example, a 356-wide panel
        // with a 40-wide fixed column gives (356 − 40 − 70) / 4 = 79. A width of 0 or less leaves
        // the columns as they are.
        const int margin = grid->RowCount() * grid->DefaultRowHeight() < grid->height() ? 70 : 100;
        const int w = (panel->width() - grid->FixedColWidth() - margin) / 4;
        if (w > 0)
            for (int c = 1; c <= 4; ++c)
                grid->SetDataColWidth(c, w);
    }
}

void TForm_Main::UpdateMenuStates()
{
    const int row = AdvStringGrid_LRAdata->CurrentGridRow();
    // Row 0 is the title row, so row > 0 means a data row is current. Pasting also needs text on
    // the clipboard. Deleting needs at least 3 objects in the list.
    Action_InsertLRARow->setEnabled(row > 0);
    Action_CopySelectedLRA->setEnabled(row > 0);
    Action_CopySelectedFromGrid->setEnabled(row > 0);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const bool canPaste = row >= 1 && clipboard && !clipboard->text().isEmpty();
    Action_PasteToLRA->setEnabled(canPaste);
    Action_PasteToGrid->setEnabled(canPaste);
    Action_DeleteLRARow->setEnabled(F_Part->LRAdata().ObjectCount() >= 3 && row > 0);
    Action_UndoLastChange->setEnabled(F_Part->UndoHistory().CanUndo());
}

// ---------------------------------------------------------------------------------------------
// The LRA grid

void TForm_Main::LRACellSelected(int col, int row)
{
    // Selecting any cell allows inserting a row. The previous-value button also stays off while
    // the grid is locked.
    Action_InsertLRARow->setEnabled(true);
    F_Part->RestoreLRADashes();
    SpeedButton_PrevValue->setEnabled(!CheckBox_LockLRA->isChecked() && TPartEditor::CanUsePreviousValue(col, row));
}

void TForm_Main::FinishTyping()
{
    // One edit has the focus, so one text at most is being typed.
    for (TDecimalEdit *edit : {RealEdit_OD, RealEdit_CutLength})
        edit->FinishTyping();
}

void TForm_Main::MaintenanceTick()
{
    // Skipped while the window updates itself.
    if (FUpdatingUI)
        return;
    // The timer is stopped while the part works, so a long tick gets no second tick. TRestart
    // starts it again on every way out.
    Timer_MaintenanceTimer->stop();
    struct TRestart {
        QTimer *timer;
        ~TRestart() { timer->start(); }
    } restart{Timer_MaintenanceTimer};
    F_Part->MaintenanceTick();
    Action_UndoLastChange->setEnabled(F_Part->UndoHistory().CanUndo());
}

void TForm_Main::UsePreviousValue()
{
    TCellGridWidget &g = *AdvStringGrid_LRAdata;
    const int col = g.CurrentGridCol();
    const int row = g.CurrentGridRow();
    // Nothing moves when the part did not take the value.
    if (!F_Part->UsePreviousValue(col, row))
        return;
    // After a success the current cell moves down. From the last row it moves to row 1 of the next
    // column, and from the last column's last row back to (1, 1).
    if (row < g.RowCount() - 1)
        g.SetCurrentGridCell(col, row + 1);
    else if (col < g.ColCount() - 1)
        g.SetCurrentGridCell(col + 1, 1);
    else
        g.SetCurrentGridCell(1, 1);
}

// ---------------------------------------------------------------------------------------------
// Row commands

void TForm_Main::InsertLRARow() { F_Part->InsertRow(AdvStringGrid_LRAdata->CurrentGridRow()); }

void TForm_Main::DeleteLRARow()
{
    const TCellGridWidget &g = *AdvStringGrid_LRAdata;
    // The part gets the current row and the selection's top and bottom rows.
    F_Part->DeleteRows(g.CurrentGridRow(), g.SelectionTop(), g.SelectionBottom());
}

void TForm_Main::ClearLRAGridClick()
{
    // The grid is cleared only on OK.
    if (F_Messages->Ask(kTitle, QStringLiteral("This will clear the LRA grid data.  Are you sure this is OK?"),
                        platform::TButtons::OkCancel) == platform::TAnswer::Ok)
        F_Part->ClearLRAdata();
}

void TForm_Main::SetBendCountClick()
{
    // The dialog starts at the current bend count. Cancel leaves the part as it is.
    Form_SetBendCount->sDecimalSpinEdit_BendCount->setValue(F_Part->LRAdata().Bends());
    if (Form_SetBendCount->exec() == QDialog::Rejected)
        return;
    F_Part->SetBendCount(Form_SetBendCount->sDecimalSpinEdit_BendCount->value());
}

void TForm_Main::CalcLastLengthClick()
{
    InitializeQuestionsForm();
    Form_Question->SetMessage(QStringLiteral(
        "Calculate Last Length\r\n\r\nPlease confirm if you want to calculate the Last Length from the Cut "
        "Length.\r\n\r\n(Press the cancel button to stop the calculation.)"));
    Form_Question->SetShowCancel(true);
    // exec() returns 1 for an accepted dialog. Any other result stops here.
    if (Form_Question->exec() != 1)
        return;
    F_Part->CalcLastLength();
}

// ---------------------------------------------------------------------------------------------
// Dialog commands

void TForm_Main::PropertiesClick()
{
    InitializePropertiesForm();
    Form_Properties->ShowProperties(F_Part->Properties());
    Form_Properties->exec();
    // The window has only OK: what its edits hold when it closes is taken.
    F_Part->SetProperties(Form_Properties->Properties());
    AutoSizeGridColumns();
}

void TForm_Main::ConvertDistanceUnitsClick()
{
    // Only an accepted dialog converts the distances.
    if (Form_ConvertDistances->exec() != QDialog::Accepted)
        return;
    F_Part->ConvertDistances(Form_ConvertDistances->Conversion(), Form_ConvertDistances->Factor(),
                             Form_ConvertDistances->FactorText());
}

void TForm_Main::ShowClipboardDataList()
{
    // The list shows the lines the part would save.
    Form_ClipboardList->SetLines(F_Part->BuildSaveData());
    Form_ClipboardList->exec();
}

void TForm_Main::VersionInformationClick()
{
    InitializeSplash();
    SplashV->ShowAsVersionWindow();
}

QString TForm_Main::HelpFilePath() const
{
    return platform::UserAppDataFolder(kProgramFolderName) + QStringLiteral("pivora_calchelp.chm");
}

void TForm_Main::ShowHelpFile()
{
    const QString path = HelpFilePath();
    // A missing help file does nothing.
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TForm_Main::EditCommand(const char *slot)
{
    // The command is called by name through the meta-object, so any focused widget with a cut(),
    // copy(), paste() or undo() slot carries it out. Widgets without that slot, and no focus at
    // all, do nothing.
    QWidget *w = QApplication::focusWidget();
    // A spin box has the focus for its line edit, which holds the text the command works on.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        w = spin->findChild<QLineEdit *>();
    if (!w)
        return;
    const QByteArray signature = QMetaObject::normalizedSignature(slot);
    const int index = w->metaObject()->indexOfMethod(signature.constData());
    if (index >= 0)
        w->metaObject()->method(index).invoke(w, Qt::DirectConnection);
}

// ---------------------------------------------------------------------------------------------
// Clipboard, fonts and printing of the grids

void TForm_Main::CopyGridText(TCellGridWidget &grid) { QGuiApplication::clipboard()->setText(grid.GridAsText()); }

void TForm_Main::CopySelectionText(TCellGridWidget &grid)
{
    QGuiApplication::clipboard()->setText(grid.SelectionAsText());
}

void TForm_Main::CopyGridHtml(TCellGridWidget &grid)
{
    // HTML and plain text go to the clipboard together. The clipboard takes ownership of the
    // QMimeData.
    auto *data = new QMimeData;
    data->setHtml(grid.GridAsHtml());
    data->setText(grid.GridAsText());
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm_Main::PasteToLRAGrid()
{
    const TCellGridWidget &g = *AdvStringGrid_LRAdata;
    // Pasting starts at the grid's current cell.
    F_Part->PasteLRA(QGuiApplication::clipboard()->text(), g.CurrentGridCol(), g.CurrentGridRow());
}

void TForm_Main::PasteSelectionToLRAGrid()
{
    const QString text = QGuiApplication::clipboard()->text();
    int left = 0, top = 0, right = 0, bottom = 0;
    // Nothing is pasted without clipboard text or without a selection in the grid.
    if (text.isEmpty() || !AdvStringGrid_LRAdata->SelectionRect(left, top, right, bottom))
        return;
    F_Part->PasteLRA(text, left, top, right, bottom);
}

void TForm_Main::PrintGridClick(TCellGridWidget &grid)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The grid is printed in its own font, only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        PrintCellGrid(grid, grid.font(), printer);
}

void TForm_Main::SetGridFontClick(TCellGridWidget &grid)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, grid.font(), this);
    // A cancelled font dialog leaves the grid's font as it is.
    if (ok)
        grid.SetGridFont(WithReadableSize(font));
}

// ---------------------------------------------------------------------------------------------
// The hand-over

void TForm_Main::SetProgramStarter(platform::IProgramStarter *starter)
{
    if (starter) {
        F_Starter = starter;
        F_OwnStarter.reset();
    } else {
        F_OwnStarter = std::make_unique<platform::TDetachedProgramStarter>();
        F_Starter = F_OwnStarter.get();
    }
    // The viewer starter always uses the starter chosen here, so a starter injected later also
    // reaches it.
    F_ViewerStarter.SetStarter(F_Starter);
}

void TForm_Main::ShowLumetra()
{
    const QString folder = platform::HandOverFolder();
    const QString path = folder + platform::kHandOverFileName;
    // The folder's creation is not checked. A failure shows up as the write failing below.
    platform::CreateFolderPath(folder);
    // When the file cannot be written, the user is warned and no viewer is started.
    if (!WriteHandOverFile(*F_Part, path)) {
        F_Messages->Warn(QStringLiteral("Pivora"),
                         QStringLiteral("Pivora Calculator cannot write the file ") + path +
                             QStringLiteral(" for the viewer."));
        return;
    }
    // One viewer shows the part: the one started here before is ended first. As with the shell
    // start this replaces, a failed start is not reported.
    F_ViewerStarter.Start(F_ViewerProgram, ViewerArguments(frameGeometry()), folder);
}

} // namespace pivora
