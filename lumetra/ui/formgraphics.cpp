/*
 * Shows a tube, loaded from a hand-over file, in a vector engine inside a tool window. Controls
 * rotate, pan and zoom the view, pick a highlighted bend and switch the display mode. The
 * constructor builds the widgets and engine defaults, hooks the engine's mouse callbacks and the
 * held-button repeats, then starts a delay-load loop; when it fires, the window is placed, the
 * file loaded and the tube shown. Most actions end in RegenerateTube, which rebuilds tube 0 of the
 * tube list and redraws. F_Closing, F_AnimationMode and the mouse-mode flags are shared across
 * handlers, and closing stops every loop before widgets are freed.
 */
#include "lumetra/ui/formgraphics.h"

#include "lumetra/engine/viewmaths.h"
#include "lumetra/ui/activationwatch.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/numerickeyfilter.h"
#include "lumetra/ui/typednumbers.h"
#include "lumetra/ui/viewerplacement.h"
#include "lumetra/ui/windowframe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace lumetra {

namespace {

// Sizes the font in pixels, not points, so the 21- and 19-pixel texts fit the fixed 94-high top
// panel and the 155-wide right panel.
QFont ArialPixels(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The pages of the 155-wide right panel: narrow margins leave room for their captions in the
// wider fonts that stand in for Arial here.
void SetPageMargins(QVBoxLayout *column) { column->setContentsMargins(4, 6, 4, 6); }

// Three of these across, at zero spacing, take 132 pixels. That fits in the 147 left by the
// 4-pixel page margins of the 155-wide panel. The name doubles as tooltip, since these buttons
// show only an arrow or a glyph.
QToolButton *PadButton(QWidget *parent, const QString &name, const QString &text, Qt::ArrowType arrow = Qt::NoArrow)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(44, 42);
    button->setText(text);
    button->setToolTip(name);
    // A button gets either an arrow or its glyph text, never both, because callers pass an empty
    // text with every arrow.
    if (arrow != Qt::NoArrow)
        button->setArrowType(arrow);
    return button;
}

} // namespace

// The loop callbacks return whether to go on: the delay-load one runs once, and the auto-rotate
// one keeps going until Auto Continue is unchecked or the window is closing.
TForm_Graphics::TForm_Graphics(TGraphicsSetup setup, QWidget *parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint), F_Setup(std::move(setup)),
      F_VectorEngine(std::make_unique<TqzvglVectorEngine>()), F_ACIDialog(this),
      F_Activation(std::make_unique<TActivationFilter>(this)),
      F_DelayLoad(kDelayLoad, [this] { Timer_DelayLoadTimer(); return false; }),
      F_AutoRotate(std::chrono::milliseconds(0), [this] {
          // Checked on each tick, so unchecking the box or closing the window ends the rotation at
          // the next tick without stopping the loop from outside.
          if (!cbAutoContinue->isChecked() || F_Closing)
              return false;
          // Repeats the last drag delta, stored by the mouse-move handler, as one more rotation
          // step.
          DragRotateStep(F_AutoDX, F_AutoDY);
          return true;
      }),
      F_Animation(std::chrono::milliseconds(0), [this] { return AnimationTick(); })
{
    setWindowTitle(kCaption);
    KeepFrame(*this, TFrameKind::ToolWindow);
    // The colour dialog the window holds is a fixed dialog like the window's others: never left
    // minimised, maximised or full-screen.
    KeepFrame(*F_ACIDialog.Dialog(), TFrameKind::Dialog);
    // The window starts at its minimum size, centred on the primary screen; with no primary screen
    // it stays wherever the toolkit puts it.
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kMinWidth / 2, kMinHeight / 2));

    // The tube list holds exactly one object, index 0, which every rotate, regenerate and draw
    // call below uses. The handler comes from the setup's factory when one is given.
    F_TubeList = std::make_unique<Tqzvgl3dTubeList>(nullptr, F_Setup.MakeHandler ? F_Setup.MakeHandler() : nullptr);
    F_TubeList->Tubes().SetObjectCount(1);

    // Black background, fully opaque, with identify mode off for the engine's ID data.
    F_VectorEngine->SetBackColor(0);
    F_VectorEngine->SetBackColorAlpha(1.0f);
    F_VectorEngine->SetData(&F_IDData);
    F_IDData.SetIdentifyMode(0);

    // The widgets must exist before the display-mode change below and before WireHeldButtons,
    // which connects to the buttons built here.
    BuildControls();
    PageControl->setCurrentIndex(0);
    // The layer table is still empty here: only the tube's render mode changes.
    cbDisplayMode->setCurrentIndex(0);
    cbDisplayModeChange();
    F_VectorEngine->SetOutputMode(TqzvglOutputMode::Screen);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        F_VectorEngine->SetScreenSize(screen->geometry().width(), screen->geometry().height());
    // Default layers and line types are built after the output mode and screen size are set.
    F_VectorEngine->Loaded();
    F_VectorEngine->Layers().BuildDefaultLayers();
    F_VectorEngine->LineTypes().BuildDefaultLinetypes();
    // The engine callbacks read widgets such as the axis locks and the status panel, so they are
    // hooked only after BuildControls.
    HookEngineEvents();
    WireHeldButtons();
    // The loops and held repeats all run on the setup's clock, so one clock source drives every
    // timed action of the window.
    for (TTickLoop *loop : {&F_DelayLoad, &F_AutoRotate, &F_Animation})
        loop->SetClock(F_Setup.Clock);
    // F_Held was filled by WireHeldButtons above, so this must follow it.
    for (const auto &held : F_Held)
        held->SetClock(F_Setup.Clock);

    // Enabled by the creation, as again by every activation.
    F_DelayLoad.Start();
}

TForm_Graphics::~TForm_Graphics()
{
    // Set first so that FinishAnimation, reached through StopTimers, does not re-apply a display
    // mode while the window is being torn down.
    F_Closing = true;
    StopTimers();
    // The canvas is a child widget, freed only after the engine: detach and free it first.
    F_VectorEngine->SetCanvasControl(nullptr);
    F_VectorEngine->SetRenderSink(nullptr);
    // Deleting the widget also removes it from its parent, so the later destruction of the central
    // widget does not free it a second time. F_Canvas is then cleared so no dangling pointer is
    // left behind.
    delete F_Canvas.Widget;
    F_Canvas = {};
}

// ---- controls ----

void TForm_Graphics::BuildControls()
{
    // Row 0 holds the top panel across both columns. Row 1 holds the canvas, which takes all spare
    // width and height, and the fixed right panel.
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(BuildTopPanel(), 0, 0, 1, 2);

    auto *right = new QWidget(central);
    right->setFixedWidth(155);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(right);
    PageControl->addTab(BuildRotatePage(), QStringLiteral("Rotate"));
    PageControl->addTab(BuildZoomPanPage(), QStringLiteral("Zoom/Pan"));
    rightLayout->addWidget(PageControl);

    // When no factory is given, or it yields no widget, a plain widget stands in. F_Canvas.Canvas
    // may then be null, and ResizeViewer and ViewerCentredPoint fall back to the widget's size.
    if (F_Setup.MakeCanvas)
        F_Canvas = F_Setup.MakeCanvas(central, *F_VectorEngine);
    if (!F_Canvas.Widget)
        F_Canvas.Widget = new QWidget(central);
    F_Canvas.Widget->setCursor(Qt::CrossCursor);
    // Lets the canvas shrink to 1 by 1 when the window is small, while the fixed panels keep their
    // sizes.
    F_Canvas.Widget->setMinimumSize(1, 1);
    grid->addWidget(F_Canvas.Widget, 1, 0);
    grid->addWidget(right, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    setCentralWidget(central);

    // Shows the world coordinates under the cursor, written on each mouse move over the canvas.
    StatusPanel = new QLabel(this);
    StatusPanel->setMinimumWidth(100);
    statusBar()->addWidget(StatusPanel);
}

QWidget *TForm_Graphics::BuildTopPanel()
{
    auto *panel = new QWidget(this);
    panel->setFixedHeight(94);
    auto *row = new QHBoxLayout(panel);

    auto *bendBox = new QVBoxLayout;
    bendBox->addWidget(new QLabel(QStringLiteral("Bend"), panel));
    seHighlightBendNumber = new QSpinBox(panel);
    seHighlightBendNumber->setFont(ArialPixels(21));
    // Stays at 0 to 0 and disabled until a file loads; LoadTubeFile then sets the real range and
    // enables the box.
    seHighlightBendNumber->setRange(0, 0);
    seHighlightBendNumber->setEnabled(false);
    bendBox->addWidget(seHighlightBendNumber);
    row->addLayout(bendBox);

    btnMakeBendTrue = new QPushButton(QStringLiteral("Make True"), panel);
    row->addWidget(btnMakeBendTrue);

    cbDisplayMode = new QComboBox(panel);
    cbDisplayMode->setFont(ArialPixels(21));
    cbDisplayMode->addItems(kDisplayModeNames);
    row->addWidget(cbDisplayMode);

    // The view buttons form a cross in a 3 by 3 grid: -X Z and Iso on top, Z Y, X Y and -Z Y in
    // the middle, X Z below.
    auto *views = new QGridLayout;
    views->setSpacing(2);
    auto viewButton = [panel](const QString &caption) {
        auto *b = new QPushButton(caption, panel);
        b->setFixedSize(37, 25);
        return b;
    };
    btn_NegXZView = viewButton(QStringLiteral("X -Z"));
    btn_ZYView = viewButton(QStringLiteral("Z Y"));
    btn_XYView = viewButton(QStringLiteral("X Y"));
    btn_NegZYView = viewButton(QStringLiteral("-Z Y"));
    btn_XZView = viewButton(QStringLiteral("X Z"));
    btn_ISO1 = viewButton(QStringLiteral("Iso"));
    views->addWidget(btn_NegXZView, 0, 1);
    views->addWidget(btn_ISO1, 0, 2);
    views->addWidget(btn_ZYView, 1, 0);
    views->addWidget(btn_XYView, 1, 1);
    views->addWidget(btn_NegZYView, 1, 2);
    views->addWidget(btn_XZView, 2, 1);
    row->addLayout(views);
    row->addStretch(1);

    btnClose = new QPushButton(QStringLiteral("Close"), panel);
    row->addWidget(btnClose);

    // Fires on every value change, including typing, and each valid value regenerates the tube.
    connect(seHighlightBendNumber, &QSpinBox::valueChanged, this, [this] { seHighlightBendNumberChange(); });
    connect(btnMakeBendTrue, &QPushButton::clicked, this, [this] { btnMakeBendTrueClick(); });
    connect(cbDisplayMode, &QComboBox::currentIndexChanged, this, [this] { cbDisplayModeChange(); });
    connect(btn_XYView, &QPushButton::clicked, this, [this] { btn_XYViewClick(); });
    connect(btn_XZView, &QPushButton::clicked, this, [this] { btn_XZViewClick(); });
    connect(btn_NegXZView, &QPushButton::clicked, this, [this] { btn_NegXZViewClick(); });
    connect(btn_ZYView, &QPushButton::clicked, this, [this] { btn_ZYViewClick(); });
    connect(btn_NegZYView, &QPushButton::clicked, this, [this] { btn_NegZYViewClick(); });
    connect(btn_ISO1, &QPushButton::clicked, this, [this] { btn_ISO1Click(); });
    // Goes through closeEvent, which stops the loops and emits Closed.
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    return panel;
}

QWidget *TForm_Graphics::BuildRotatePage()
{
    // Created without a parent; addTab gives it the tab widget as parent.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    SetPageMargins(column);
    auto *pad = new QGridLayout;
    pad->setSpacing(0);
    BitBtn_RollLeft = PadButton(page, QStringLiteral("Roll Left"), QStringLiteral("\u21ba"));
    BitBtn_PitchUp = PadButton(page, QStringLiteral("Pitch Up"), QString(), Qt::UpArrow);
    BitBtn_RollRight = PadButton(page, QStringLiteral("Roll Right"), QStringLiteral("\u21bb"));
    BitBtn_YawLeft = PadButton(page, QStringLiteral("Yaw Left"), QString(), Qt::LeftArrow);
    BitBtn1 = PadButton(page, QStringLiteral("Redraw"), QStringLiteral("\u25cf"));
    BitBtn_YawRight = PadButton(page, QStringLiteral("Yaw Right"), QString(), Qt::RightArrow);
    BitBtn_PitchDown = PadButton(page, QStringLiteral("Pitch Down"), QString(), Qt::DownArrow);
    pad->addWidget(BitBtn_RollLeft, 0, 0);
    pad->addWidget(BitBtn_PitchUp, 0, 1);
    pad->addWidget(BitBtn_RollRight, 0, 2);
    pad->addWidget(BitBtn_YawLeft, 1, 0);
    pad->addWidget(BitBtn1, 1, 1);
    pad->addWidget(BitBtn_YawRight, 1, 2);
    pad->addWidget(BitBtn_PitchDown, 2, 1);
    column->addLayout(pad);

    column->addWidget(new QLabel(QStringLiteral("Rotate Increment"), page));
    edRotateInc = new QLineEdit(QStringLiteral("5"), page);
    edRotateInc->setFont(ArialPixels(19, true));
    column->addWidget(edRotateInc);
    CheckBox1_ContinuousButtons = new QCheckBox(QStringLiteral("Continuous Buttons"), page);
    // Checked by default, so the rotate buttons repeat while held; unchecked, each click turns one
    // step.
    CheckBox1_ContinuousButtons->setChecked(true);
    column->addWidget(CheckBox1_ContinuousButtons);

    auto *options = new QGroupBox(QStringLiteral("Rotation Options"), page);
    auto *optionsLayout = new QVBoxLayout(options);
    cbLockToXAxis = new QCheckBox(QStringLiteral("Lock To X Axis"), options);
    cbLockToYAxis = new QCheckBox(QStringLiteral("Lock To Y Axis"), options);
    cbAutoContinue = new QCheckBox(QStringLiteral("Auto Continue"), options);
    optionsLayout->addWidget(cbLockToXAxis);
    optionsLayout->addWidget(cbLockToYAxis);
    optionsLayout->addWidget(cbAutoContinue);
    column->addWidget(options);
    column->addStretch(1);

    // The centre pad button regenerates the tube, zooming to extents when Auto Zoom is checked.
    connect(BitBtn1, &QAbstractButton::clicked, this, [this] { BitBtn1Click(); });
    return page;
}

QWidget *TForm_Graphics::BuildZoomPanPage()
{
    // Zoom In and Zoom Out get no click handler here; WireHeldButtons drives them through press
    // and release.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    SetPageMargins(column);
    auto *pad = new QGridLayout;
    pad->setSpacing(0);
    BitBtn_PanUp = PadButton(page, QStringLiteral("Pan Up"), QString(), Qt::UpArrow);
    BitBtn_PanLeft = PadButton(page, QStringLiteral("Pan Left"), QString(), Qt::LeftArrow);
    BitBtn_ZoomExtents = PadButton(page, QStringLiteral("Zoom Extents"), QStringLiteral("\u25a3"));
    BitBtn_PanRight = PadButton(page, QStringLiteral("Pan Right"), QString(), Qt::RightArrow);
    BitBtn_PanDown = PadButton(page, QStringLiteral("Pan Down"), QString(), Qt::DownArrow);
    pad->addWidget(BitBtn_PanUp, 0, 1);
    pad->addWidget(BitBtn_PanLeft, 1, 0);
    pad->addWidget(BitBtn_ZoomExtents, 1, 1);
    pad->addWidget(BitBtn_PanRight, 1, 2);
    pad->addWidget(BitBtn_PanDown, 2, 1);
    column->addLayout(pad);

    sCheckBox_AutoZoom = new QCheckBox(QStringLiteral("Auto Zoom"), page);
    // While checked, every RegenerateTube(true) ends with a zoom to extents.
    sCheckBox_AutoZoom->setChecked(true);
    column->addWidget(sCheckBox_AutoZoom);
    column->addWidget(new QLabel(QStringLiteral("Pan Increment"), page));
    edPanDistance = new QLineEdit(QStringLiteral("5"), page);
    edPanDistance->setFont(ArialPixels(19));
    column->addWidget(edPanDistance);

    auto wide = [page](const QString &text) {
        auto *b = new QPushButton(text, page);
        b->setMinimumHeight(30);
        return b;
    };
    btnZoomIn = wide(QStringLiteral("Zoom In"));
    btnZoomOut = wide(QStringLiteral("Zoom Out"));
    btnZoomWindow = wide(QStringLiteral("Zoom Win"));
    column->addWidget(btnZoomIn);
    column->addWidget(btnZoomOut);
    column->addWidget(btnZoomWindow);
    column->addStretch(1);

    connect(BitBtn_ZoomExtents, &QAbstractButton::clicked, this, [this] { BitBtn_ZoomExtentsClick(); });
    connect(btnZoomWindow, &QPushButton::clicked, this, [this] { btnZoomWindowClick(); });
    return page;
}

void TForm_Graphics::WireHeldButtons()
{
    // The pan distance is read on every repeat, so an edit takes effect even while a button is
    // held. With distance 5, Pan Up gives PanStep(0, 5) and Pan Left gives PanStep(-5, 0).
    auto pan = [this](double sx, double sy) {
        return [this, sx, sy] {
            const double d = GetPanDistance();
            PanStep(sx * d, sy * d);
        };
    };
    F_Held[PanUp] = std::make_unique<THeldRepeat>(kHeldStep, pan(0, 1));
    F_Held[PanDown] = std::make_unique<THeldRepeat>(kHeldStep, pan(0, -1));
    F_Held[PanLeft] = std::make_unique<THeldRepeat>(kHeldStep, pan(-1, 0));
    F_Held[PanRight] = std::make_unique<THeldRepeat>(kHeldStep, pan(1, 0));
    // One 1.1 step followed by one 0.9 step leaves the scale at 0.99, not 1.
    F_Held[ZoomIn] = std::make_unique<THeldRepeat>(kHeldStep, [this] { ZoomStep(1.1); });
    F_Held[ZoomOut] = std::make_unique<THeldRepeat>(kHeldStep, [this] { ZoomStep(0.9); });
    const std::chrono::milliseconds noDelay(0);
    // The rotate repeats get a zero duration, where pan and zoom get kHeldStep.
    F_Held[PitchUp] = std::make_unique<THeldRepeat>(noDelay, [this] { RotatePitchUp(); });
    F_Held[PitchDown] = std::make_unique<THeldRepeat>(noDelay, [this] { RotatePitchDown(); });
    F_Held[YawLeft] = std::make_unique<THeldRepeat>(noDelay, [this] { RotateYawLeft(); });
    F_Held[YawRight] = std::make_unique<THeldRepeat>(noDelay, [this] { RotateYawRight(); });
    F_Held[RollLeft] = std::make_unique<THeldRepeat>(noDelay, [this] { RotateRollLeft(); });
    F_Held[RollRight] = std::make_unique<THeldRepeat>(noDelay, [this] { RotateRollRight(); });

    // Pan and zoom buttons repeat while held whatever the Continuous Buttons box says.
    auto holdAlways = [this](QAbstractButton *button, THeld which) {
        connect(button, &QAbstractButton::pressed, this, [this, which] { F_Held[which]->Press(); });
        connect(button, &QAbstractButton::released, this, [this, which] { F_Held[which]->Release(); });
    };
    holdAlways(BitBtn_PanUp, PanUp);
    holdAlways(BitBtn_PanDown, PanDown);
    holdAlways(BitBtn_PanLeft, PanLeft);
    holdAlways(BitBtn_PanRight, PanRight);
    holdAlways(btnZoomIn, ZoomIn);
    holdAlways(btnZoomOut, ZoomOut);

    // Rotate buttons: held with "Continuous Buttons", one step a click without.
    auto rotate = [this](QAbstractButton *button, THeld which, void (TForm_Graphics::*op)()) {
        // The clicked signal comes after release. With the box checked, the press already started
        // the repeat and the click does nothing; unchecked, the press starts nothing and the click
        // does one step.
        connect(button, &QAbstractButton::clicked, this, [this, op] {
            if (!CheckBox1_ContinuousButtons->isChecked())
                (this->*op)();
        });
        connect(button, &QAbstractButton::pressed, this, [this, which] {
            if (CheckBox1_ContinuousButtons->isChecked())
                F_Held[which]->Press();
        });
        // Release is sent whatever the box says, so unchecking it while a button is held still
        // ends the repeat.
        connect(button, &QAbstractButton::released, this, [this, which] { F_Held[which]->Release(); });
    };
    rotate(BitBtn_PitchUp, PitchUp, &TForm_Graphics::RotatePitchUp);
    rotate(BitBtn_PitchDown, PitchDown, &TForm_Graphics::RotatePitchDown);
    rotate(BitBtn_YawLeft, YawLeft, &TForm_Graphics::RotateYawLeft);
    rotate(BitBtn_YawRight, YawRight, &TForm_Graphics::RotateYawRight);
    rotate(BitBtn_RollLeft, RollLeft, &TForm_Graphics::RotateRollLeft);
    rotate(BitBtn_RollRight, RollRight, &TForm_Graphics::RotateRollRight);

    // The key filter is parented to its edit and lives as long as the edit. The form also filters
    // each edit so a mouse release opens the on-screen keyboard.
    for (QLineEdit *edit : {edRotateInc, edPanDistance}) {
        edit->installEventFilter(new TNumericKeyFilter(edit));
        edit->installEventFilter(this);
    }
}

void TForm_Graphics::HookEngineEvents()
{
    TqzvglVectorEngine &e = *F_VectorEngine;
    // Adapts the engine callbacks to the form's handlers, dropping the canvas and modifier
    // arguments.
    e.OnViewerMouseDown = [this](TqzvglCanvas *, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        VectorEngineViewerMouseDown(b, x, y);
    };
    e.OnViewerMouseMove = [this](TqzvglCanvas *, Qt::KeyboardModifiers, int x, int y) {
        VectorEngineViewerMouseMove(x, y);
    };
    e.OnViewerMouseUp = [this](TqzvglCanvas *, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        VectorEngineViewerMouseUp(b);
    };
    e.OnViewerPickPoint = [this](TqzvglCanvas *, int, int, double ox, double oy) { VectorEngineViewerPickPoint(ox, oy); };
    // After FormMouseWheel has zoomed, the wheel is reported as handled.
    e.OnViewerMouseWheel = [this](TqzvglCanvas *, Qt::KeyboardModifiers, int delta, int, int, bool &handled) {
        FormMouseWheel(delta);
        handled = true;
    };
}

// ---- start-up, load and placement ----

bool TForm_Graphics::event(QEvent *event)
{
    // The window manager's move or resize grabs the keyboard and gives the focus back; the toolkit
    // reports that as an activation when the grab lasted a while, but no other window was active.
    if (event->type() == QEvent::WindowActivate && !F_Closing && F_Activation->Activated())
        F_DelayLoad.Start();
    // Every event, activation included, still goes on to the base class.
    return QMainWindow::event(event);
}

void TForm_Graphics::Timer_DelayLoadTimer()
{
    // Stopped first, so each start loads once. Because activations may restart the loop, each such
    // activation places the window, reloads the file and shows the tube again.
    F_DelayLoad.Stop();
    PlaceWindow();
    LoadTubeFile();
    ShowTube();
}

void TForm_Graphics::PlaceWindow()
{
    // Back to the minimum size before placing. The placing function maps a frame size to a
    // top-left corner: DelayLoadPosition's default, which command-line parameters may override,
    // then kept on a screen.
    resize(kMinWidth, kMinHeight);
    PlaceFrame(*this, [this](const QSize &frame) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // With no primary screen, the minimum window size serves as the screen size.
        const QSize screenSize = screen ? screen->geometry().size() : QSize(kMinWidth, kMinHeight);
        return CommandLineCorner(DelayLoadPosition(screenSize, frame), frame);
    });
}

QPoint TForm_Graphics::CommandLineCorner(const QPoint &from, const QSize &frame) const
{
    // Available geometry leaves out areas such as task bars, so the corner is pulled inside the
    // usable part of the screens.
    const QPoint at = lumetra::PlaceFromCommandLine(F_Setup.Parameters, from, frame);
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    return KeepOnScreen(QRect(at, frame), screens);
}

void TForm_Graphics::LoadTubeFile()
{
    // With no file, or a failed load, it returns early and leaves the previous tube, bend range
    // and caption as they were.
    const QString path = FindHandOverFile(F_Setup.ProgramFolder);
    if (path.isEmpty())
        return;
    TqzvglTubeData &tube = Tube();
    const THandOverLoad load = LoadHandOverFile(path, tube);
    if (!load.Loaded)
        return;
    F_LastLoad = load;
    const int n = load.Points;
    {
        // The value is taken over below; the change handler's regeneration would come too early.
        const QSignalBlocker blocker(seHighlightBendNumber);
        // The bends are the points minus the two ends. With 10 points the range is 1 to 8, the
        // value 8, the datum row 9 and the highlighted bend 8. With 2 points the range is 1 to 1,
        // and setting 0 clamps to 1.
        seHighlightBendNumber->setRange(1, std::max(1, n - 2));
        seHighlightBendNumber->setValue(n - 2);
    }
    // Reads the value back after any clamping, so the datum row always follows the highlighted
    // bend.
    tube.SetDatumRow(seHighlightBendNumber->value() + 1);
    seHighlightBendNumber->setEnabled(true);
    tube.SetHighlightBend(seHighlightBendNumber->value());
    // The tube is built once, by ShowTube, which follows every load.
    ApplyDisplayMode(SelectedDisplayMode(), false);
    UpdateCaption();
}

void TForm_Graphics::UpdateCaption()
{
    // Only a truncated load names counts. A load that kept 50 of 120 points shows "the first 48 of
    // 118 bends".
    if (!F_LastLoad.Truncated()) {
        setWindowTitle(kCaption);
        return;
    }
    setWindowTitle(kCaption + QStringLiteral(" - showing the first %1 of %2 bends")
                                  .arg(std::max(0, F_LastLoad.Points - 2))
                                  .arg(std::max(0, F_LastLoad.FilePoints - 2)));
}

void TForm_Graphics::ShowTube()
{
    // Layers are assigned before regenerating, so the rebuilt primitives land on them.
    AssignTubeLayers(Tube());
    F_VectorEngine->SetDisableCulling(true);
    RegenerateTube(true);
    // Zooms to extents whether or not Auto Zoom is checked. ResizeViewer follows so the engine
    // knows the canvas size before the redraw.
    F_VectorEngine->ZoomExtents();
    ResizeViewer();
    F_VectorEngine->Redraw(true);
}

void TForm_Graphics::RegenerateTube(bool autoZoom)
{
    TqzvglVectorEngine &engine = *F_VectorEngine;
    // Cleared first, so primitives from earlier builds never pile up in the engine.
    engine.ClearPrimitives();
    TqzvglTubeData &tube = Tube();
    tube.SetFacets(12);
    tube.SetShadedFacets(12);
    // Built unculled, so the retained tube is whole whatever the view: zooming out without a
    // rebuild shows all of it.
    engine.SetDisableCulling(true);
    F_TubeList->RegenerateTube(0, engine);
    F_TubeList->DrawTube(0, engine);
    // Zooms only when the caller asks and Auto Zoom is checked; Redraw follows either way.
    if (autoZoom && sCheckBox_AutoZoom->isChecked()) {
        engine.SetDisableCulling(true);
        engine.ZoomExtents();
    }
    engine.Redraw(true);
}

void TForm_Graphics::ResizeViewer()
{
    // Uses the engine canvas's client size when there is one, else the plain widget's size.
    if (F_Canvas.Canvas)
        F_VectorEngine->ViewerResize(F_Canvas.Canvas->ClientWidth(), F_Canvas.Canvas->ClientHeight());
    else
        F_VectorEngine->ViewerResize(F_Canvas.Widget->width(), F_Canvas.Widget->height());
}

// Bend handling needs at least three rows: two ends and one bend between them.
int TForm_Graphics::XYZRowCount() { return Tube().ShapeData().XYZRows().ObjectCount(); }

// ---- display modes, bend, views ----

void TForm_Graphics::cbDisplayModeChange()
{
    ApplyDisplayMode(SelectedDisplayMode());
}

int TForm_Graphics::SelectedDisplayMode()
{
    // With no selection the combo box is set to index 2, without a change signal, and 2 is
    // returned.
    if (cbDisplayMode->currentIndex() < 0) {
        const QSignalBlocker blocker(cbDisplayMode);
        cbDisplayMode->setCurrentIndex(2);
    }
    return cbDisplayMode->currentIndex();
}

void TForm_Graphics::ApplyDisplayMode(int index, bool regenerate)
{
    // The flags always apply. Regenerating happens only when asked, and the viewer is resized only
    // when the flags report they were applied.
    const bool applied = ApplyDisplayModeFlags(index, Tube(), F_VectorEngine->Layers());
    if (!regenerate)
        return;
    RegenerateTube(false);
    if (applied)
        ResizeViewer();
}

void TForm_Graphics::seHighlightBendNumberChange()
{
    const int value = seHighlightBendNumber->value();
    const int rows = XYZRowCount();
    // Valid bends run from 1 to rows minus 2. With 10 rows that is 1 to 8; a value of 9, or any
    // value with fewer than 3 rows, is ignored.
    if (rows < 3 || value < 1 || value >= rows - 1)
        return;
    Tube().SetHighlightBend(value);
    Tube().SetDatumRow(value + 1);
    RegenerateTube(true);
}

void TForm_Graphics::btnMakeBendTrueClick()
{
    const int value = seHighlightBendNumber->value();
    const int rows = XYZRowCount();
    // Same bounds as the bend box, so only an interior bend is made true.
    if (rows < 3 || value < 1 || value >= rows - 1)
        return;
    F_TubeList->MakeBendTrue(0, value);
    F_VectorEngine->SetDisableCulling(true);
    RegenerateTube(true);
    F_VectorEngine->Redraw(true);
}

void TForm_Graphics::btn_XYViewClick()
{
    // The X Y view is a fresh reload and show, with no animation.
    LoadTubeFile();
    ShowTube();
}

// Each of these runs 18 turns of 5 on one axis, 90 in all. Iso below runs 10 turns of -3 on the
// third axis, then 10 of 3 on the first.
void TForm_Graphics::btn_XZViewClick() { RunViewAnimation(std::vector<std::array<double, 3>>(18, {0, 0, 5})); }
void TForm_Graphics::btn_NegXZViewClick() { RunViewAnimation(std::vector<std::array<double, 3>>(18, {0, 0, -5})); }
void TForm_Graphics::btn_ZYViewClick() { RunViewAnimation(std::vector<std::array<double, 3>>(18, {-5, 0, 0})); }
void TForm_Graphics::btn_NegZYViewClick() { RunViewAnimation(std::vector<std::array<double, 3>>(18, {5, 0, 0})); }

void TForm_Graphics::btn_ISO1Click()
{
    std::vector<std::array<double, 3>> turns(10, {0, 0, -3});
    turns.insert(turns.end(), 10, {3, 0, 0});
    RunViewAnimation(turns);
}

void TForm_Graphics::RunViewAnimation(const std::vector<std::array<double, 3>> &turns)
{
    // A second request while one runs, or during closing, is ignored.
    if (F_Animation.Running() || F_Closing)
        return;
    // The whole window stays disabled until FinishAnimation. Mode 2 is forced without a change
    // signal, and the previous mode is kept in F_AnimationMode to restore.
    setEnabled(false);
    F_AnimationMode = cbDisplayMode->currentIndex();
    {
        const QSignalBlocker blocker(cbDisplayMode);
        cbDisplayMode->setCurrentIndex(2);
    }
    F_AnimationSteps.clear();
    // One step per tick. For X Z that is 1 reload, 10 zoom-outs, 18 turns, 10 zoom-ins and 1 final
    // regenerate: 40 ticks. Ten 0.9 steps and ten 1.1 steps multiply to 0.99 to the tenth power,
    // about 0.90.
    F_AnimationSteps.push_back([this] {
        LoadTubeFile();
        ShowTube();
    });
    for (int i = 0; i < 10; ++i)
        F_AnimationSteps.push_back([this] { ZoomStep(0.9); });
    for (const auto &turn : turns)
        F_AnimationSteps.push_back([this, turn] {
            const TqzvglXYZDataRowList &rows = Tube().ShapeData().XYZRows();
            // Turns about the average of all rows, not the pivot row that the rotate buttons use.
            F_TubeList->RotateTube(0, turn[0], turn[1], turn[2], rows.AverageX(), rows.AverageY(), rows.AverageZ());
            RegenerateTube(false);
        });
    for (int i = 0; i < 10; ++i)
        F_AnimationSteps.push_back([this] { ZoomStep(1.1); });
    F_AnimationSteps.push_back([this] { RegenerateTube(true); });
    F_Animation.Start();
}

bool TForm_Graphics::AnimationTick()
{
    if (F_AnimationSteps.empty() || F_Closing) {
        FinishAnimation();
        return false;
    }
    // Moved out before popping, so the running callable is no longer the deque's element when a
    // step clears the deque.
    const std::function<void()> step = std::move(F_AnimationSteps.front());
    F_AnimationSteps.pop_front();
    try {
        step();
    } catch (const std::exception &error) {
        // The display mode comes back and the window is usable again; an error cannot travel
        // on through the event loop, so it is reported here.
        F_AnimationSteps.clear();
        FinishAnimation();
        qWarning("view animation stopped: %s", error.what());
        return false;
    }
    // After the last step the animation finishes at once, not on the next tick.
    if (!F_AnimationSteps.empty())
        return true;
    FinishAnimation();
    return false;
}

void TForm_Graphics::FinishAnimation()
{
    F_AnimationSteps.clear();
    // A negative mode means nothing is being restored, so a second call, such as the one from
    // StopTimers, does nothing.
    if (F_AnimationMode < 0)
        return;
    const int mode = F_AnimationMode;
    // Reset before applying, so any re-entry during ApplyDisplayMode returns early.
    F_AnimationMode = -1;
    // While closing, the mode is not re-applied, but the window is still enabled again.
    if (!F_Closing) {
        {
            const QSignalBlocker blocker(cbDisplayMode);
            cbDisplayMode->setCurrentIndex(mode);
        }
        ApplyDisplayMode(mode);
    }
    setEnabled(true);
}

// ---- rotate, pan, zoom ----

double TForm_Graphics::ReadIncrement(QLineEdit *edit)
{
    // An empty edit is filled with "1" and gives 1. Unreadable or infinite text gives 1 and leaves
    // the text as typed.
    if (edit->text().isEmpty()) {
        edit->setText(QStringLiteral("1"));
        return 1;
    }
    // Typed with "." or the locale's separator.
    long double value = 0;
    if (!TryReadTypedNumber(edit->text(), value) || !std::isfinite(static_cast<double>(value)))
        return 1;
    return static_cast<double>(value);
}

double TForm_Graphics::GetRotateIncrement() { return ReadIncrement(edRotateInc); }
double TForm_Graphics::GetPanDistance() { return ReadIncrement(edPanDistance); }

int TForm_Graphics::PivotRow()
{
    const int value = seHighlightBendNumber->value();
    // Uses the bend box when it holds an interior bend, else row 0. With 10 rows, a value of 9
    // gives row 0.
    return value >= 1 && value < XYZRowCount() - 1 ? value : 0;
}

void TForm_Graphics::RotateAboutRow(int row, double a1, double a2, double a3)
{
    // Needs the row to exist. Both callers return early when there are fewer than three rows.
    const TqzvglXYZDataRow *pivot = Tube().ShapeData().XYZRows().Objects(row);
    F_TubeList->RotateTube(0, a1, a2, a3, pivot->X(), pivot->Y(), pivot->Z());
}

void TForm_Graphics::RotateByIncrement(double a1, double a2, double a3)
{
    if (XYZRowCount() < 3)
        return;
    const double i = GetRotateIncrement();
    // The angles are scaled by the increment: with 5, Pitch Up turns (0, 0, -5). In these methods
    // the first angle is yaw, the second roll and the third pitch.
    RotateAboutRow(PivotRow(), a1 * i, a2 * i, a3 * i);
    RegenerateTube(true);
}

void TForm_Graphics::RotatePitchUp() { RotateByIncrement(0, 0, -1); }
void TForm_Graphics::RotatePitchDown() { RotateByIncrement(0, 0, 1); }
void TForm_Graphics::RotateYawRight() { RotateByIncrement(1, 0, 0); }
void TForm_Graphics::RotateYawLeft() { RotateByIncrement(-1, 0, 0); }
void TForm_Graphics::RotateRollLeft() { RotateByIncrement(0, 1, 0); }
void TForm_Graphics::RotateRollRight() { RotateByIncrement(0, -1, 0); }

void TForm_Graphics::PanStep(double dx, double dy)
{
    TqzvglVectorEngine &engine = *F_VectorEngine;
    // Works through F_SpareView, then copies the result back into the current view and sets it, so
    // both hold the panned view.
    F_SpareView.AssignFrom(engine.CurrentView());
    F_SpareView.Translate(dx, dy, 0);
    engine.CurrentView().AssignFrom(F_SpareView);
    engine.SetView(F_SpareView);
    engine.Redraw(true);
}

void TForm_Graphics::ZoomStep(double factor)
{
    F_VectorEngine->ZoomByFactor(factor);
    F_VectorEngine->Redraw(true);
}

void TForm_Graphics::FormMouseWheel(int delta)
{
    // The wheel accumulator turns the delta into a signed step count. Each step saves the current
    // view in the previous views, up to the engine's maximum, then zooms by 1.25 or 0.75. Two
    // steps give 1.25 squared, 1.5625.
    const int steps = F_Wheel.Add(delta);
    TqzvglVectorEngine &engine = *F_VectorEngine;
    for (int i = 0; i < std::abs(steps); ++i) {
        engine.PreviousViews().AddView(&engine.CurrentView(), engine.MaxPreviousViews());
        engine.ZoomByFactor(steps < 0 ? 0.75 : 1.25);
    }
    // One redraw after all the steps, and none when the delta made no whole step.
    if (steps != 0)
        engine.Redraw(true);
}

void TForm_Graphics::wheelEvent(QWheelEvent *event)
{
    // A wheel turn over the window outside the canvas zooms too. Only the vertical part counts,
    // and accepting keeps the event from going on to the parent.
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TForm_Graphics::BitBtn_ZoomExtentsClick()
{
    F_VectorEngine->SetDisableCulling(true);
    // Regenerates without the auto zoom, then zooms to extents whether Auto Zoom is checked or
    // not.
    RegenerateTube(false);
    F_VectorEngine->ZoomExtents();
    F_VectorEngine->Redraw(true);
}

void TForm_Graphics::BitBtn1Click() { RegenerateTube(true); }

void TForm_Graphics::btnZoomWindowClick()
{
    // A second click while a zoom window is pending cancels the engine's interactive mode and
    // starts afresh. F_ZoomWindow stays set until the second corner is picked.
    if (F_ZoomWindow) {
        F_VectorEngine->CancelInteractive();
        F_VectorEngine->Redraw(true);
    } else {
        F_ZoomWindow = true;
    }
    F_VectorEngine->SetAllowCrossing(false);
    F_VectorEngine->StartZoomWindow();
}

void TForm_Graphics::VectorEngineViewerPickPoint(double oX, double oY)
{
    if (!F_ZoomWindow)
        return;
    TqzvglVectorEngine &engine = *F_VectorEngine;
    // The first pick stores the corner in F_GrabX and F_GrabY, which panning also uses. The second
    // saves the current view to the previous views, sets the view from both corners and ends the
    // mode.
    switch (engine.ZoomWindow().State()) {
    case TqzvglZoomWindowState::FirstCorner:
        F_GrabX = oX;
        F_GrabY = oY;
        engine.SetWindowFirstCorner(oX, oY);
        break;
    case TqzvglZoomWindowState::SecondCorner:
        engine.SetWindowSecondCorner(oX, oY);
        engine.PreviousViews().AddView(&engine.CurrentView(), engine.MaxPreviousViews());
        SetViewFromCorners(engine.CurrentView(), oX, oY, F_GrabX, F_GrabY);
        engine.SetView(engine.CurrentView());
        engine.Redraw(true);
        F_ZoomWindow = false;
        break;
    default:
        break;
    }
}

// ---- mouse on the canvas ----

void TForm_Graphics::ViewerCentredPoint(int &x, int &y) const
{
    const int w = F_Canvas.Canvas ? F_Canvas.Canvas->ClientWidth() : F_Canvas.Widget->width();
    const int h = F_Canvas.Canvas ? F_Canvas.Canvas->ClientHeight() : F_Canvas.Widget->height();
    // Moves the origin to the centre with y pointing up. With a 400 by 300 canvas, (100, 50)
    // becomes (-100, 100).
    x = x - w / 2;
    y = h - y - h / 2;
}

void TForm_Graphics::VectorEngineViewerMouseDown(Qt::MouseButton button, int x, int y)
{
    // With fewer than three rows the canvas takes no mouse input, not even panning.
    if (XYZRowCount() < 3)
        return;
    TqzvglVectorEngine &engine = *F_VectorEngine;
    if (button == Qt::RightButton) {
        // Grabs the world point under the cursor, with y flipped to the engine's bottom-up canvas,
        // and saves the view before panning starts.
        engine.ScreenToWorld(x, engine.CanvasHeight() - y, F_GrabX, F_GrabY);
        engine.PreviousViews().AddView(&engine.CurrentView(), engine.MaxPreviousViews());
        F_Panning = true;
        return;
    }
    // Any other button starts rotating from the centred press point.
    F_Rotating = true;
    F_LastX = x;
    F_LastY = y;
    ViewerCentredPoint(F_LastX, F_LastY);
}

void TForm_Graphics::VectorEngineViewerMouseMove(int x, int y)
{
    TqzvglVectorEngine &engine = *F_VectorEngine;
    double wx = 0, wy = 0;
    engine.ScreenToWorld(x, engine.CanvasHeight() - y, wx, wy);
    // The status text is updated on every move, with four decimals.
    StatusPanel->setText(ShowTypedNumber(u"0.0000", wx) + QStringLiteral(" , ") + ShowTypedNumber(u"0.0000", wy));
    if (F_Panning) {
        // Moves the view back by the cursor's world offset, so the point grabbed at mouse down
        // stays under the cursor.
        engine.CurrentView().Translate(-(wx - F_GrabX), -(wy - F_GrabY), 0);
        engine.SetView(engine.CurrentView());
        engine.Redraw(true);
        return;
    }
    // A pending zoom window blocks rotation, but not panning.
    if (!F_Rotating || F_ZoomWindow)
        return;
    int cx = x, cy = y;
    ViewerCentredPoint(cx, cy);
    int dx = cx - F_LastX;
    int dy = cy - F_LastY;
    F_LastX = cx;
    F_LastY = cy;
    // Moving 3 right and 2 up gives dx 3 and dy 2; a lock zeroes its component before the step.
    if (cbLockToXAxis->isChecked())
        dx = 0;
    if (cbLockToYAxis->isChecked())
        dy = 0;
    DragRotateStep(dx, dy);
    if (cbAutoContinue->isChecked()) {
        // Keeps turning by this step until "Auto Continue" is unchecked.
        F_AutoDX = dx;
        F_AutoDY = dy;
        F_AutoRotate.Start();
    }
}

void TForm_Graphics::DragRotateStep(int dx, int dy)
{
    // The pixel counts are used as angles directly, without the rotate increment. Both turns use
    // the same pivot row.
    if (XYZRowCount() < 3)
        return;
    const int row = PivotRow();
    RotateAboutRow(row, -dx, 0, 0);
    RotateAboutRow(row, 0, 0, dy);
    RegenerateTube(true);
}

void TForm_Graphics::VectorEngineViewerMouseUp(Qt::MouseButton button)
{
    // Any button ends rotation, but only the right button ends panning.
    F_Rotating = false;
    if (button == Qt::RightButton)
        F_Panning = false;
}

// ---- increments ----

bool TForm_Graphics::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse release on either edit opens the keyboard; the event is still passed on, not
    // consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == edRotateInc)
            edRotateIncClick();
        else if (watched == edPanDistance)
            edPanDistanceClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm_Graphics::edRotateIncClick() { OpenKeyboardFor(edRotateInc, QStringLiteral("Rotate Increment")); }
void TForm_Graphics::edPanDistanceClick() { OpenKeyboardFor(edPanDistance, QStringLiteral("Pan Distance")); }

void TForm_Graphics::OpenKeyboardFor(QLineEdit *edit, const QString &message)
{
    // Without a keyboard form, or while closing, clicking an edit does nothing.
    if (!F_Keyboard || F_Closing)
        return;
    // Opens again until a valid value is accepted or the keyboard is cancelled.
    for (;;) {
        // Every option is set again on each pass, so a reopened keyboard starts from the edit's
        // unchanged text.
        F_Keyboard->SetInputKind(TForm_Keyboard::kFloat);
        F_Keyboard->SetInitialValue(edit->text());
        F_Keyboard->SetMessage(message);
        F_Keyboard->SetPasswordMode(false);
        F_Keyboard->SetNumericOnly(true);
        F_Keyboard->exec();
        if (F_Keyboard->Cancelled() || F_Closing)
            return;
        if (F_Keyboard->ValueValid()) {
            edit->setText(F_Keyboard->Value());
            return;
        }
    }
}

// ---- timers and closing ----

bool TForm_Graphics::HeldButtonRunning() const
{
    // Empty entries count as not running.
    return std::any_of(F_Held.begin(), F_Held.end(), [](const auto &held) { return held && held->Running(); });
}

bool TForm_Graphics::AnyTimerRunning() const
{
    return F_DelayLoad.Running() || F_AutoRotate.Running() || F_Animation.Running() || HeldButtonRunning();
}

void TForm_Graphics::StopTimers()
{
    F_DelayLoad.Stop();
    F_AutoRotate.Stop();
    F_Animation.Stop();
    // Restores the display mode and enables the window after an interrupted animation, unless
    // closing. The mouse modes are reset, but a pending zoom window is not.
    FinishAnimation();
    for (const auto &held : F_Held)
        if (held)
            held->Stop();
    F_Rotating = false;
    F_Panning = false;
}

void TForm_Graphics::closeEvent(QCloseEvent *event)
{
    // Ends a running auto rotation, and every other loop, before anything is freed.
    F_Closing = true;
    // Unchecked before stopping, so an auto-rotate tick that still arrives returns false.
    cbAutoContinue->setChecked(false);
    StopTimers();
    QMainWindow::closeEvent(event);
    // Emitted after the base handler has accepted the close.
    emit Closed();
}

} // namespace lumetra
