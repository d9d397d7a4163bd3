// The file commands behind the main window: its New, Open, Save and Save As actions, its closing
// and a drop reach them, and the caption shows the part's caption name.
#include "pivora/part/filecommands.h"
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/messagebox.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "support/modalwatch.h"
#include "uitesthelpers.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include <cmath>
#include <functional>

using platform::TAnswer;
using platform::TButtons;
using testsupport::TModalWatch;
using testsupport::TScopedProgramFolders;

namespace {

class FileCommandsWindow : public testsupport::TMainWindowFixture {
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        Commands = std::make_unique<pivora::TFileCommands>(Window->Part(), Messages, Dialogs);
        pivora::InstallFileCommands(*Window, *Commands);
    }
    void TearDown() override
    {
        Window.reset();
        Commands.reset();
        TMainWindowFixture::TearDown();
    }
    // The caption the window shows for the part's caption name.
    QString Caption() const
    {
        const QString name = Window->Part().CaptionName();
        return "Pivora - [" + (name.isEmpty() ? QStringLiteral("Untitled") : name) + "]";
    }
    void Trigger(const char *action) { Control<QAction>(action).trigger(); }

    testsupport::TScriptedFileDialogs Dialogs;
    std::unique_ptr<pivora::TFileCommands> Commands;
};

TEST_F(FileCommandsWindow, ActionsClosingAndADropReachTheFileCommandsAndTheCaptionFollows)
{
    EXPECT_EQ(Window->windowTitle(), "Pivora - [Untitled]");

    // Save As proposes the part name, Save the current file name.
    const QString a = TempPath("a.qvk");
    Control<QLineEdit>("Edit_PartName").setText("Bracket");
    Type(1, 1, "120");
    Dialogs.Choose(a, 1);
    Trigger("Action_SaveAs");
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Kind, pivora::TFileDialogKind::Save);
    EXPECT_EQ(Dialogs.Requests[0].FileName, "Bracket.qvk");
    EXPECT_EQ(Window->Part().CaptionName(), a);
    EXPECT_EQ(Window->windowTitle(), "Pivora - [" + a + "]");
    Type(1, 1, "130");
    Dialogs.Choose(a, 1);
    Trigger("Action_Save");
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    EXPECT_EQ(Dialogs.Requests[1].FileName, a);
    EXPECT_FALSE(Window->Part().DataChanged());
    EXPECT_EQ(TScopedProgramFolders::ReadFile(a), Window->Part().CurrentDataText().toLatin1());

    // A close of changed data asks; Cancel keeps the window and the data.
    Type(1, 1, "140");
    Messages.Answer = platform::TAnswer::Cancel;
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(Messages.Questions.size(), 1);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 140);

    // Open asks first; No goes on to the open dialog.
    Messages.Answer = platform::TAnswer::No;
    Dialogs.Choose(a, 1);
    Trigger("Action_Open");
    EXPECT_EQ(Messages.Questions.size(), 2);
    ASSERT_EQ(Dialogs.Requests.size(), 3u);
    EXPECT_EQ(Dialogs.Requests[2].Kind, pivora::TFileDialogKind::Open);
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 130);
    EXPECT_EQ(Window->Part().CaptionName(), a);
    EXPECT_EQ(Window->windowTitle(), Caption());

    // Of two dropped files the first is opened.
    const QString b = TempPath("b.qvk");
    {
        QFile file(b);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[LRA]=2\r\n77,0,90,50\r\n100,0,0,0\r\n");
    }
    Window->WMDropFiles({b, a});
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 77);
    EXPECT_EQ(Window->Part().SaveFileName(), b);
    EXPECT_EQ(Window->windowTitle(), Caption());

    // New clears the part after its confirmation and the caption is untitled again.
    Messages.Answer = platform::TAnswer::Yes;
    Trigger("Action_ClearAllData");
    EXPECT_EQ(Window->Part().LRAdata().Objects(0)->L(), 0);
    EXPECT_EQ(Window->Part().CaptionName(), "");
    EXPECT_EQ(Window->windowTitle(), "Pivora - [Untitled]");

    // A close answered No goes through.
    Messages.Answer = platform::TAnswer::No;
    EXPECT_TRUE(Window->close());
    EXPECT_FALSE(Window->isVisible());
}

// Each confirmation offers its own buttons, and only its button that goes ahead goes ahead.
TEST_F(FileCommandsWindow, EachConfirmationOffersItsButtons)
{
    const auto convert = [this](QRadioButton *pivora::TForm_ConvertDistances::*kind) {
        const TModalWatch watch([kind](QDialog *d) {
            auto *form = static_cast<pivora::TForm_ConvertDistances *>(d);
            (form->*kind)->setChecked(true);
            form->RealEdit_Factor->setValue(2);
            d->accept();
        });
        Trigger("Action_ConvertUnits");
        EXPECT_TRUE(watch.Acted());
    };
    const auto diameter = [this] { return Window->Part().OutsideDiameter(); };
    struct Case {
        const char *Road;
        std::function<void()> Prepare; // the state that makes the road ask
        std::function<void()> Command;
        QString Question;       // how the question starts
        TButtons Buttons;
        TAnswer Proceed;        // a button that goes ahead
        TAnswer Refusal;        // a button that stops the command
        std::function<bool()> Done; // whether the command went ahead
    };
    const auto firstLength = [this] { return Window->Part().LRAdata().Objects(0)->L(); };
    const std::vector<Case> cases = {
        {"New (of saved data)",
         [this] {
             Type(1, 1, "120");
             Window->Part().RememberSavedData();
         },
         [this] { Trigger("Action_ClearAllData"); },
         "This will clear and initialize the all the data.", TButtons::OkCancel, TAnswer::Ok, TAnswer::Cancel,
         [&] { return firstLength() == 0; }},
        {"Clear the Bender Data Grid", [this] { Type(1, 1, "120"); },
         [this] { Control<QToolButton>("SpeedButton_ClearLRA").click(); }, "This will clear the LRA grid data.",
         TButtons::OkCancel, TAnswer::Ok, TAnswer::Cancel, [&] { return firstLength() == 0; }},
        {"Convert by multiplying", [this] { Window->Part().SetOutsideDiameter(10); },
         [&] { convert(&pivora::TForm_ConvertDistances::RadioButton_ConvertOther); },
         "Convert the data by multiplying it with ", TButtons::OkCancel, TAnswer::Ok, TAnswer::Cancel,
         [&] { return diameter() == 20; }},
        {"Convert to inches while in inches",
         [this] {
             Control<QRadioButton>("RadioButton_Inch").click();
             Window->Part().SetOutsideDiameter(25.4L);
         },
         [&] { convert(&pivora::TForm_ConvertDistances::RadioButton_ConvertINCH); },
         "The Using Unit radio button in the Setup page is already marked \"Inches\".", TButtons::YesCancel,
         TAnswer::Yes, TAnswer::Cancel, [&] { return std::fabs(diameter() - 1) < 1e-15L; }},
        {"Convert to millimeters while in millimeters",
         [this] {
             Control<QRadioButton>("RadioButton_Millimeter").click();
             Window->Part().SetOutsideDiameter(1);
         },
         [&] { convert(&pivora::TForm_ConvertDistances::RadioButton_ConvertMM); },
         "The Using Unit radio button in the setup page is already marked \"Millimeters\".", TButtons::YesCancel,
         TAnswer::Yes, TAnswer::Cancel, [&] { return diameter() == 25.4L; }},
        {"Open of changed data", [this] { Type(1, 1, "120"); },
         [this] {
             Dialogs.Cancel(); // the open dialog cancelled
             Trigger("Action_Open");
         },
         "The tube data has changed.", TButtons::YesNoCancel, TAnswer::No, TAnswer::Cancel,
         [this] { return !Dialogs.Requests.empty() && Dialogs.Requests.back().Kind == pivora::TFileDialogKind::Open; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Road);
        for (const bool goAhead : {false, true}) {
            c.Prepare();
            Dialogs.Requests.clear();
            Dialogs.Answers.clear();
            Messages.Questions.clear();
            Messages.QuestionButtons.clear();
            Messages.Answer = goAhead ? c.Proceed : c.Refusal;
            c.Command();
            ASSERT_GE(Messages.Questions.size(), 1);
            EXPECT_TRUE(Messages.Questions[0].startsWith(c.Question)) << Messages.Questions[0].toStdString();
            EXPECT_EQ(Messages.QuestionButtons[0], c.Buttons);
            EXPECT_EQ(c.Done(), goAhead);
        }
    }
    // New's confirmation is followed by the save question for changed data.
    Type(1, 1, "130");
    Messages.Questions.clear();
    Messages.QuestionButtons.clear();
    Messages.Answer = TAnswer::Cancel;
    Trigger("Action_ClearAllData");
    ASSERT_EQ(Messages.Questions.size(), 1); // Cancel at the first question
    Messages.Answer = TAnswer::Ok;
    Messages.Questions.clear();
    Messages.QuestionButtons.clear();
    Dialogs.Cancel(); // Yes to the save question, then the save dialog cancelled
    Trigger("Action_ClearAllData");
    ASSERT_EQ(Messages.QuestionButtons.size(), 2);
    EXPECT_EQ(Messages.QuestionButtons[0], TButtons::OkCancel);
    EXPECT_EQ(Messages.QuestionButtons[1], TButtons::YesNoCancel);
    EXPECT_TRUE(Messages.Questions[1].startsWith("The tube data has changed."));
}

// The message boxes show exactly the buttons asked for, and each button, or closing the box,
// gives its answer.
TEST(MessageBoxService, ShowsTheButtonsAskedForAndAnswersWithThePressedOne)
{
    struct Case {
        TButtons Buttons;
        QMessageBox::StandardButtons Shown;
    };
    const Case cases[] = {
        {TButtons::YesNo, QMessageBox::Yes | QMessageBox::No},
        {TButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {TButtons::YesCancel, QMessageBox::Yes | QMessageBox::Cancel},
        {TButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel},
    };
    const std::pair<QMessageBox::StandardButton, TAnswer> answers[] = {
        {QMessageBox::Yes, TAnswer::Yes}, {QMessageBox::No, TAnswer::No},
        {QMessageBox::Ok, TAnswer::Ok}, {QMessageBox::Cancel, TAnswer::Cancel}};
    pivora::TMessageBoxService service;
    for (const Case &c : cases) {
        for (const auto &[button, answer] : answers) {
            if (!c.Shown.testFlag(button))
                continue;
            SCOPED_TRACE(QString::number(static_cast<int>(button), 16).toStdString());
            const TModalWatch watch([&c, button = button](QDialog *d) {
                auto *box = qobject_cast<QMessageBox *>(d);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->standardButtons(), c.Shown);
                box->button(button)->click();
            });
            EXPECT_EQ(service.Ask("Pivora", "Sure?", c.Buttons), answer);
            EXPECT_TRUE(watch.Acted());
        }
        // Escape: Cancel, or No where there is none.
        const TModalWatch escape([](QDialog *d) { d->reject(); });
        EXPECT_EQ(service.Ask("Pivora", "Sure?", c.Buttons),
                  c.Shown.testFlag(QMessageBox::Cancel) ? TAnswer::Cancel : TAnswer::No);
        EXPECT_TRUE(escape.Acted());
    }
}

} // namespace
