// A distance typed into the diameter or the cut length and not finished when a command runs: the
// command finishes it first, as leaving the edit would. A refused text ("2e", of which "2" read on
// the way) leaves the value from before; an accepted one ("2") is the value. Nothing else reaches
// the viewer's hand-over file, a saved file, the clipboard, the report, a dialog or a question.
// Each command by its toolbar button, its menu item and its shortcut, with the edit keeping the
// focus throughout (a toolbar button takes none; the item's action is triggered without the menu
// that would take it).
#include "pivora/part/filecommands.h"
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/decimaledit.h"
#include "pivora/ui/reportwindow.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "uitesthelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>

using testsupport::Control;
using testsupport::TModalWatch;
using testsupport::TScopedProgramFolders;
using namespace std::chrono_literals;

namespace {

// The two distances: their edit, the value the part holds before the typing, and how the value
// shows in the hand-over file and in the data file.
struct TDistance {
    const char *Name;
    const char *Edit;
    long double Before;
    QString HandOverKey;
    QString FileKey;
    long double (pivora::TPartEditor::*Held)() const;
};
const TDistance kDistances[] = {
    {"Diameter", "RealEdit_OD", 25.4L, QStringLiteral("TBDI "), QStringLiteral("[Material OD]="),
     &pivora::TPartEditor::OutsideDiameter},
    {"Cut Length", "RealEdit_CutLength", 1000, QStringLiteral("TUBL "), QStringLiteral("[Cut Length]="),
     &pivora::TPartEditor::CutLength},
};

// What met the user or left the program while a command ran: a question, a file dialog or a modal
// dialog shown, each with the value the part held at that moment.
struct TContact {
    QString What;
    long double Held = 0;
};

// Questions recorded and answered as the recording service does, each noted as a contact.
class TNotingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &title, const QString &text) override { Recorded.Inform(title, text); }
    void Warn(const QString &title, const QString &text) override { Recorded.Warn(title, text); }
    platform::TAnswer Ask(const QString &title, const QString &text, platform::TButtons buttons) override
    {
        Note(text);
        return Recorded.Ask(title, text, buttons);
    }
    std::function<void(const QString &)> Note = [](const QString &) {};
    testsupport::TRecordingMessages Recorded;
};

// File dialogs answered from a script, each noted as a contact.
class TNotingDialogs final : public pivora::IFileDialogs {
public:
    std::optional<pivora::TFileDialogResult> Execute(const pivora::TFileDialogRequest &request) override
    {
        Note(request.Kind == pivora::TFileDialogKind::Save ? QStringLiteral("save dialog") : QStringLiteral("open dialog"));
        return Scripted.Execute(request);
    }
    std::function<void(const QString &)> Note = [](const QString &) {};
    testsupport::TScriptedFileDialogs Scripted;
};

// One run of a command: the program, the distance typed and the value the typing gives the part.
struct TRun {
    pivora::TPivoraProgram &Program;
    const TDistance &Distance;
    long double Expected;
    bool Changed; // the part differs from the one saved
    TNotingMessages &Messages;
    TNotingDialogs &Dialogs;
    const TScopedProgramFolders &Folders;
    const testsupport::TRecordingStarter &Starter;
    std::vector<TContact> &Contacts;
    pivora::TForm_Main &Main() const { return Program.Main(); }
    // The value as the data file writes it.
    QString Shown() const { return QString::number(static_cast<double>(Expected), 'f', 2); }
};

// A way to reach a command: its toolbar button, its menu item's action or its shortcut; a close
// of the window (its close box, Alt+F4) is a close event.
struct TRoad {
    const char *Name;
    std::function<void(pivora::TForm_Main &)> Go;
};
TRoad Button(const char *name)
{
    return {name, [name](pivora::TForm_Main &w) { Control<QToolButton>(w, name).click(); }};
}
TRoad Item(const char *name)
{
    return {name, [name](pivora::TForm_Main &w) { Control<QAction>(w, name).trigger(); }};
}
TRoad Shortcut(Qt::Key key)
{
    return {"the shortcut", [key](pivora::TForm_Main &) {
                QWidget *focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
                QApplication::sendEvent(focus, &press);
            }};
}

// The line of Text that starts with Key.
QString LineOf(const QByteArray &text, const QString &key)
{
    for (const QString &line : QString::fromLatin1(text).split(u'\n'))
        if (line.startsWith(key))
            return line.trimmed();
    return QStringLiteral("<no line ") + key + QStringLiteral(">");
}

struct TCommand {
    const char *Name;
    std::vector<TRoad> Roads;
    // Prepares the scripted answers before the command runs.
    std::function<void(TRun &)> Prepare;
    // Answers the modal dialog the command opens, if any.
    std::function<void(QDialog *)> Dialog;
    // The questions and dialogs the command shows, in order.
    std::function<QStringList(const TRun &)> Contacts;
    // What reached the world outside, checked after the command.
    std::function<void(TRun &)> Check;
    // What the command multiplies the distance by.
    long double Factor = 1;
};
void PrintTo(const TCommand &command, std::ostream *out) { *out << command.Name; }

const QString kSaveQuestion = QStringLiteral("The tube data has changed.\n\nDo you want to save it before ");

const std::function<void(TRun &)> kNothingToPrepare = [](TRun &) {};
const std::function<void(TRun &)> kNothingMore = [](TRun &) {};

// The saved file holds the value, as the data file writes it.
void CheckSaved(TRun &run)
{
    const QByteArray saved = TScopedProgramFolders::ReadFile(run.Folders.Path("saved.qvk"));
    EXPECT_EQ(LineOf(saved, run.Distance.FileKey), run.Distance.FileKey + run.Shown());
}

const TCommand kCommands[] = {
    {"ShowLumetra",
     {Button("sSpeedButton_Lumetra")},
     kNothingToPrepare,
     {},
     [](const TRun &) { return QStringList(); },
     [](TRun &run) {
         const QByteArray handedOver = TScopedProgramFolders::ReadFile(run.Folders.AppData() + "lumetra.dat");
         EXPECT_EQ(LineOf(handedOver, run.Distance.HandOverKey),
                   run.Distance.HandOverKey + QString::number(static_cast<double>(run.Expected), 'f', 8));
         EXPECT_EQ(run.Starter.Starts.size(), 1u);
     }},
    // Asked, the user answers No and the window closes; unchanged, it closes without a question.
    {"Close",
     {Button("Btn_Exit"), Item("Action_Exit"),
      {"the close box or Alt+F4", [](pivora::TForm_Main &w) { w.close(); }}},
     [](TRun &run) { run.Messages.Recorded.Answer = platform::TAnswer::No; },
     {},
     [](const TRun &run) { return run.Changed ? QStringList{kSaveQuestion + "close?"} : QStringList(); },
     [](TRun &run) { EXPECT_FALSE(run.Main().isVisible()); }},
    {"Save",
     {Item("Action_Save"), Shortcut(Qt::Key_S)},
     [](TRun &run) { run.Dialogs.Scripted.Choose(run.Folders.Path("saved.qvk"), 1); },
     {},
     [](const TRun &) { return QStringList{"save dialog"}; },
     CheckSaved},
    {"SaveAs",
     {Button("Btn_Save"), Item("Action_SaveAs"), Shortcut(Qt::Key_A)},
     [](TRun &run) { run.Dialogs.Scripted.Choose(run.Folders.Path("saved.qvk"), 1); },
     {},
     [](const TRun &) { return QStringList{"save dialog"}; },
     CheckSaved},
    // New asks to go ahead, not to save; answered Cancel.
    {"New",
     {Item("Action_ClearAllData"), Shortcut(Qt::Key_N)},
     [](TRun &run) { run.Messages.Recorded.Answer = platform::TAnswer::Cancel; },
     {},
     [](const TRun &) { return QStringList{"This will clear and initialize the all the data.  Are you sure this is OK?"}; },
     kNothingMore},
    // Asked, the user cancels; unchanged, the open dialog comes (and is cancelled).
    {"Open",
     {Button("Btn_Open"), Item("Action_Open"), Shortcut(Qt::Key_O)},
     [](TRun &run) { run.Messages.Recorded.Answer = platform::TAnswer::Cancel; },
     {},
     [](const TRun &run) {
         return run.Changed ? QStringList{kSaveQuestion + "opening another file?"} : QStringList{"open dialog"};
     },
     kNothingMore},
    // The report reads the part when it is built (a contact).
    {"Report",
     {Button("Btn_Report"), Item("Action_PreviewReport"), Shortcut(Qt::Key_R)},
     kNothingToPrepare,
     {},
     [](const TRun &) { return QStringList{"report"}; },
     [](TRun &run) {
         EXPECT_TRUE(testsupport::WaitUntil([&] { return !run.Contacts.empty(); })) << "the report was not built";
     }},
    // The clipboard data list, copied whole.
    {"ClipboardList",
     {Item("Action_ShowClipboardList")},
     kNothingToPrepare,
     [](QDialog *d) { static_cast<pivora::TForm_ClipboardList *>(d)->CopyAllClick(); },
     [](const TRun &) { return QStringList{"Form_ClipboardList"}; },
     [](TRun &run) {
         EXPECT_EQ(LineOf(QGuiApplication::clipboard()->text().toLatin1(), run.Distance.FileKey),
                   run.Distance.FileKey + run.Shown());
     }},
    // Multiplied by 2 after the question.
    {"ConvertDistances",
     {Item("Action_ConvertUnits"), Shortcut(Qt::Key_U)},
     [](TRun &run) { run.Messages.Recorded.Answer = platform::TAnswer::Ok; },
     [](QDialog *d) {
         auto *form = static_cast<pivora::TForm_ConvertDistances *>(d);
         form->RadioButton_ConvertOther->setChecked(true);
         form->RealEdit_Factor->setValue(2);
         d->accept();
     },
     [](const TRun &) { return QStringList{"Form_ConvertDistances", "Convert the data by multiplying it with 2.000?"}; },
     kNothingMore,
     2},
    {"Properties",
     {Item("Action_Properties"), Item("Action_PropertiesLRA"), Item("Action_PropertiesXYZ")},
     kNothingToPrepare,
     [](QDialog *d) { d->accept(); },
     [](const TRun &) { return QStringList{"Form_Properties"}; },
     kNothingMore},
    {"CalcLastLength",
     {Item("Action_CalcLastLength")},
     kNothingToPrepare,
     [](QDialog *d) { d->reject(); },
     [](const TRun &) { return QStringList{"Form_Question"}; },
     kNothingMore},
    {"PrintGrid",
     {Item("Action_PrintLRA"), Item("Action_PrintXYZ")},
     kNothingToPrepare,
     [](QDialog *d) { d->reject(); },
     [](const TRun &) { return QStringList{"print dialog"}; },
     kNothingMore},
    // The bender strip's buttons take no focus either.
    {"BendCount",
     {{"sBitBtn_SetBendCount", [](pivora::TForm_Main &w) { Control<QPushButton>(w, "sBitBtn_SetBendCount").click(); }}},
     kNothingToPrepare,
     [](QDialog *d) { d->reject(); },
     [](const TRun &) { return QStringList{"Form_SetBendCount"}; },
     kNothingMore},
    {"ClearGrid",
     {Button("SpeedButton_ClearLRA")},
     [](TRun &run) { run.Messages.Recorded.Answer = platform::TAnswer::Cancel; },
     {},
     [](const TRun &) { return QStringList{"This will clear the LRA grid data.  Are you sure this is OK?"}; },
     kNothingMore},
};

class UnfinishedTyping : public ::testing::TestWithParam<TCommand> {
protected:
    TScopedProgramFolders Folders;
    testsupport::TScopedDefaultLocale Locale{QLocale::c()};
};

TEST_P(UnfinishedTyping, TheCommandSeesTheTextFinished)
{
    const TCommand &command = GetParam();
    const struct {
        const char *Text;
        bool Refused;
    } texts[] = {{"2e", true}, {"2", false}};
    for (const TDistance &distance : kDistances) {
        for (const auto &text : texts) {
            for (const TRoad &road : command.Roads) {
                SCOPED_TRACE(std::string(distance.Name) + ", \"" + text.Text + "\" unfinished, by " + road.Name);
                // What an earlier run left: its settings, hand-over file, saved file and clipboard.
                for (const QString &file : {Folders.AppData() + "Pivora.cfg", Folders.AppData() + "lumetra.dat",
                                            Folders.Path("saved.qvk")})
                    QFile::remove(file);
                QGuiApplication::clipboard()->clear();
                TNotingMessages messages;
                TNotingDialogs dialogs;
                testsupport::TRecordingStarter starter;
                const auto program = pivora::StartPivora({"pivora"}, {&messages, &dialogs, &starter, false});
                QApplication::processEvents();
                pivora::TForm_Main &main = program->Main();
                pivora::TPartEditor &part = main.Part();
                // A part of three bends with both distances given, as saved.
                testsupport::TypePart(part, testsupport::kThreeBendRows,
                                      [&part](int col, int row, const QString &t) { part.EditLRACell(col, row, t); });
                part.SetOutsideDiameter(kDistances[0].Before);
                part.SetCutLength(kDistances[1].Before);
                part.RememberSavedData();
                main.MaintenanceTick();
                Control<QTimer>(main, "Timer_MaintenanceTimer").stop();

                std::vector<TContact> contacts;
                const auto held = [&] { return std::invoke(distance.Held, part); };
                messages.Note = [&](const QString &what) { contacts.push_back({what, held()}); };
                dialogs.Note = messages.Note;
                // The report builds on showing and again on its activation.
                program->Report().SetSnapshotSource([&] {
                    if (contacts.empty() || contacts.back().What != u"report")
                        contacts.push_back({QStringLiteral("report"), held()});
                    return pivora::PartReportSnapshot(part);
                });
                TRun run{*program, distance, text.Refused ? distance.Before : 2.0L, !text.Refused, messages,
                         dialogs,  Folders,  starter, contacts};
                command.Prepare(run);

                auto &edit = Control<QDoubleSpinBox>(main, distance.Edit);
                ASSERT_TRUE(testsupport::TypeKeysIntoDecimalEdit(edit, QString::fromLatin1(text.Text)));
                ASSERT_EQ(held(), 2.0L) << "what reads on the way reaches the part at once";
                {
                    std::optional<TModalWatch> watch;
                    if (command.Dialog)
                        watch.emplace([&](QDialog *d) {
                            const QString name = d->objectName();
                            contacts.push_back({name.isEmpty() ? QStringLiteral("print dialog") : name, held()});
                            command.Dialog(d);
                        });
                    road.Go(main);
                    if (watch) {
                        EXPECT_TRUE(watch->Acted());
                    }
                }
                command.Check(run);

                QStringList met;
                for (const TContact &contact : contacts) {
                    met << contact.What;
                    EXPECT_EQ(contact.Held, text.Refused ? distance.Before : 2.0L) << "when " << contact.What.toStdString();
                }
                EXPECT_EQ(met.join(" | ").toStdString(), command.Contacts(run).join(" | ").toStdString());
                // The text is finished: the edit shows the value, and leaving it changes nothing.
                const long double after = run.Expected * command.Factor;
                EXPECT_EQ(held(), after);
                EXPECT_EQ(edit.text(), QString::number(static_cast<double>(after), 'f', 2));
                edit.clearFocus();
                EXPECT_EQ(held(), after);
                messages.Recorded.Answer = platform::TAnswer::No;
                main.close();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, UnfinishedTyping, ::testing::ValuesIn(kCommands),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace

namespace {

using DialogEdits = testsupport::TMainWindowFixture;

// The OK button of a dialog.
QPushButton &OkButton(QDialog &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text().remove(u'&') == u"OK")
            return *button;
    throw std::logic_error("the dialog has no OK button");
}

// The dialogs' own decimal edits (the split angle, the conversion factor): their OK, by Enter or a
// click, takes the text finished, also where the click takes no focus from the edit. A refused
// text ("2e") leaves the value the edit held before, an accepted one ("2") is the value.
TEST_F(DialogEdits, OkTakesTheTextFinished)
{
    pivora::TPartEditor &part = Window->Part();
    const struct {
        const char *Name;
        std::function<void(QDialog *)> Enter;
    } roads[] = {
        {"Enter",
         [](QDialog *d) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(QApplication::focusWidget(), &enter);
             EXPECT_FALSE(d->isVisible()) << "Enter did not close the dialog";
         }},
        {"a click on OK", [](QDialog *d) { OkButton(*d).click(); }},
    };
    const struct {
        const char *Name;
        const char *Action;
        std::function<QDoubleSpinBox &(QDialog *)> Edit;
        double Before;
        std::function<long double()> Result; // what the part holds after the dialog
        // The result for the factor or angle the dialog took, and the questions asked then.
        std::function<long double(double)> Expected;
        std::function<QStringList(double)> Questions;
    } edits[] = {
        {"Split at", "Action_Properties",
         [](QDialog *d) -> QDoubleSpinBox & { return *static_cast<pivora::TForm_Properties *>(d)->RealEdit_SplitAtAngle; },
         150, [&part] { return part.Properties().SplitAngle; }, [](double taken) { return taken; },
         [](double) { return QStringList(); }},
        // A diameter of 25.4 multiplied by the factor taken.
        {"Convert by multiplying with", "Action_ConvertUnits",
         [](QDialog *d) -> QDoubleSpinBox & {
             auto *form = static_cast<pivora::TForm_ConvertDistances *>(d);
             form->RadioButton_ConvertOther->setChecked(true);
             return *form->RealEdit_Factor;
         },
         3, [&part] { return part.OutsideDiameter(); },
         [](double taken) { return 25.4L * taken; },
         [](double taken) {
             return QStringList{"Convert the data by multiplying it with " + QString::number(taken, 'f', 3) + "?"};
         }},
    };
    const struct {
        const char *Text;
        bool Refused;
    } texts[] = {{"2e", true}, {"2", false}};
    Messages.Answer = platform::TAnswer::Ok;
    for (const auto &edit : edits) {
        for (const auto &text : texts) {
            for (const auto &road : roads) {
                SCOPED_TRACE(std::string(edit.Name) + ", \"" + text.Text + "\" unfinished, OK by " + road.Name);
                part.SetOutsideDiameter(25.4L);
                pivora::TPartProperties properties = part.Properties();
                properties.SplitAngle = 150;
                part.SetProperties(properties);
                Messages.Questions.clear();
                const TModalWatch watch([&](QDialog *d) {
                    QDoubleSpinBox &field = edit.Edit(d);
                    field.setValue(edit.Before);
                    ASSERT_TRUE(testsupport::TypeKeysIntoDecimalEdit(field, QString::fromLatin1(text.Text)));
                    road.Enter(d);
                });
                Control<QAction>(edit.Action).trigger();
                EXPECT_TRUE(watch.Acted());
                const double taken = text.Refused ? edit.Before : 2.0;
                EXPECT_EQ(edit.Result(), edit.Expected(taken));
                EXPECT_EQ(Messages.Questions, edit.Questions(taken));
                QApplication::setActiveWindow(Window.get());
            }
        }
    }
}

} // namespace
