// The viewer's main window: the OpenGL canvas showing tube 0, the top panel (bend spin,
// "Make True", display modes, view buttons, "Close") and the right panel's "Rotate" and
// "Zoom/Pan" pages. It loads the hand-over file and places itself from the command line a second
// after every activation (not after the focus comes back from a grab: a move or resize by the
// window manager, a popup); held buttons, auto rotation and view animations run on timers that the
// window stops before its tube and engine go.
#pragma once

#include "lumetra/engine/gl/acicolordialog.h"
#include "lumetra/engine/vectorengine.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/ui/handoverload.h"
#include "lumetra/ui/tickloop.h"

#include <QMainWindow>
#include <QMargins>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace lumetra {

class TActivationFilter;
class TForm_Keyboard;

// The canvas the window shows: a widget that is also the engine's canvas. The factory makes it
// as a child of Parent and attaches it to the engine (canvas control and render sink).
struct TGraphicsCanvas {
    QWidget *Widget = nullptr;
    TqzvglCanvas *Canvas = nullptr;
};
using TCanvasFactory = std::function<TGraphicsCanvas(QWidget *parent, TqzvglVectorEngine &engine)>;
using TTubeHandlerFactory = std::function<std::unique_ptr<TqzvglTubeHandlerBase>()>;

struct TGraphicsSetup {
    TCanvasFactory MakeCanvas;
    TTubeHandlerFactory MakeHandler;
    // The command-line parameters without the program, and the folder of the program file.
    QStringList Parameters;
    QString ProgramFolder;
    // The clock the window's timers run on (not owned; null: the event loop's timers).
    TManualClock *Clock = nullptr;
};

class TForm_Graphics final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 680;
    static constexpr int kMinHeight = 560;
    static constexpr std::chrono::milliseconds kDelayLoad{1000};
    static constexpr std::chrono::milliseconds kHeldStep{150};
    inline static const QString kCaption = QStringLiteral("Veltrane");

    explicit TForm_Graphics(TGraphicsSetup setup, QWidget *parent = nullptr);
    ~TForm_Graphics() override;

    // The keyboard that edits the increments (not owned; null: a click on them opens nothing).
    void SetKeyboard(TForm_Keyboard *keyboard) { F_Keyboard = keyboard; }

    TqzvglVectorEngine &VectorEngine() { return *F_VectorEngine; }
    Tqzvgl3dTubeList &TubeList() { return *F_TubeList; }
    TqzvglTubeData &Tube() { return *F_TubeList->Tubes().Objects(0); }
    TqzvglTubeIdentifyData &IDData() { return F_IDData; }
    // The colour dialog component the window holds (nothing opens it).
    TqzvglACIColorDialog &ACIDialog() { return F_ACIDialog; }
    QWidget *Viewer() const { return F_Canvas.Widget; }
    const THandOverLoad &LastLoad() const { return F_LastLoad; }

    // ---- start-up, load and placement ----
    void Timer_DelayLoadTimer();
    void LoadTubeFile();
    void ShowTube();
    void RegenerateTube(bool autoZoom);

    // ---- display modes, bend, views ----
    void cbDisplayModeChange();
    // The list's display mode; a list with none selected is set to "Outline".
    int SelectedDisplayMode();
    // Sets the tube's render mode and the layers for the mode, then (unless told not to: a load,
    // which ShowTube follows) rebuilds the tube.
    void ApplyDisplayMode(int index, bool regenerate = true);
    void seHighlightBendNumberChange();
    void btnMakeBendTrueClick();
    void btn_XYViewClick();
    void btn_XZViewClick();
    void btn_NegXZViewClick();
    void btn_ZYViewClick();
    void btn_NegZYViewClick();
    void btn_ISO1Click();

    // ---- rotate, pan, zoom ----
    double GetRotateIncrement();
    double GetPanDistance();
    // The XYZ row the rotations turn about: the bend spin's value when it names an inner row, else 0.
    int PivotRow();
    void RotatePitchUp();
    void RotatePitchDown();
    void RotateYawRight();
    void RotateYawLeft();
    void RotateRollLeft();
    void RotateRollRight();
    void PanStep(double dx, double dy);
    void ZoomStep(double factor);
    void FormMouseWheel(int delta);
    void BitBtn_ZoomExtentsClick();
    void BitBtn1Click();
    void btnZoomWindowClick();
    void edRotateIncClick();
    void edPanDistanceClick();

    // ---- the canvas's events through the engine ----
    void VectorEngineViewerMouseDown(Qt::MouseButton button, int x, int y);
    void VectorEngineViewerMouseMove(int x, int y);
    void VectorEngineViewerMouseUp(Qt::MouseButton button);
    void VectorEngineViewerPickPoint(double oX, double oY);
    void ViewerCentredPoint(int &x, int &y) const;

    // ---- timers ----
    bool DelayLoadPending() const { return F_DelayLoad.Running(); }
    bool AnimationRunning() const { return F_Animation.Running(); }
    bool AutoRotating() const { return F_AutoRotate.Running(); }
    // A held button's repeat is pending or running.
    bool HeldButtonRunning() const;
    // Any timer-driven work pending or running.
    bool AnyTimerRunning() const;
    // Stops every timer-driven loop and clears the held and drag state.
    void StopTimers();
    bool ZoomWindowActive() const { return F_ZoomWindow; }
    bool RotatingDrag() const { return F_Rotating; }
    bool PanningDrag() const { return F_Panning; }

    // ---- controls ----
    QSpinBox *seHighlightBendNumber = nullptr;
    QPushButton *btnMakeBendTrue = nullptr;
    QComboBox *cbDisplayMode = nullptr;
    QPushButton *btn_NegXZView = nullptr;
    QPushButton *btn_ZYView = nullptr;
    QPushButton *btn_XYView = nullptr;
    QPushButton *btn_NegZYView = nullptr;
    QPushButton *btn_XZView = nullptr;
    QPushButton *btn_ISO1 = nullptr;
    QPushButton *btnClose = nullptr;
    QTabWidget *PageControl = nullptr;
    QAbstractButton *BitBtn_PitchUp = nullptr;
    QAbstractButton *BitBtn_PitchDown = nullptr;
    QAbstractButton *BitBtn_YawLeft = nullptr;
    QAbstractButton *BitBtn_YawRight = nullptr;
    QAbstractButton *BitBtn_RollLeft = nullptr;
    QAbstractButton *BitBtn_RollRight = nullptr;
    QAbstractButton *BitBtn1 = nullptr;
    QLineEdit *edRotateInc = nullptr;
    QCheckBox *CheckBox1_ContinuousButtons = nullptr;
    QCheckBox *cbLockToXAxis = nullptr;
    QCheckBox *cbLockToYAxis = nullptr;
    QCheckBox *cbAutoContinue = nullptr;
    QAbstractButton *BitBtn_PanUp = nullptr;
    QAbstractButton *BitBtn_PanDown = nullptr;
    QAbstractButton *BitBtn_PanLeft = nullptr;
    QAbstractButton *BitBtn_PanRight = nullptr;
    QAbstractButton *BitBtn_ZoomExtents = nullptr;
    QCheckBox *sCheckBox_AutoZoom = nullptr;
    QLineEdit *edPanDistance = nullptr;
    QAbstractButton *btnZoomIn = nullptr;
    QAbstractButton *btnZoomOut = nullptr;
    QPushButton *btnZoomWindow = nullptr;
    QLabel *StatusPanel = nullptr;

signals:
    // The window was closed: the program ends.
    void Closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum THeld { PanUp, PanDown, PanLeft, PanRight, ZoomIn, ZoomOut, PitchUp, PitchDown, YawLeft, YawRight,
                 RollLeft, RollRight, HeldCount };

    // Puts the window at its minimum size, centred, then where the command line asks (placed
    // again once the window manager has framed it, if it had not before: see PlaceFrame).
    void PlaceWindow();
    // The frame's corner the command line's parameters give a frame of the size that lies at From,
    // kept on the screens.
    QPoint CommandLineCorner(const QPoint &from, const QSize &frame) const;
    void BuildControls();
    QWidget *BuildTopPanel();
    QWidget *BuildRotatePage();
    QWidget *BuildZoomPanPage();
    void WireHeldButtons();
    void HookEngineEvents();
    void UpdateCaption();
    int XYZRowCount();
    // Turns tube 0 about XYZ row Row (read now).
    void RotateAboutRow(int row, double a1, double a2, double a3);
    void RotateByIncrement(double a1, double a2, double a3);
    void ResizeViewer();
    double ReadIncrement(QLineEdit *edit);
    void OpenKeyboardFor(QLineEdit *edit, const QString &message);
    void DragRotateStep(int dx, int dy);
    // The view-button sequence with its turning steps (A1, A2, A3 each).
    void RunViewAnimation(const std::vector<std::array<double, 3>> &turns);
    bool AnimationTick();
    void FinishAnimation();

    TGraphicsSetup F_Setup;
    TForm_Keyboard *F_Keyboard = nullptr;
    std::unique_ptr<TqzvglVectorEngine> F_VectorEngine;
    TqzvglTubeIdentifyData F_IDData;
    TqzvglACIColorDialog F_ACIDialog;
    std::unique_ptr<Tqzvgl3dTubeList> F_TubeList;
    TqzvglViewVolume F_SpareView;
    TGraphicsCanvas F_Canvas;
    THandOverLoad F_LastLoad;
    // Tells the window's real activations from the returns of the focus after a grab.
    std::unique_ptr<TActivationFilter> F_Activation;

    // Mouse drags and the zoom window.
    bool F_Rotating = false;
    int F_LastX = 0;
    int F_LastY = 0;
    bool F_Panning = false;
    double F_GrabX = 0;
    double F_GrabY = 0;
    bool F_ZoomWindow = false;
    int F_AutoDX = 0;
    int F_AutoDY = 0;
    TWheelSteps F_Wheel;
    bool F_Closing = false;
    // The view animation: its remaining steps and the display mode to return to.
    std::deque<std::function<void()>> F_AnimationSteps;
    int F_AnimationMode = -1;

    // Declared last, so they go first: no tick can reach the tube or engine after they are freed.
    TTickLoop F_DelayLoad;
    TTickLoop F_AutoRotate;
    TTickLoop F_Animation;
    std::array<std::unique_ptr<THeldRepeat>, HeldCount> F_Held;
};

} // namespace lumetra
