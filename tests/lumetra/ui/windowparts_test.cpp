// Parts the viewer's main window holds for its whole life: the colour dialog component, made
// with the window, never shown, and freed with it.
#include "viewerfakes.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumetra;

TEST(GraphicsWindowParts, ColourDialogLivesAndGoesWithTheWindow)
{
    uitest::THandlerLog log;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QPointer<QDialog> dialog;
    {
        TForm_Graphics form(uitest::FakeSetup(&log, folder.path()));
        form.StopTimers();
        dialog = form.ACIDialog().Dialog();
        ASSERT_FALSE(dialog.isNull());
        EXPECT_EQ(dialog->parentWidget(), &form) << "belongs to the window, which it shows above";
        EXPECT_FALSE(dialog->isVisible()) << "nothing opens it";
        EXPECT_EQ(form.ACIDialog().SelectedColor(), 256);
        EXPECT_TRUE(form.ACIDialog().AllowLogical());
    }
    EXPECT_TRUE(dialog.isNull()) << "freed with the window";
}
