// Seeded random actions on Pivora's main window: long runs of steps drawn from what a user does
// (cells selected, typed through the cell editor or committed, keys, the bend count, rows inserted
// and deleted, undo with maintenance ticks, pastes, units, conversions, reversing, decimal places,
// the calculation setup, New, Open of good, damaged and near-limit files, Save As, a distance
// left typing when a command runs), with the window's invariants checked after every step:
// nothing crashed, Qt warned of nothing in the window's widgets, no message the step could not
// give, both grids show the part's rows and texts, the saved text's points are what its rows
// calculate to, the window takes input, undoing until the command is disabled comes back to where
// the history started, and now and then the data text loads back into the same part.
//
// CI runs the seeds of Seeds/RandomActions.* with their default step count. By hand, a deeper
// search or the repetition of a failure (which prints its seed and the steps before it), with the
// knobs of support/randomactions.h:
//   PV_RANDOM_SEEDS=1-40 PV_RANDOM_STEPS=20000 pivora_ui_test --gtest_filter='Seeds/RandomActions.*'
//   PV_RANDOM_SEEDS=17 PV_RANDOM_STEPS=812 pivora_ui_test --gtest_filter='Seeds/RandomActions.*'
#include "pivora/calc/xyzcalc.h"
#include "pivora/formats/datafile.h"
#include "pivora/part/filecommands.h"
#include "pivora/part/handover.h"
#include "pivora/part/lrarows.h"
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/decimaledit.h"
#include "pivora/ui/startup.h"
#include "platform/handover.h"
#include "platform/numberreaders.h"
#include "programenv.h"
#include "support/randomactions.h"
#include "support/scopedenv.h"
#include "uitesthelpers.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>

using testsupport::TModalWatch;
using testsupport::TRandomActions;

namespace {

// The steps of each CI seed: well within the unit-test limit in the sanitizer build on a busy
// machine (about 2 s each, start-up included, for 100 steps on an idle one; a machine loaded
// several times over made 200 steps take up to 30 s, as the dialogs' polling waits for a core).
constexpr int kCiSteps = 100;

// What a command that would leave rows with values beyond the number type says.
const QString kTooLarge = QStringLiteral("A value would grow too large");

std::string Text(const QString &text) { return text.toStdString(); }
// A typed or pasted text as a step's log shows it, long ones cut.
std::string Quoted(const QString &text)
{
    return "\"" + Text(text.left(24)) + (text.size() > 24 ? "...\" (" + std::to_string(text.size()) + ")" : "\"");
}

// Where Shown differs from the part's cells: the first cell that does, or empty.
std::string Differs(const pivora::TCellGridWidget &shown, const platform::ICellGrid &part)
{
    const std::string name = Text(shown.objectName());
    if (shown.RowCount() != part.RowCount() || shown.ColCount() != part.ColCount())
        return name + " has " + std::to_string(shown.RowCount()) + " rows, the part " + std::to_string(part.RowCount());
    for (int r = 0; r < part.RowCount(); ++r)
        for (int c = 0; c < part.ColCount(); ++c)
            if (shown.Cells(c, r) != part.Cells(c, r))
                return name + " shows \"" + Text(shown.Cells(c, r)) + "\" at (" + std::to_string(c) + "," +
                       std::to_string(r) + "), the part holds \"" + Text(part.Cells(c, r)) + "\"";
    return {};
}

// Every text and colour of a grid, a row a line.
std::string Shown(const platform::ICellGrid &grid)
{
    std::string shown;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c)
            shown += Text(grid.Cells(c, r).left(40)) + " (" + Text(grid.Colors(c, r).name()) + ") | ";
        shown += "\n";
    }
    return shown;
}

// A data text's lines apart: its block of points ("[XYZ]=" and the point lines), and the rest
// (the points are recalculated from rounded rows on loading).
struct TSplitText {
    QStringList Rest;
    QStringList Points;
};
TSplitText SplitPoints(const QString &text)
{
    pivora::TDataText data;
    data.SetText(text);
    TSplitText split;
    bool points = false;
    for (const QString &line : data.Lines()) {
        if (line.startsWith(QStringLiteral("[XYZ]")))
            points = true;
        else if (line.isEmpty())
            points = false;
        (points ? split.Points : split.Rest) << line;
    }
    return split;
}
QStringList WithoutPoints(const QString &text) { return SplitPoints(text).Rest; }

// Whether a block of points holds no coordinates (the XYZ grid emptied).
bool NoCoordinates(const QStringList &points)
{
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QStringList values = points[i].split(pivora::kRowValueSeparator);
        for (qsizetype k = 0; k < std::min<qsizetype>(3, values.size()); ++k)
            if (!values[k].trimmed().isEmpty())
                return false;
    }
    return true;
}

bool AllFinite(const std::vector<pivora::TXYZPoint> &points)
{
    return std::all_of(points.begin(), points.end(), [](const pivora::TXYZPoint &p) {
        return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::isfinite(p.Radius);
    });
}

// A part's data text as a file holds it: rows of (L, R, A, CLR) as written, the diameter and cut
// length as written, and a notes count with the note lines that follow it.
QByteArray PartText(const std::vector<std::array<QString, 4>> &rows, const QString &rowCount, const QString &od,
                    const QString &cut, const QString &notesCount = QStringLiteral("0"), const QStringList &notes = {})
{
    QStringList lines = {pivora::kPivoraFileHeader, {}, QStringLiteral("[Unit]=Millimeter"), {},
                         QStringLiteral("[LRA]=") + rowCount};
    for (const auto &row : rows)
        lines << QStringList(row.begin(), row.end()).join(pivora::kRowValueSeparator);
    lines << QString() << QStringLiteral("[XYZ]=0") << QString() << QStringLiteral("[Material OD]=") + od
          << QStringLiteral("[Cut Length]=") + cut << QStringLiteral("[Part Name]=Random")
          << QStringLiteral("[Customer Name]=") << QStringLiteral("[Revision Date]=")
          << QStringLiteral("[Revision Note]=") << QStringLiteral("[Bender Type]=")
          << QStringLiteral("[Other Notes]=") + notesCount << notes;
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Values near the limit of the number type (about 1.19e4932), typed or as a file writes them.
QString NearLimit(bool negative, bool written)
{
    const QString digits = written ? QStringLiteral("1") + QString(4931, u'0') + QStringLiteral(".00")
                                   : QStringLiteral("1e4931");
    return negative ? QStringLiteral("-") + digits : digits;
}

// File dialogs that answer by kind: the save dialog and the open dialog each with the name the
// step set for it (none: Cancel), however many times the command shows them.
class TFileDialogsByKind final : public pivora::IFileDialogs {
public:
    std::optional<pivora::TFileDialogResult> Execute(const pivora::TFileDialogRequest &request) override
    {
        const QString &name = request.Kind == pivora::TFileDialogKind::Save ? SaveName : OpenName;
        if (name.isEmpty())
            return std::nullopt;
        return pivora::TFileDialogResult{name, name.endsWith(QStringLiteral(".fwx")) ? 2 : 1};
    }
    void Clear()
    {
        SaveName.clear();
        OpenName.clear();
    }
    QString SaveName;
    QString OpenName;
};

// One window driven by one seed: the window, its file commands with scripted dialogs, a folder of
// its own with the parts it opens, and a recording message service.
class TRandomSession {
public:
    explicit TRandomSession(TRandomActions &random) : R(random)
    {
        EXPECT_TRUE(F_Dir.isValid());
        F_DataHome.emplace("XDG_DATA_HOME", Path("data").toUtf8());
        // Half the seeds show numbers with a decimal comma.
        F_Locale.emplace(R.Percent(50) ? testsupport::GermanLocale() : testsupport::CLocale());
        testsupport::WritePartFile(Path("sixty.qvk"), 60);
        testsupport::WritePartFile(Path("five.qvk"), 5);
        testsupport::WritePartFile(Path("one.qvk"), 1);
        testsupport::WritePartFile(Path("none.qvk"), 0);
        F_Files = {Path("sixty.qvk"), Path("five.qvk"), Path("one.qvk"), Path("none.qvk")};

        Window = std::make_unique<pivora::TForm_Main>(&Messages, false);
        Window->SetSettingsFileName(Path("Pivora.cfg"));
        Commands = std::make_unique<pivora::TFileCommands>(Window->Part(), Messages, Dialogs);
        pivora::InstallFileCommands(*Window, *Commands);
        Window->SetProgramStarter(&F_Starter); // the viewer is not started
        Window->show();
        QApplication::processEvents();
        StopTimer(); // ticks come from the steps, never from the clock
        RememberCalculatedRows(); // the window's first showing calculated them
        QObject::connect(&Part(), &pivora::TPartEditor::Changed, Window.get(), [this](pivora::TPartChanges what) {
            if (what & pivora::TPartChange::Calculated)
                RememberCalculatedRows();
            // A file opened or saved under a name (also through a save prompt) starts the history
            // afresh.
            if (what & pivora::TPartChange::Caption)
                F_StartPending = true;
            F_Changes |= what;
        });
        // A refused distance that leaves the grids as its typing found them leaves the points of
        // the calculation they showed then.
        for (const char *name : {"RealEdit_OD", "RealEdit_CutLength"}) {
            auto &edit = static_cast<pivora::TDecimalEdit &>(Control<QDoubleSpinBox>(name));
            QObject::connect(&edit, &pivora::TDecimalEdit::TypingStarted, Window.get(), [this] {
                F_TypingStart = {Shown(Part().LRACells()), Shown(Part().XYZCells()),
                                 pivora::RowsFromList(F_CalculatedRows)};
            });
            QObject::connect(&edit, &pivora::TDecimalEdit::TypingRefused, Window.get(), [this] {
                if (Shown(Part().LRACells()) == F_TypingStart.LRA && Shown(Part().XYZCells()) == F_TypingStart.XYZ)
                    pivora::RowsToList(F_TypingStart.CalculatedRows, F_CalculatedRows);
            });
        }
        // The first tick comes before the user does anything: it takes the state the history
        // starts from.
        Tick();
        Activate();
        AddActions();
    }
    ~TRandomSession()
    {
        Window.reset();
        Commands.reset();
    }
    TRandomSession(const TRandomSession &) = delete;
    TRandomSession &operator=(const TRandomSession &) = delete;

    // The invariants after a step: empty when they all hold.
    std::string Check()
    {
        // Commits of cell editors arrive queued (a commit queues the validation in turn). The
        // window's other events, painting among them, are let through every few steps only:
        // painting after every step would take most of the time.
        if (R.Steps() % 20 == 0)
            QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        StopTimer();
        std::string failure = std::exchange(F_StepFailure, std::string());
        if (failure.empty())
            failure = CheckMessages();
        if (failure.empty())
            failure = CheckWindow();
        if (failure.empty())
            failure = CheckPoints();
        if (failure.empty() && R.Steps() % 25 == 0)
            failure = CheckRoundTrip();
        if (failure.empty() && ::testing::Test::HasFailure())
            failure = "the step recorded a test failure (above)";
        F_Allowed.clear();
        F_Informs = Messages.Informs.size();
        F_Warnings = Messages.Warnings.size();
        F_Questions = Messages.Questions.size();
        return failure;
    }

private:
    QString Path(const char *name) const { return F_Dir.filePath(QString::fromLatin1(name)); }
    template <class T>
    T &Control(const char *name) { return testsupport::Control<T>(*Window, name); }
    pivora::TCellGridWidget &LRA() { return Control<pivora::TCellGridWidget>("AdvStringGrid_LRAdata"); }
    pivora::TCellGridWidget &XYZ() { return Control<pivora::TCellGridWidget>("AdvStringGrid_XYZdata"); }
    pivora::TPartEditor &Part() { return Window->Part(); }
    void StopTimer() { Control<QTimer>("Timer_MaintenanceTimer").stop(); }
    // A maintenance tick, from the test's clock. The first after the history was started afresh
    // (the start, an Open, a Save As) that takes a state takes the one undoing comes back to (no
    // tick takes one while a distance is being typed).
    void Tick()
    {
        const bool starts = std::exchange(F_StartPending, false) && Part().UndoHistory().Depth() == 0;
        const QString now = starts ? Part().CurrentDataText() : QString();
        Window->MaintenanceTick();
        StopTimer();
        if (starts && Part().UndoHistory().Depth() == 0)
            F_StartPending = true;
        else if (starts)
            F_Start = now;
    }
    bool CanUndo() { return Control<QAction>("Action_UndoLastChange").isEnabled(); }
    void RememberCalculatedRows()
    {
        F_CalculatedRows.SetObjectCount(Part().LRAdata().ObjectCount());
        for (int i = 0; i < F_CalculatedRows.ObjectCount(); ++i)
            F_CalculatedRows.Objects(i)->AssignFrom(*Part().LRAdata().Objects(i));
    }
    void Activate()
    {
        Window->activateWindow();
        QApplication::setActiveWindow(Window.get());
    }
    void Trigger(const char *action) { Control<QAction>(action).trigger(); }
    // The window's pending work (painting, layout) done before a dialog opens, so that it does
    // not run inside the dialog's loop, where the dialog's watch counts its time.
    void CatchUp() { QApplication::processEvents(); }
    void PopupCommand(const char *action)
    {
        emit Control<QMenu>("PopupMenu_GridLRA").aboutToShow();
        Trigger(action);
    }
    // A message this step may give: one that starts with Prefix.
    void Allow(const QString &prefix) { F_Allowed << prefix; }
    void Answer(platform::TAnswer answer)
    {
        Messages.Answer = answer;
        R.Note(answer == platform::TAnswer::Yes ? "answer Yes" : answer == platform::TAnswer::No ? "answer No" : "answer Cancel");
    }
    platform::TAnswer AnyAnswer()
    {
        return R.Pick(std::vector<platform::TAnswer>{platform::TAnswer::Yes, platform::TAnswer::No, platform::TAnswer::Cancel});
    }

    // ---- What the steps draw

    void Cell(int &col, int &row)
    {
        col = R.Uniform(1, 4);
        row = R.Uniform(1, LRA().RowCount() - 1);
        R.Note("(" + std::to_string(col) + "," + std::to_string(row) + ")");
    }
    // A text a user might type into a cell; noted in the step's log unless Quiet.
    QString Token(bool quiet = false)
    {
        const QString point = R.Percent(50) ? QStringLiteral(".") : QStringLiteral(",");
        QString t;
        switch (R.Uniform(0, 11)) {
        case 0:
        case 1:
            t = QString::number(R.Uniform(0, 500));
            break;
        case 2:
        case 3: {
            const int whole = R.Uniform(0, 999);
            const int decimals = R.Uniform(0, 99);
            t = QString::number(whole) + point + QString::number(decimals);
            break;
        }
        case 4: {
            const int whole = R.Uniform(0, 40);
            const int numerator = R.Uniform(0, 15);
            const int denominator = R.Uniform(0, 16);
            t = QString::number(whole) + "-" + QString::number(numerator) + "/" + QString::number(denominator);
            break;
        }
        case 5: {
            const int numerator = R.Uniform(0, 15);
            const int denominator = R.Uniform(0, 16);
            t = QString::number(numerator) + "/" + QString::number(denominator);
            break;
        }
        case 6:
            t = "-" + QString::number(R.Uniform(0, 300));
            break;
        case 7:
            t = R.Pick(std::vector<QString>{"abc", "--", "1.2.3", "12-", "-/", "1e5", "nan", "inf", "0x1A", "12 1/2",
                                            " 7 ", "1,000.5", "90\u00b030'", "45\u00b030'15\"", "+5", "1e-320", ".",
                                            ",", "\u00bd", "1-1/0"});
            break;
        case 8: { // very long
            const int length = R.Uniform(20, 400);
            const int digit = R.Uniform(1, 9);
            t = QString(length, QChar(u'0' + digit));
            break;
        }
        case 9: // very large, near the limit of the number type and past it
            t = R.Pick(std::vector<QString>{"1e308", "-1e308", "99999999999999999999", "1e4932", "3.4e38",
                                            "123456789012", NearLimit(false, false), NearLimit(true, false),
                                            NearLimit(false, true), NearLimit(true, true)});
            break;
        case 10:
            t = QString();
            break;
        default: {
            const int whole = R.Uniform(0, 180);
            const int decimal = R.Uniform(0, 9);
            t = QString::number(whole) + point + QString::number(decimal);
            break;
        }
        }
        if (!quiet)
            R.Note(Quoted(t));
        return t;
    }
    void Send(QWidget *target, int key, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }
    // A key the step sends, with the text a printable one carries.
    std::pair<int, QString> AnyKey()
    {
        const std::vector<std::pair<int, QString>> keys = {
            {Qt::Key_Return, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Tab, {}},    {Qt::Key_Backtab, {}},
            {Qt::Key_Up, {}},     {Qt::Key_Down, {}},   {Qt::Key_Left, {}},   {Qt::Key_Right, {}},
            {Qt::Key_Home, {}},   {Qt::Key_End, {}},    {Qt::Key_PageUp, {}}, {Qt::Key_PageDown, {}},
            {Qt::Key_F2, {}},     {Qt::Key_Delete, {}}, {Qt::Key_5, "5"},     {Qt::Key_Minus, "-"},
            {Qt::Key_Comma, ","}, {Qt::Key_Period, "."}};
        const auto key = R.Pick(keys);
        R.Note(Text(QKeySequence(key.first).toString()));
        return key;
    }
    QLineEdit *OpenEditor()
    {
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return editor && LRA().isAncestorOf(editor) ? editor : nullptr;
    }
    // A bend count near the current one, or anywhere up to past the capacity.
    int BendCount()
    {
        const int bends = R.Percent(70) ? Part().LRAdata().Bends() + R.Uniform(-3, 3) : R.Uniform(0, 104);
        R.Note(std::to_string(bends));
        return bends;
    }
    QString SaveName()
    {
        const int number = R.Uniform(1, 3);
        const bool ownFormat = R.Percent(70);
        const QString name =
            Path("saved") + QString::number(number) + (ownFormat ? QStringLiteral(".qvk") : QStringLiteral(".fwx"));
        R.Note(Text(QFileInfo(name).fileName()));
        return name;
    }

    // ---- The table of what a user does

    void AddActions()
    {
        R.Add("Select", 10, [this] {
            int col = 0, row = 0;
            Cell(col, row);
            LRA().SetCurrentGridCell(col, row);
        });
        R.Add("SelectRange", 3, [this] {
            int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
            Cell(c1, r1);
            Cell(c2, r2);
            LRA().clearSelection();
            LRA().SetCurrentGridCell(c1, r1);
            LRA().setRangeSelected(QTableWidgetSelectionRange(std::min(r1, r2) - 1, std::min(c1, c2) - 1,
                                                              std::max(r1, r2) - 1, std::max(c1, c2) - 1),
                                   true);
        });
        R.Add("Commit", 10, [this] {
            int col = 0, row = 0;
            Cell(col, row);
            LRA().CommitCellText(col, row, Token());
        });
        R.Add("Edit", 14, [this] { EditCell(); });
        R.Add("NearLimit", 2, [this] {
            int col = 0, row = 0;
            Cell(col, row);
            const bool negative = R.Percent(50);
            const bool written = R.Percent(50);
            const QString value = NearLimit(negative, written);
            R.Note(Text(value.left(8)));
            LRA().CommitCellText(col, row, value);
        });
        R.Add("Key", 10, [this] {
            QWidget *focus = QApplication::focusWidget();
            QWidget *target = focus && Window->isAncestorOf(focus) ? focus : &LRA();
            R.Note(Text(target->metaObject()->className()));
            const auto [key, text] = AnyKey();
            Send(target, key, text);
        });
        R.Add("BendCountDialog", 1, [this] {
            Allow(QStringLiteral("A part holds at most"));
            Allow(kTooLarge);
            const int bends = std::max(BendCount(), 1);
            const bool ok = R.Percent(80);
            R.Note(ok ? "OK" : "Cancel");
            const TModalWatch watch([bends, ok](QDialog *d) {
                static_cast<pivora::TForm_SetBendCount *>(d)->sDecimalSpinEdit_BendCount->setValue(bends);
                ok ? d->accept() : d->reject();
            });
            CatchUp();
            Control<QPushButton>("sBitBtn_SetBendCount").click();
            Activate();
        });
        R.Add("BendCount", 4, [this] {
            Allow(QStringLiteral("A part holds at most"));
            Allow(kTooLarge);
            Part().SetBendCount(BendCount());
        });
        R.Add("InsertRow", 4, [this] {
            Allow(QStringLiteral("A part holds at most"));
            Allow(kTooLarge);
            PopupCommand("Action_InsertLRARow");
        });
        R.Add("DeleteRows", 4, [this] {
            Allow(kTooLarge);
            PopupCommand("Action_DeleteLRARow");
        });
        R.Add("Tick", 6, [this] { Tick(); });
        R.Add("Undo", 4, [this] { Undo(); });
        R.Add("UndoWithTicks", 2, [this] {
            const int undos = R.Uniform(2, 6);
            R.Note(std::to_string(undos) + " times");
            for (int i = 0; i < undos; ++i) {
                Undo();
                Tick();
            }
        });
        R.Add("UndoUntilDisabled", 1, [this] { UndoUntilDisabled(); });
        R.Add("Paste", 4, [this] {
            Allow(QStringLiteral("Only the cells that exist"));
            QStringList lines;
            const int rows = R.Uniform(1, R.Percent(10) ? 120 : 4);
            for (int i = 0; i < rows; ++i) {
                QStringList cells;
                for (int j = R.Uniform(1, 5); j > 0; --j)
                    cells << Token(true);
                lines << cells.join(u'\t');
            }
            const QString text = lines.join(R.Percent(50) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
            R.Note(std::to_string(rows) + " lines " + Quoted(QString(text).replace(u'\t', u' ')));
            QGuiApplication::clipboard()->setText(text);
            const bool selection = R.Percent(40);
            R.Note(selection ? "into the selection" : "at the current cell");
            PopupCommand(selection ? "Action_PasteSelectionToLRA" : "Action_PasteToLRA");
        });
        R.Add("Units", 2, [this] {
            const bool inches = R.Percent(50);
            R.Note(inches ? "inches" : "millimeters");
            Control<QRadioButton>(inches ? "RadioButton_Inch" : "RadioButton_Millimeter").click();
        });
        R.Add("ConvertDistances", 1, [this] {
            Allow(QStringLiteral("The Using Unit radio button"));
            Allow(QStringLiteral("Convert the data by multiplying"));
            Allow(kTooLarge);
            const int kind = R.Uniform(0, 2);
            const double factor = R.Pick(std::vector<double>{2, 0.5, 25.4, 0, -1, 1e6, 1e-6});
            const bool ok = R.Percent(85);
            R.Note(std::to_string(kind) + " factor " + std::to_string(factor) + (ok ? " OK" : " Cancel"));
            Answer(R.Percent(80) ? platform::TAnswer::Yes : platform::TAnswer::No);
            const TModalWatch watch([kind, factor, ok](QDialog *d) {
                auto *form = static_cast<pivora::TForm_ConvertDistances *>(d);
                QRadioButton *const buttons[] = {form->RadioButton_ConvertINCH, form->RadioButton_ConvertMM,
                                                 form->RadioButton_ConvertOther};
                buttons[kind]->setChecked(true);
                form->RealEdit_Factor->setValue(factor);
                ok ? d->accept() : d->reject();
            });
            CatchUp();
            Trigger("Action_ConvertUnits");
            Activate();
        });
        R.Add("Reverse", 2, [this] {
            Allow(kTooLarge);
            Trigger("Action_ReverseLRA");
        });
        R.Add("DecimalPlaces", 1, [this] {
            const int angle = R.Uniform(0, 8);
            const int mm = R.Uniform(0, 8);
            const int inch = R.Uniform(0, 8);
            R.Note(std::to_string(angle) + " " + std::to_string(mm) + " " + std::to_string(inch));
            const TModalWatch watch([angle, mm, inch](QDialog *d) {
                auto *p = static_cast<pivora::TForm_Properties *>(d);
                p->SpinEdit_Angle->setValue(angle);
                p->SpinEdit_DistanceMM->setValue(mm);
                p->SpinEdit_DistanceINCH->setValue(inch);
                d->accept();
            });
            CatchUp();
            Trigger("Action_Properties");
            Activate();
        });
        R.Add("CalcSetup", 2, [this] {
            const char *group = R.Pick(std::vector<const char *>{"RadioGroup_LengthCalc1", "RadioGroup_LengthCalc3",
                                                                 "RadioGroup_RotationDirection",
                                                                 "RadioGroup_RotationCalc"});
            const int item = R.Uniform(0, 1);
            R.Note(std::string(group) + " " + std::to_string(item));
            Control<pivora::TRadioGroup>(group).Item(item)->click();
        });
        R.Add("UsePreviousValue", 2, [this] { Control<QToolButton>("SpeedButton_PrevValue").click(); });
        R.Add("LockGrid", 1, [this] { Control<QCheckBox>("CheckBox_LockLRA").click(); });
        R.Add("Diameter", 1, [this] {
            const double v = R.Pick(std::vector<double>{0, 25, 38.1, -1, 1e9, 1e12, -1e12});
            R.Note(std::to_string(v));
            Control<QDoubleSpinBox>("RealEdit_OD").setValue(v);
        });
        R.Add("CutLength", 1, [this] {
            const double v = R.Pick(std::vector<double>{0, 500, 1234.5, -10, 1e9, 1e12, -1e12});
            R.Note(std::to_string(v));
            Control<QDoubleSpinBox>("RealEdit_CutLength").setValue(v);
        });
        R.Add("TypeDistance", 2, [this] { TypeDistance(); });
        R.Add("TypeAndRun", 2, [this] { TypeAndRun(); });
        R.Add("ClearGrid", 1, [this] {
            Allow(QStringLiteral("This will clear the LRA grid"));
            Answer(AnyAnswer());
            Control<QToolButton>("SpeedButton_ClearLRA").click();
        });
        R.Add("New", 1, [this] {
            Allow(QStringLiteral("This will clear and initialize"));
            Allow(QStringLiteral("The tube data has changed"));
            Answer(AnyAnswer());
            Dialogs.SaveName = SaveName(); // the save the prompt's Yes asks for
            Trigger("Action_ClearAllData");
            Dialogs.Clear();
        });
        R.Add("Open", 2, [this] {
            Allow(QStringLiteral("The tube data has changed"));
            QStringList files = F_Files;
            for (int i = 1; i <= 3; ++i)
                for (const char *ext : {".qvk", ".fwx"})
                    if (const QString saved = Path("saved") + QString::number(i) + ext; QFileInfo::exists(saved))
                        files << saved;
            const QString file = R.Pick(std::vector<QString>(files.begin(), files.end()));
            R.Note(Text(QFileInfo(file).fileName()));
            Open(file);
        });
        R.Add("OpenDamaged", 1, [this] {
            Allow(QStringLiteral("The tube data has changed"));
            Allow(pivora::kLoadErrorPrefix);
            Open(DamagedFile());
        });
        R.Add("OpenNearLimit", 1, [this] {
            Allow(QStringLiteral("The tube data has changed"));
            Allow(pivora::kLoadErrorPrefix); // rows the part cannot hold
            Open(NearLimitFile());
        });
        R.Add("SaveAs", 1, [this] {
            Dialogs.SaveName = SaveName();
            Trigger("Action_SaveAs");
            Dialogs.Clear();
        });
    }

    // A distance typed key by key under the session's locale into its edit entered afresh, ticks
    // while it is unfinished, then finished one way or left open. A text that reads, within the
    // edit's range, gives the part its value rounded to the places the edit shows; one that does
    // not leaves no trace: the part's value exactly as it was before the typing, also where it
    // holds more decimals than the edit shows, the state for undo, the undo history and the LRA
    // grid as they were, and the XYZ grid and what counts as changed too unless a tick came (a
    // tick greys the points while a cell is invalid). No tick takes a state while the text is
    // typed; the first after it was finished takes the part as it is then, at most. The edit
    // shows the part's value.
    void TypeDistance()
    {
        const bool diameter = R.Percent(50);
        const QString text = R.Pick(std::vector<QString>{"38.1", "38,1", "1.500,5", "1,500.5", "-2", "abc", "1e12",
                                                         "2e12", "0,25", "12.", "", "2e"});
        const int ticks = R.Uniform(0, 2);
        static const char *const ends[] = {"Enter", "Tab", "a step", "the window deactivated", "left open"};
        const int end = R.Uniform(0, 4);
        R.Note(std::string(diameter ? "diameter " : "cut length ") + Quoted(text) + ", " + std::to_string(ticks) +
               " ticks, " + ends[end]);
        auto &edit = Control<QDoubleSpinBox>(diameter ? "RealEdit_OD" : "RealEdit_CutLength");
        // Keys of earlier steps may have left a text of theirs unfinished in either edit: the typing
        // began with them, and a refused text gives way to what was held then. Entering the edit
        // afresh finishes that text before what the part holds is noted.
        if (edit.hasFocus()) {
            edit.clearFocus();
            R.Note("(left and entered again)");
        }
        Activate();
        edit.setFocus();
        pivora::TPartEditor &part = Part();
        const auto held = [&] { return diameter ? part.OutsideDiameter() : part.CutLength(); };
        const long double before = held();
        const double editBefore = edit.value();
        const QString stateBefore = part.UndoStateText();
        const QStringList history = part.UndoHistory().Texts();
        const bool changed = part.DataChanged();
        const std::string lra = Shown(part.LRACells());
        const std::string xyz = Shown(part.XYZCells());
        testsupport::TypeKeysIntoDecimalEdit(edit, text);
        if (text.isEmpty())
            Send(&edit, Qt::Key_Backspace); // the selected text deleted
        for (int i = 0; i < ticks; ++i)
            Tick();
        if (part.UndoHistory().Texts() != history) {
            F_StepFailure = "a tick took a state while the text was typed";
            return;
        }
        // A step down, or up where the edit's value lies at the lower end of the range: a step
        // key towards the end the value lies at does nothing, and leaves the text typed.
        const int keys[] = {Qt::Key_Return, Qt::Key_Tab, edit.value() > edit.minimum() ? Qt::Key_Down : Qt::Key_Up};
        if (end < 3)
            Send(&edit, keys[end]);
        else if (end == 3)
            QApplication::setActiveWindow(nullptr);
        else
            return;
        double typed = 0;
        const bool reads = platform::TryReadDouble(text, typed) && std::fabs(typed) <= 1e12;
        std::string failure;
        if (!reads && part.UndoStateText() != stateBefore)
            failure = "the part's state is not the one before the typing";
        else if (!reads && part.UndoHistory().Texts() != history)
            failure = "the undo history is not the one before the typing";
        else if (!reads && Shown(part.LRACells()) != lra)
            failure = "the LRA grid shows\n" + Shown(part.LRACells()) + "not as before the typing:\n" + lra;
        else if (!reads && ticks == 0 && Shown(part.XYZCells()) != xyz)
            failure = "the XYZ grid shows\n" + Shown(part.XYZCells()) + "not as before the typing:\n" + xyz;
        else if (!reads && ticks == 0 && part.DataChanged() != changed)
            failure = std::string("the data counts as ") + (changed ? "unchanged" : "changed") + " now";
        // A step taken moves the value read by the edit's step of 0.01, whatever the places it
        // shows: with fewer than two the edit can show "-0" for a value the part shows as "0".
        // A text that rounds to the value the edit held leaves the part the value it had, with
        // its decimals, unless a value read on the way differed.
        const bool stepped = reads && end == 2;
        const long double expected =
            !reads ? before : stepped ? edit.value() : QString::number(typed, 'f', edit.decimals()).toDouble();
        const bool kept = reads && !stepped && expected == editBefore && held() == before;
        const QString shown = diameter ? part.MaterialODText() : part.CutLengthText();
        if (failure.empty() && ((held() != expected && !kept) || (!stepped && shown != edit.text()))) {
            std::ostringstream out;
            out << std::setprecision(21) << "the edit shows " << Text(edit.text()) << ", the part holds " << held()
                << " (" << Text(shown) << "), expected " << expected;
            failure = out.str();
        }
        if (failure.empty()) {
            QStringList taken = history;
            if (taken.isEmpty() || taken.last() != part.UndoStateText())
                taken << part.UndoStateText();
            Tick();
            if (part.UndoHistory().Texts() != taken)
                failure = "the tick after the typing took " +
                          std::to_string(part.UndoHistory().Depth() - history.size()) + " states";
        }
        if (end == 3)
            Activate();
        if (!failure.empty())
            F_StepFailure = "typed " + Quoted(text) + ", finished by " + ends[end] + ": " + failure;
    }

    // A distance typed key by key under the session's locale and left unfinished (the edit keeps
    // the focus), then a command that reads, hands over, saves or asks about the part, by a road
    // that leaves the focus where it is: its toolbar button, its menu item's action, its shortcut,
    // or the close event that the close box and Alt+F4 give (the window is kept: the question is
    // answered Cancel, and a close event sent to the window does not hide it). The command finishes
    // the text first: a refused text gives the part back exactly the value it held before, and
    // what the command hands over, saves, copies or asks about is the part as it then stands.
    void TypeAndRun()
    {
        const bool diameter = R.Percent(50);
        const QString text = R.Pick(std::vector<QString>{"38.1", "38,1", "2", "-2", "0,25", "1.500,5", "abc", "2e",
                                                         "2e12", ""});
        R.Note(std::string(diameter ? "diameter " : "cut length ") + Quoted(text));
        const auto shortcut = [](Qt::Key key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        };
        const std::vector<std::pair<const char *, std::function<void()>>> roads = {
            {"Show Lumetra by its button", [this] { Control<QToolButton>("sSpeedButton_Lumetra").click(); }},
            {"Save by its item", [this] { Trigger("Action_Save"); }},
            {"Save by Ctrl+S", [&shortcut] { shortcut(Qt::Key_S); }},
            {"Open by its button", [this] { Control<QToolButton>("Btn_Open").click(); }},
            {"Open by Ctrl+O", [&shortcut] { shortcut(Qt::Key_O); }},
            {"a close event",
             [this] {
                 QCloseEvent close;
                 QApplication::sendEvent(Window.get(), &close);
             }},
            {"Show Clipboard Data List... by its item", [this] {
                 const TModalWatch watch([](QDialog *d) { static_cast<pivora::TForm_ClipboardList *>(d)->CopyAllClick(); });
                 CatchUp();
                 Trigger("Action_ShowClipboardList");
             }},
        };
        const int road = R.Uniform(0, static_cast<int>(roads.size()) - 1);
        R.Note(std::string("then ") + roads[static_cast<size_t>(road)].first);
        const bool saves = road == 1 || road == 2;
        if (saves)
            Dialogs.SaveName = SaveName();
        Allow(QStringLiteral("The tube data has changed"));
        Answer(platform::TAnswer::Cancel);

        auto &edit = Control<QDoubleSpinBox>(diameter ? "RealEdit_OD" : "RealEdit_CutLength");
        // A text an earlier step left typing is finished on leaving, before the value is noted.
        if (edit.hasFocus())
            edit.clearFocus();
        Activate();
        pivora::TPartEditor &part = Part();
        const auto held = [&] { return diameter ? part.OutsideDiameter() : part.CutLength(); };
        const long double before = held();
        testsupport::TypeKeysIntoDecimalEdit(edit, text);
        if (text.isEmpty())
            Send(&edit, Qt::Key_Backspace);
        const QString handOver = platform::HandOverFolder() + platform::kHandOverFileName;
        QFile::remove(handOver);
        QGuiApplication::clipboard()->clear();
        const qsizetype questions = Messages.Questions.size();
        roads[static_cast<size_t>(road)].second();
        Dialogs.Clear();
        Activate();

        // The two distances as the data text writes them.
        const auto distances = [](const QString &data) {
            QStringList lines;
            for (const QString &line : data.split(u'\n'))
                if (line.startsWith(QStringLiteral("[Material OD]=")) || line.startsWith(QStringLiteral("[Cut Length]=")))
                    lines << line.trimmed();
            return Text(lines.join(QStringLiteral(", ")));
        };
        const std::string now = distances(part.CurrentDataText());
        double typed = 0;
        const bool reads = platform::TryReadDouble(text, typed) && std::fabs(typed) <= 1e12;
        std::string failure;
        if (!reads && held() != before) {
            std::ostringstream out;
            out << std::setprecision(21) << "the refused text left the part " << held() << ", not " << before;
            failure = out.str();
        } else if (road == 0) {
            const QString expected = Path("expected.dat");
            pivora::WriteHandOverFile(part, expected);
            if (testsupport::TScopedProgramFolders::ReadFile(handOver) != testsupport::TScopedProgramFolders::ReadFile(expected))
                failure = "the hand-over file is not the part's:\n" +
                          Text(QString::fromLatin1(testsupport::TScopedProgramFolders::ReadFile(handOver)));
        } else if (saves) {
            const std::string saved = distances(QString::fromLatin1(
                testsupport::TScopedProgramFolders::ReadFile(part.SaveFileName())));
            if (saved != now)
                failure = "the file saved " + saved + ", the part holds " + now;
        } else if (road == 6) {
            const std::string copied = distances(QGuiApplication::clipboard()->text());
            if (copied != now)
                failure = "the clipboard holds " + copied + ", the part " + now;
        } else {
            const bool asked = Messages.Questions.size() > questions;
            if (asked != part.DataChanged())
                failure = std::string(asked ? "asked to save a part that did not change"
                                            : "did not ask to save a changed part") + " (" + now + ")";
        }
        if (!failure.empty())
            F_StepFailure = "typed " + Quoted(text) + ", then " + roads[static_cast<size_t>(road)].first + ": " + failure;
    }

    // Opens File as the user does: the save prompt answered (mostly No), then the open dialog.
    void Open(const QString &file)
    {
        const platform::TAnswer answer = R.Percent(70) ? platform::TAnswer::No : AnyAnswer();
        Answer(answer);
        if (answer == platform::TAnswer::Yes)
            Dialogs.SaveName = SaveName();
        Dialogs.OpenName = file;
        F_Changes = {};
        Trigger("Action_Open");
        Dialogs.Clear();
        // An opened file (damaged ones too) starts the history afresh.
        if (F_Changes & pivora::TPartChange::Loaded)
            F_StartPending = true;
    }

    // A data file that stops the reader part-way: rows or notes that end early, a row count out
    // of range or not a number.
    QString DamagedFile()
    {
        const std::array<QString, 4> row = {"100.00", "10.00", "90.00", "50.00"};
        const std::array<QString, 4> last = {"150.00", "0.000", "0.000", "0.000"};
        const int kind = R.Uniform(0, 5);
        static const char *const kinds[] = {"rows end early", "notes end early", "0 rows",
                                            "102 rows", "-3 rows", "row count not a number"};
        R.Note(kinds[kind]);
        QByteArray text;
        switch (kind) {
        case 0:
            text = PartText({row, row}, QStringLiteral("5"), "25.00", "1000.00");
            text.truncate(text.indexOf("\r\n\r\n[XYZ]"));
            break;
        case 1:
            text = PartText({row, last}, QStringLiteral("2"), "25.00", "1000.00", "4", {"one note"});
            break;
        default: {
            const QString counts[] = {"0", "102", "-3", "x"};
            text = PartText({row, last}, counts[kind - 2], "25.00", "1000.00");
            break;
        }
        }
        return WriteFixture("damaged.qvk", text);
    }

    // A part with one value near the limit of the number type: in any column of any row, or as
    // the diameter or the cut length; typed short or as a file writes it.
    QString NearLimitFile()
    {
        std::vector<std::array<QString, 4>> rows = {{"100.00", "0.000", "90.00", "50.00"},
                                                    {"200.00", "45.00", "90.00", "50.00"},
                                                    {"150.00", "0.000", "0.000", "0.000"}};
        QString od = QStringLiteral("25.00"), cut = QStringLiteral("1000.00");
        const bool negative = R.Percent(50);
        const bool written = R.Percent(50);
        const QString value = NearLimit(negative, written);
        const int place = R.Uniform(0, 5);
        static const char *const places[] = {"length", "rotation", "bend", "radius", "diameter", "cut length"};
        if (place == 4) {
            od = value;
        } else if (place == 5) {
            cut = value;
        } else {
            const int row = R.Uniform(0, 2);
            rows[static_cast<size_t>(row)][static_cast<size_t>(place)] = value;
            R.Note("row " + std::to_string(row + 1));
        }
        R.Note(std::string(places[place]) + " " + Text(value.left(8)) + (written ? " (written)" : ""));
        return WriteFixture("nearlimit.qvk", PartText(rows, QStringLiteral("3"), od, cut));
    }

    QString WriteFixture(const char *name, const QByteArray &text)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return file.fileName();
    }

    // Undo, with ticks between, until the command is disabled: the history ends where it started.
    void UndoUntilDisabled()
    {
        OpenEditMenu(); // the user looks first, which finishes a distance left typed
        Tick();
        const int limit = Part().UndoHistory().Depth() + 2;
        int undos = 0;
        for (; CanUndo() && undos < limit && F_StepFailure.empty(); ++undos) {
            Undo();
            Tick();
        }
        R.Note(std::to_string(undos) + " undos");
        if (!F_StepFailure.empty())
            return;
        if (CanUndo()) {
            F_StepFailure = "Undo Last Change is still enabled after " + std::to_string(undos) + " undos";
            return;
        }
        ExpectAtTheStart();
    }

    // The Edit menu opened and closed again, as the user opens it to choose from it: it takes the
    // focus from the field that had it, which finishes the field's text.
    void OpenEditMenu()
    {
        QMenu *menu = nullptr;
        for (QAction *item : Window->menuBar()->actions())
            if (item->text() == QStringLiteral("&Edit"))
                menu = item->menu();
        if (!menu) {
            F_StepFailure = "the window has no Edit menu";
            return;
        }
        menu->popup(Window->mapToGlobal(QPoint(0, 0)));
        menu->close();
    }

    // Undo Last Change chosen from the Edit menu; when it went back to where the history started,
    // the part holds the start.
    void Undo()
    {
        OpenEditMenu();
        const bool possible = Part().UndoHistory().CanUndo();
        Trigger("Action_UndoLastChange");
        if (possible && Part().UndoHistory().Depth() == 1)
            ExpectAtTheStart();
    }

    // The part holds the state the history started with, exactly as loading its text with the
    // decimal places now shown gives it (a state restored while fewer places are shown holds its
    // values rounded to them, as any data text loaded then). The history now keeps that rounding,
    // so it is what a later return to the start must give.
    void ExpectAtTheStart()
    {
        if (!F_Start || !F_StepFailure.empty())
            return;
        testsupport::TRecordingMessages messages;
        const QString expected = Loaded(*F_Start, messages)->CurrentDataText();
        const QStringList start = WithoutPoints(expected);
        const QStringList now = WithoutPoints(Part().CurrentDataText());
        if (now != start) {
            F_StepFailure = "undoing to the oldest state ends at\n" + Text(now.join(u'\n')) +
                            "\nnot where the history started:\n" + Text(start.join(u'\n'));
            return;
        }
        F_Start = expected;
    }

    // The cell editor: opened on a cell, typed into, and closed with a key (or left open).
    void EditCell()
    {
        Activate();
        LRA().setFocus();
        if (R.Percent(60)) {
            int col = 0, row = 0;
            Cell(col, row);
            LRA().SetCurrentGridCell(col, row);
        }
        LRA().edit(LRA().currentIndex());
        QLineEdit *editor = OpenEditor();
        if (!editor) {
            R.Note("(no editor)");
            return;
        }
        const QString token = Token();
        if (token.size() <= 12 && R.Percent(50)) {
            editor->selectAll();
            for (const QChar ch : token)
                Send(editor, ch.toUpper().unicode(), ch);
        } else {
            editor->setText(token);
        }
        const int end = R.Uniform(0, 5);
        static const char *const ends[] = {"Enter", "Tab", "Escape", "left open", "Up", "Down"};
        R.Note(ends[end]);
        const int keys[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape, 0, Qt::Key_Up, Qt::Key_Down};
        if (keys[end] != 0)
            Send(editor, keys[end]);
    }

    // ---- The invariants

    std::string CheckMessages()
    {
        const auto unexpected = [this](const QStringList &messages, qsizetype from, const char *kind) -> std::string {
            for (qsizetype i = from; i < messages.size(); ++i) {
                bool allowed = false;
                for (const QString &prefix : F_Allowed)
                    allowed = allowed || messages[i].startsWith(prefix);
                if (!allowed)
                    return std::string("unexpected ") + kind + ": " + Text(messages[i]);
            }
            return {};
        };
        std::string failure = unexpected(Messages.Informs, F_Informs, "information");
        if (failure.empty())
            failure = unexpected(Messages.Questions, F_Questions, "question");
        // Each question offers the buttons of its kind.
        static const std::pair<const char *, platform::TButtons> kButtons[] = {
            {"The tube data has changed.", platform::TButtons::YesNoCancel},
            {"This will clear and initialize", platform::TButtons::OkCancel},
            {"This will clear the LRA grid data.", platform::TButtons::OkCancel},
            {"Convert the data by multiplying", platform::TButtons::OkCancel},
            {"The Using Unit radio button", platform::TButtons::YesCancel},
        };
        for (qsizetype i = F_Questions; failure.empty() && i < Messages.Questions.size(); ++i) {
            const auto kind = std::find_if(std::begin(kButtons), std::end(kButtons), [&](const auto &k) {
                return Messages.Questions[i].startsWith(QLatin1String(k.first));
            });
            if (kind == std::end(kButtons) || kind->second != Messages.QuestionButtons[i])
                failure = "the question offers other buttons: " + Text(Messages.Questions[i]);
        }
        if (failure.empty() && Messages.Warnings.size() > F_Warnings)
            failure = "unexpected warning: " + Text(Messages.Warnings.last());
        return failure;
    }

    std::string CheckWindow()
    {
        if (!Window->isEnabled())
            return "the window is disabled";
        if (QApplication::activeModalWidget())
            return "a modal dialog is still open";
        const pivora::TPartEditor &part = Window->Part();
        if (LRA().RowCount() != part.LRAdata().ObjectCount() + 1)
            return "the LRA grid has " + std::to_string(LRA().RowCount()) + " rows for " +
                   std::to_string(part.LRAdata().ObjectCount()) + " bend rows";
        std::string failure = Differs(LRA(), part.LRACells());
        if (failure.empty())
            failure = Differs(XYZ(), part.XYZCells());
        if (!failure.empty())
            return failure;
        for (int r = 1; r < LRA().RowCount(); ++r) {
            for (int c = 2; c <= 4; ++c) {
                if (pivora::IsLRADashCell(c, r, LRA().RowCount()) && LRA().Colors(c, r) == pivora::kInvalidCellColor)
                    return "the dash cell (" + std::to_string(c) + "," + std::to_string(r) + ") is marked invalid";
            }
        }
        const QString bends = QStringLiteral("Bend Count: ") + QString::number(part.LRAdata().Bends());
        if (Control<QPushButton>("sBitBtn_SetBendCount").text() != bends)
            return "the bend count button shows " + Text(Control<QPushButton>("sBitBtn_SetBendCount").text());
        const QString points = QStringLiteral("Points: ") + QString::number(part.PointCount());
        if (Control<QLabel>("Panel_PointNumber").text() != points)
            return "the point count shows " + Text(Control<QLabel>("Panel_PointNumber").text());
        return {};
    }

    // The data text loads into a new part as the same part (its points are recalculated from the
    // rows as written), and that part's text loads back unchanged.
    std::string CheckRoundTrip()
    {
        const QString text = Part().CurrentDataText();
        testsupport::TRecordingMessages messages;
        const auto once = Loaded(text, messages);
        const auto twice = Loaded(once->CurrentDataText(), messages);
        if (!messages.Informs.isEmpty())
            return "loading the data text said: " + Text(messages.Informs.join(" / "));
        if (WithoutPoints(once->CurrentDataText()) != WithoutPoints(text))
            return "the data text loads as another part:\n" + Text(text) + "\nloaded:\n" + Text(once->CurrentDataText());
        if (twice->CurrentDataText() != once->CurrentDataText())
            return "a loaded data text loads as another part:\n" + Text(once->CurrentDataText()) + "\nloaded:\n" +
                   Text(twice->CurrentDataText());
        return {};
    }

    // A new part with this part's properties and file name that loaded Text.
    std::unique_ptr<pivora::TPartEditor> Loaded(const QString &text, testsupport::TRecordingMessages &messages)
    {
        auto copy = std::make_unique<pivora::TPartEditor>(messages);
        copy->SetProperties(Part().Properties());
        copy->SetSaveFileName(Part().SaveFileName());
        pivora::TDataText data;
        data.SetText(text);
        copy->LoadDataText(data.Lines());
        return copy;
    }

    // The points a fresh calculation of Rows gives under the part's setup and split angle; none
    // when it gives none or overflows. The diameter is left out: a change of it alone calculates
    // nothing, so the points stay empty after a calculation it stopped (allowed below).
    std::optional<std::vector<pivora::TXYZPoint>> FreshPoints(const pivora::TLRAList &rows)
    {
        const pivora::TPartEditor &part = Window->Part();
        pivora::TLinesMemo memo;
        pivora::TCalcSeams seams;
        seams.Memo = &memo;
        const bool negate = part.CalcSetupData().CalcSetup5() == pivora::TCalcType5::ctRotationCW;
        pivora::TXYZResult fresh = pivora::CalculateXYZPoints(rows, negate, part.SplitAngle(), seams);
        if (fresh.Points.empty() || !AllFinite(fresh.Points))
            return std::nullopt;
        return std::move(fresh.Points);
    }

    // Where a saved block of points differs from Points by more than a unit of the last written
    // decimal (the end points' radius is written as "0.000"); empty when it does not.
    std::string PointsDiffer(const QStringList &saved, const std::vector<pivora::TXYZPoint> &points)
    {
        const auto count = static_cast<qsizetype>(points.size());
        if (saved.size() != count + 1)
            return "the text holds " + std::to_string(saved.size() - 1) + " points, the calculation gives " +
                   std::to_string(count);
        const long double unit = std::pow(10.0L, -Part().LinearDecimals());
        for (qsizetype i = 0; i < count; ++i) {
            const pivora::TXYZPoint &p = points[static_cast<size_t>(i)];
            const bool end = i == 0 || i == count - 1;
            const long double expected[] = {p.X, p.Y, p.Z, end ? 0.0L : p.Radius};
            const QStringList values = saved[i + 1].split(pivora::kRowValueSeparator);
            for (int k = 0; k < 4; ++k) {
                long double v = 0;
                const QString text = values.value(k);
                if (!platform::TryReadFloat(text, v) ||
                    std::fabs(v - expected[k]) > unit * 1.001L + std::fabs(expected[k]) * 1e-15L) {
                    std::ostringstream out;
                    out << std::setprecision(12) << expected[k];
                    return "point " + std::to_string(i + 1) + " value " + std::to_string(k + 1) + " is \"" +
                           Text(text.left(60)) + "\", calculated " + out.str();
                }
            }
        }
        return {};
    }

    // The saved text's points are what a fresh calculation of the rows its [LRA] section is
    // written from gives (the part's rows at full precision: the section rounds them to the
    // written decimals, which a calculation would carry into every point), within the written
    // decimals; or none where that calculation gives none or overflows. While the LRA grid holds
    // an invalid cell the rows are not calculated (a value that reads but is invalid, such as a
    // negative length, is in the rows already): the points are those of the rows at the last
    // calculation until a tick empties them.
    std::string CheckPoints()
    {
        const pivora::TPartEditor &part = Window->Part();
        const QString text = part.CurrentDataText();
        const QStringList points = SplitPoints(text).Points;
        const auto fresh = FreshPoints(part.LRAdata());
        const std::string differs = fresh ? PointsDiffer(points, *fresh) : std::string();
        if (fresh ? differs.empty() : NoCoordinates(points))
            return {};
        const bool stoppedByDiameter =
            !part.LastCalcSucceeded() && part.CalcMessages().contains(pivora::kNegativeODWarning);
        if (NoCoordinates(points) && stoppedByDiameter)
            return {};
        if (part.CountInvalidLRACells() > 0) {
            const auto then = FreshPoints(F_CalculatedRows);
            if (NoCoordinates(points) || (then && PointsDiffer(points, *then).empty()))
                return {};
        }
        const QStringList rest = SplitPoints(text).Rest;
        const auto from = std::find_if(rest.begin(), rest.end(), [](const QString &l) { return l.startsWith("[LRA]"); });
        const QStringList rows(from, std::find(from, rest.end(), QString()));
        return "the saved points are not what the rows calculate to: " +
               (fresh ? differs : std::string("the calculation gives none or overflows, the text holds points")) +
               "\nsaved:\n" + Text(points.join(u'\n').left(1500)) + "\nrows:\n" + Text(rows.join(u'\n').left(3000));
    }

    TRandomActions &R;
    QTemporaryDir F_Dir;
    std::optional<testsupport::TScopedEnv> F_DataHome;
    std::optional<testsupport::TScopedDefaultLocale> F_Locale;
    QStringList F_Files;
    QStringList F_Allowed;
    qsizetype F_Informs = 0;
    qsizetype F_Warnings = 0;
    qsizetype F_Questions = 0;
    std::string F_StepFailure;       // what a step found itself, reported by the next check
    std::optional<QString> F_Start;  // the text undoing comes back to
    bool F_StartPending = true;      // the history was started afresh: the next tick takes the start
    pivora::TPartChanges F_Changes;  // what the part reported changed since this was cleared
    pivora::TLRAList F_CalculatedRows; // the part's rows at its last calculation
    struct {
        std::string LRA, XYZ; // what the grids showed
        std::vector<pivora::TLRA> CalculatedRows;
    } F_TypingStart; // as the last typing of a distance began
    testsupport::TRecordingStarter F_Starter;

public:
    testsupport::TRecordingMessages Messages;
    TFileDialogsByKind Dialogs;
    std::unique_ptr<pivora::TForm_Main> Window;
    std::unique_ptr<pivora::TFileCommands> Commands;
};

// Runs one seed; the failure report, or empty. Log takes the steps taken.
std::string RunSeed(std::uint32_t seed, int steps, std::vector<std::string> *log = nullptr)
{
    TRandomActions random(seed);
    testsupport::TQtWarnings warnings;
    TRandomSession session(random);
    if (const std::string warned = warnings.Take(); !warned.empty())
        return random.Report("Qt warned while the window opened: " + warned);
    for (int i = 0; i < steps; ++i) {
        {
            // A dialog nobody answers ends the step instead of hanging it.
            const testsupport::TLoopDeadline deadline(std::chrono::seconds(20), QStringLiteral("a random step"));
            random.Step();
        }
        std::string failure = session.Check();
        if (const std::string warned = warnings.Take(); failure.empty() && !warned.empty())
            failure = "Qt warned: " + warned;
        if (!failure.empty())
            return random.Report(failure);
    }
    if (log)
        *log = random.Log();
    return {};
}

class RandomActions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomActions, KeepTheWindowShowingThePart)
{
    const std::string failure = RunSeed(GetParam(), testsupport::RandomSteps(kCiSteps));
    EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomActions, ::testing::ValuesIn(testsupport::RandomSeeds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})));

// A seed repeats its steps: nothing the steps draw or do depends on the clock or on addresses.
TEST(RandomActionsRepeat, ASeedRepeatsItsSteps)
{
    std::vector<std::string> first, second;
    ASSERT_EQ(RunSeed(7, 80, &first), "");
    ASSERT_EQ(RunSeed(7, 80, &second), "");
    EXPECT_EQ(first, second);
}

} // namespace
