// The calculator's decimal edits (diameter, cut length, split angle, conversion factor) read what
// is typed with the project's number reader in every locale: "." or the locale's separator is the
// decimal point, group separators never read, and a text that does not read leaves the value as
// it was once the edit is finished, exactly, also where the part holds more decimals than the edit
// shows and however the text is finished; nor does it leave a step in the undo history.
#include "pivora/ui/convertdistances.h"
#include "uitesthelpers.h"

#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>

using testsupport::TModalWatch;

namespace {

void TypeInto(QDoubleSpinBox &edit, const QString &text)
{
    EXPECT_TRUE(testsupport::TypeIntoDecimalEdit(edit, text)) << text.toStdString();
}

struct TLocaleCase {
    const char *Name;
    QLocale Locale;
};
void PrintTo(const TLocaleCase &c, std::ostream *out) { *out << c.Name; }

// A shown main window with a settings file of its own, numbers shown in the case's locale.
class DecimalEdits : public ::testing::TestWithParam<TLocaleCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(F_Dir.isValid());
        OpenWindow();
    }
    void OpenWindow()
    {
        Window = std::make_unique<pivora::TForm_Main>(&Messages, false);
        Window->SetSettingsFileName(F_Dir.filePath(QStringLiteral("Pivora.cfg")));
        Window->show();
        QApplication::processEvents();
    }

    const testsupport::TScopedDefaultLocale F_Locale{GetParam().Locale};
    QTemporaryDir F_Dir;
    testsupport::TRecordingMessages Messages;
    std::unique_ptr<pivora::TForm_Main> Window;
};

TEST_P(DecimalEdits, ReadTheTypedTextWithTheProjectsReader)
{
    const bool comma = GetParam().Locale.decimalPoint() == u',';
    testsupport::TRecordingMessages &messages = Messages;
    pivora::TForm_Main &window = *Window;
    pivora::TPartEditor &part = window.Part();

    // The value a text gives, or none where it does not read (the value stays as it was).
    const struct {
        const char *Text;
        std::optional<double> Value;
    } texts[] = {
        {"38.1", 38.1},
        {"38,1", comma ? std::optional<double>(38.1) : std::nullopt},
        {"1.500,5", std::nullopt},
        {"1,500.5", std::nullopt},
        {"-2", -2},
        {"abc", std::nullopt},
        {"2e12", std::nullopt}, // beyond every edit's range
    };
    // Each edit: its control, where it is typed into (a dialog opens for two of them) and the
    // value the part then holds; the value it starts from.
    const struct {
        const char *Name;
        double Start;
        std::function<void(double)> SetStart;
        std::function<void(const QString &)> Type;
        std::function<double()> Held;
        bool TakesNegative;
    } edits[] = {
        {"Diameter", 25.4, [&](double v) { part.SetOutsideDiameter(v); },
         [&](const QString &t) { TypeInto(testsupport::Control<QDoubleSpinBox>(window, "RealEdit_OD"), t); },
         [&] { return static_cast<double>(part.OutsideDiameter()); }, true},
        {"Cut Length", 1000, [&](double v) { part.SetCutLength(v); },
         [&](const QString &t) { TypeInto(testsupport::Control<QDoubleSpinBox>(window, "RealEdit_CutLength"), t); },
         [&] { return static_cast<double>(part.CutLength()); }, true},
        {"Split at", 150,
         [&](double v) {
             pivora::TPartProperties p = part.Properties();
             p.SplitAngle = v;
             part.SetProperties(p);
         },
         [&](const QString &t) {
             const TModalWatch watch([&](QDialog *d) {
                 auto *form = qobject_cast<pivora::TForm_Properties *>(d);
                 ASSERT_NE(form, nullptr);
                 TypeInto(*form->RealEdit_SplitAtAngle, t);
                 d->accept();
             });
             testsupport::Control<QAction>(window, "Action_Properties").trigger();
             EXPECT_TRUE(watch.Acted());
         },
         [&] { return static_cast<double>(part.Properties().SplitAngle); }, false},
        // The factor multiplies a diameter of 1; the question names it as the edit then shows it.
        {"Convert by multiplying with", 1, [&](double v) { part.SetOutsideDiameter(v); },
         [&](const QString &t) {
             const TModalWatch watch([&](QDialog *d) {
                 auto *form = qobject_cast<pivora::TForm_ConvertDistances *>(d);
                 ASSERT_NE(form, nullptr);
                 form->RadioButton_ConvertOther->setChecked(true);
                 form->RealEdit_Factor->setValue(1);
                 TypeInto(*form->RealEdit_Factor, t);
                 d->accept();
             });
             messages.Answer = platform::TAnswer::Ok;
             testsupport::Control<QAction>(window, "Action_ConvertUnits").trigger();
             EXPECT_TRUE(watch.Acted());
         },
         [&] { return static_cast<double>(part.OutsideDiameter()); }, true},
    };
    for (const auto &edit : edits) {
        for (const auto &text : texts) {
            SCOPED_TRACE(std::string(edit.Name) + ": " + text.Text);
            edit.SetStart(edit.Start);
            messages.Questions.clear();
            edit.Type(QString::fromLatin1(text.Text));
            const bool taken = text.Value && (edit.TakesNegative || *text.Value > 0);
            EXPECT_DOUBLE_EQ(edit.Held(), taken ? *text.Value : edit.Start);
            if (std::string(edit.Name) == "Convert by multiplying with") {
                ASSERT_EQ(messages.Questions.size(), 1);
                const QString shown = GetParam().Locale.toString(taken ? *text.Value : 1.0, 'f', 3);
                EXPECT_TRUE(messages.Questions[0].contains(QStringLiteral("multiplying it with ") + shown))
                    << messages.Questions[0].toStdString();
            }
        }
    }
}

// What a part holds that the decimal edits reach, exactly.
struct THeld {
    long double Diameter = 0;
    long double CutLength = 0;
    long double SplitAngle = 0;
    std::vector<std::array<long double, 4>> Rows;
    bool operator==(const THeld &) const = default;
};
void PrintTo(const THeld &held, std::ostream *out)
{
    *out << std::setprecision(21) << "diameter " << held.Diameter << ", cut length " << held.CutLength
         << ", split at " << held.SplitAngle << ", rows";
    for (const auto &row : held.Rows)
        *out << " (" << row[0] << " " << row[1] << " " << row[2] << " " << row[3] << ")";
}
THeld Held(const pivora::TPartEditor &part)
{
    return {part.OutsideDiameter(), part.CutLength(), part.Properties().SplitAngle, testsupport::Rows(part.LRAdata())};
}

void Send(QWidget &target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

// A text the edit refuses, typed key by key, leaves what the part holds exactly as it was, though
// the values read on the way ("2" and "2e1" of "2e12") reached it, and though its values carry
// more decimals than the edits show; whatever finishes the text.
TEST_P(DecimalEdits, ARefusedTextLeavesThePartExactlyAsItWas)
{
    Messages.Answer = platform::TAnswer::Ok;
    pivora::TForm_Main &window = *Window;
    pivora::TPartEditor &part = window.Part();
    // The edits show one decimal (the split angle its three); the values have more.
    pivora::TPartProperties properties = part.Properties();
    properties.MMDecimals = 1;
    properties.SplitAngle = 150.125;
    part.SetProperties(properties);
    testsupport::TypePart(part, {{"100.123456", "", "90.5", "50.987654"}, {"150.4321", "", "", ""}},
                          [&part](int col, int row, const QString &text) { part.EditLRACell(col, row, text); });
    auto &collapse = testsupport::Control<QToolButton>(window, "sBitBtn_GeneralPanelSize");

    // How the text is finished, in the edit's window or in the dialog it lies in.
    const struct {
        const char *Name;
        std::function<void(QDoubleSpinBox &, QDialog *)> Finish;
    } endings[] = {
        {"Enter", [](QDoubleSpinBox &edit, QDialog *) { Send(edit, Qt::Key_Return); }},
        {"Tab", [](QDoubleSpinBox &edit, QDialog *) { Send(edit, Qt::Key_Tab); }},
        {"a step up", [](QDoubleSpinBox &edit, QDialog *) { Send(edit, Qt::Key_Up); }},
        {"the window deactivated", [](QDoubleSpinBox &, QDialog *) { QApplication::setActiveWindow(nullptr); }},
        {"the edit hidden (the panel collapsed, the dialog closed)",
         [&collapse](QDoubleSpinBox &, QDialog *dialog) { dialog ? dialog->accept() : collapse.click(); }},
    };
    using TAct = std::function<void(QDoubleSpinBox &, QDialog *)>;
    // Each edit: where it lies (a dialog opens for two of them, and closes with OK), and whether
    // what is read on the way reaches the part at once (the dialogs' values reach it on closing).
    const auto inDialog = [&](const char *action, const std::function<QDoubleSpinBox &(QDialog *)> &edit) {
        return [&, action, edit](const TAct &act) {
            const TModalWatch watch([&](QDialog *d) {
                act(edit(d), d);
                if (d->isVisible())
                    d->accept();
            });
            testsupport::Control<QAction>(window, action).trigger();
            EXPECT_TRUE(watch.Acted());
        };
    };
    const struct {
        const char *Name;
        std::function<void(const TAct &)> Open;
        bool Live;
    } edits[] = {
        {"Diameter", [&](const TAct &act) { act(testsupport::Control<QDoubleSpinBox>(window, "RealEdit_OD"), nullptr); },
         true},
        {"Cut Length",
         [&](const TAct &act) { act(testsupport::Control<QDoubleSpinBox>(window, "RealEdit_CutLength"), nullptr); },
         true},
        {"Split at",
         inDialog("Action_Properties",
                  [](QDialog *d) -> QDoubleSpinBox & {
                      return *dynamic_cast<pivora::TForm_Properties &>(*d).RealEdit_SplitAtAngle;
                  }),
         false},
        // Converting by the factor of 1 the edit held before leaves the part as it was.
        {"Convert by multiplying with",
         inDialog("Action_ConvertUnits",
                  [](QDialog *d) -> QDoubleSpinBox & {
                      auto &form = dynamic_cast<pivora::TForm_ConvertDistances &>(*d);
                      form.RadioButton_ConvertOther->setChecked(true);
                      form.RealEdit_Factor->setValue(1);
                      return *form.RealEdit_Factor;
                  }),
         false},
    };
    for (const auto &edit : edits) {
        for (const auto &ending : endings) {
            SCOPED_TRACE(std::string(edit.Name) + ", finished by " + ending.Name);
            part.SetOutsideDiameter(4.994L);
            part.SetCutLength(987.654321L);
            const THeld before = Held(part);
            edit.Open([&](QDoubleSpinBox &field, QDialog *dialog) {
                EXPECT_TRUE(testsupport::TypeKeysIntoDecimalEdit(field, QStringLiteral("2e12")));
                if (edit.Live)
                    EXPECT_NE(Held(part), before) << "what reads on the way reaches the part at once";
                else
                    EXPECT_EQ(Held(part), before) << "a dialog's edit reaches the part when the dialog closes";
                ending.Finish(field, dialog);
            });
            EXPECT_EQ(Held(part), before);
            if (!testsupport::Control<QDoubleSpinBox>(window, "RealEdit_OD").isVisible())
                collapse.click();
        }
    }
}

// A maintenance tick from the test: the window's timer, which the tick starts again, is stopped,
// so that no tick comes from the clock.
void Tick(pivora::TForm_Main &window)
{
    window.MaintenanceTick();
    testsupport::Control<QTimer>(window, "Timer_MaintenanceTimer").stop();
}

// The undo history as the user meets it, and whether the data counts as changed.
struct THistory {
    QStringList Texts; // oldest first
    int Depth = 0;
    bool CanUndo = false;
    bool UndoEnabled = false; // the "Undo Last Change" item
    bool Changed = false;
    bool operator==(const THistory &) const = default;
};
void PrintTo(const THistory &history, std::ostream *out)
{
    *out << "depth " << history.Depth << " (" << history.Texts.size() << " texts), "
         << (history.CanUndo ? "can undo" : "cannot undo") << ", the item "
         << (history.UndoEnabled ? "enabled" : "disabled") << ", " << (history.Changed ? "changed" : "unchanged");
}
THistory History(pivora::TForm_Main &window)
{
    const pivora::TPartEditor &part = window.Part();
    return {part.UndoHistory().Texts(), part.UndoHistory().Depth(), part.UndoHistory().CanUndo(),
            testsupport::Control<QAction>(window, "Action_UndoLastChange").isEnabled(), part.DataChanged()};
}

// A text the edit refuses leaves no trace in the undo history, nor in what counts as changed,
// though what reads of it on the way ("2" of "2e") reached the part and maintenance ticks came
// while it was typed: Undo then goes back to the state before the last accepted change, exactly.
// An accepted text becomes one step, at the first tick after it was finished. Each edit that
// reaches the part, finished each way.
TEST_P(DecimalEdits, ARefusedTextLeavesNoStepToUndo)
{
    const QString accepted = QStringLiteral("12") + GetParam().Locale.decimalPoint() + QStringLiteral("5");
    const struct {
        const char *Name;
        std::function<void(pivora::TForm_Main &, QDoubleSpinBox &)> Finish;
        long double Accepted; // what the accepted text gives the part (as the edit's double)
    } endings[] = {
        {"Enter", [](pivora::TForm_Main &, QDoubleSpinBox &edit) { Send(edit, Qt::Key_Return); }, 12.5L},
        {"Tab", [](pivora::TForm_Main &, QDoubleSpinBox &edit) { Send(edit, Qt::Key_Tab); }, 12.5L},
        {"a step up", [](pivora::TForm_Main &, QDoubleSpinBox &edit) { Send(edit, Qt::Key_Up); }, 12.51},
        {"the window deactivated", [](pivora::TForm_Main &, QDoubleSpinBox &) { QApplication::setActiveWindow(nullptr); },
         12.5L},
        // As the user opens it to choose Undo Last Change.
        {"the Edit menu opened",
         [](pivora::TForm_Main &window, QDoubleSpinBox &edit) {
             QMenu *menu = nullptr;
             for (QAction *item : window.menuBar()->actions())
                 if (item->text() == QStringLiteral("&Edit"))
                     menu = item->menu();
             ASSERT_NE(menu, nullptr);
             menu->popup(edit.mapToGlobal(QPoint(0, edit.height())));
             EXPECT_TRUE(menu->isVisible());
             menu->close();
         },
         12.5L},
    };
    const struct {
        const char *Name;
        const char *Control;
        long double THeld::*Value;
    } edits[] = {
        {"Diameter", "RealEdit_OD", &THeld::Diameter},
        {"Cut Length", "RealEdit_CutLength", &THeld::CutLength},
    };
    for (const auto &edit : edits) {
        for (const auto &ending : endings) {
            SCOPED_TRACE(std::string(edit.Name) + ", finished by " + ending.Name);
            OpenWindow();
            pivora::TForm_Main &window = *Window;
            pivora::TPartEditor &part = window.Part();
            auto &field = testsupport::Control<QDoubleSpinBox>(window, edit.Control);
            // The state the history starts with: a part as saved, taken by a tick.
            testsupport::TypePart(part, {{"100", "", "90", "50"}, {"150", "", "", ""}},
                                  [&part](int col, int row, const QString &text) { part.EditLRACell(col, row, text); });
            part.RememberSavedData();
            Tick(window);
            const THeld start = Held(part);
            const THistory started = History(window);
            ASSERT_EQ(started.Depth, 1);

            const auto refuse = [&] {
                const THeld before = Held(part);
                const THistory history = History(window);
                EXPECT_TRUE(testsupport::TypeKeysIntoDecimalEdit(field, QStringLiteral("2e")));
                EXPECT_EQ(Held(part).*edit.Value, 2.0L) << "what reads on the way reaches the part at once";
                Tick(window);
                Tick(window);
                THistory typing = History(window);
                typing.Changed = history.Changed; // the value read on the way is in the part
                EXPECT_EQ(typing, history) << "ticks while the text is typed";
                ending.Finish(window, field);
                EXPECT_EQ(Held(part), before);
                EXPECT_EQ(History(window), history);
                Tick(window);
                EXPECT_EQ(History(window), history) << "a tick after the refusal";
            };
            {
                SCOPED_TRACE("refused where the history holds the start alone");
                refuse();
            }
            EXPECT_TRUE(testsupport::TypeKeysIntoDecimalEdit(field, accepted));
            ending.Finish(window, field);
            Tick(window);
            THeld taken = start;
            taken.*edit.Value = ending.Accepted;
            EXPECT_EQ(Held(part), taken);
            const THistory afterTaken = History(window);
            EXPECT_EQ(afterTaken.Depth, 2);
            EXPECT_TRUE(afterTaken.CanUndo && afterTaken.UndoEnabled && afterTaken.Changed) << ::testing::PrintToString(afterTaken);
            {
                SCOPED_TRACE("refused after an accepted text");
                refuse();
            }
            testsupport::Control<QAction>(window, "Action_UndoLastChange").trigger();
            EXPECT_EQ(Held(part), start);
            EXPECT_EQ(History(window), started);
        }
    }
}

// Every text and colour of a grid, a row a line.
std::string Shown(const platform::ICellGrid &grid)
{
    std::string shown;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c)
            shown += grid.Cells(c, r).toStdString() + " (" + grid.Colors(c, r).name().toStdString() + ") | ";
        shown += "\n";
    }
    return shown;
}

// Under absolute lengths a cut length rewrites every LRA text from the rows and calculates, so
// a value read on the way from a refused text ("2" of "2e") replaced the text of an invalid cell
// and the grey points. The refusal puts back what the grids showed, and with it what counts as
// changed; also for a text of which nothing reads, where only the value put back went that way.
TEST_P(DecimalEdits, ARefusedCutLengthLeavesTheGridsAsTheyWere)
{
    pivora::TForm_Main &window = *Window;
    pivora::TPartEditor &part = window.Part();
    auto &field = testsupport::Control<QDoubleSpinBox>(window, "RealEdit_CutLength");
    for (const char *text : {"2e", "x"}) {
        SCOPED_TRACE(text);
        testsupport::TypePart(part, testsupport::kThreeBendRows,
                              [&part](int col, int row, const QString &t) { part.EditLRACell(col, row, t); });
        pivora::TCalcSetupData setup;
        setup.SetCalcSetup1(pivora::TCalcType1::ctAbsolute);
        part.SetCalcSetupData(setup);
        part.EditCutLength(1000);
        part.EditLRACell(3, 2, QStringLiteral("9o")); // invalid: red, the rows keep their bend
        part.RememberSavedData();
        Tick(window); // the points grey while a cell is invalid
        ASSERT_TRUE(part.XYZStale());
        const THeld before = Held(part);
        const std::string lra = Shown(part.LRACells());
        const std::string xyz = Shown(part.XYZCells());
        const THistory history = History(window);

        EXPECT_TRUE(testsupport::TypeKeysIntoDecimalEdit(field, QString::fromLatin1(text)));
        Tick(window);
        Send(field, Qt::Key_Tab);
        EXPECT_EQ(Held(part), before);
        EXPECT_EQ(Shown(part.LRACells()), lra);
        EXPECT_EQ(Shown(part.XYZCells()), xyz);
        EXPECT_TRUE(part.XYZStale());
        EXPECT_EQ(History(window), history);
        testsupport::ExpectShows(testsupport::Control<pivora::TCellGridWidget>(window, "AdvStringGrid_LRAdata"),
                                 part.LRACells());
        part.SetCalcSetupData({});
    }
}

// The window is destroyed while an edit holds a text typed but not finished (one that reads no
// value yet): the edit finishes it as the window goes, and nothing of that reaches the window or
// its part. The dialogs' edits are shown as the dialogs show them.
TEST_P(DecimalEdits, AnUnfinishedTextReachesNothingOfAWindowBeingDestroyed)
{
    const struct {
        const char *Name;
        std::function<QDoubleSpinBox &(pivora::TForm_Main &)> Field;
    } edits[] = {
        {"Diameter", [](pivora::TForm_Main &w) -> QDoubleSpinBox & { return testsupport::Control<QDoubleSpinBox>(w, "RealEdit_OD"); }},
        {"Cut Length",
         [](pivora::TForm_Main &w) -> QDoubleSpinBox & { return testsupport::Control<QDoubleSpinBox>(w, "RealEdit_CutLength"); }},
        {"Split at",
         [](pivora::TForm_Main &w) -> QDoubleSpinBox & {
             return *testsupport::Control<pivora::TForm_Properties>(w, "Form_Properties").RealEdit_SplitAtAngle;
         }},
        {"Convert by multiplying with",
         [](pivora::TForm_Main &w) -> QDoubleSpinBox & {
             return *testsupport::Control<pivora::TForm_ConvertDistances>(w, "Form_ConvertDistances").RealEdit_Factor;
         }},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.Name);
        if (!Window)
            OpenWindow();
        QDoubleSpinBox &field = edit.Field(*Window);
        field.window()->show();
        EXPECT_TRUE(testsupport::TypeKeysIntoDecimalEdit(field, QStringLiteral("2e")));
        EXPECT_TRUE(field.hasFocus());
        int changes = 0;
        const QObject probe;
        QObject::connect(&Window->Part(), &pivora::TPartEditor::Changed, &probe, [&changes] { ++changes; });
        Window.reset();
        EXPECT_EQ(changes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DecimalEdits,
                         ::testing::Values(TLocaleCase{"C", testsupport::CLocale()},
                                           TLocaleCase{"German", testsupport::GermanLocale()}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
