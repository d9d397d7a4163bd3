// The file commands behind the main window: its New, Open, Save and Save As actions, its closing
// and a drop reach them, and the caption shows the part's caption name.
#include "pivora/part/filecommands.h"
#include "pivora/ui/startup.h"
#include "programenv.h"
#include "uitesthelpers.h"

#include <QLineEdit>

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

} // namespace
