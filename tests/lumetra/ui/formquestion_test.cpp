// The viewer's message dialog: its results, its caption and the Cancel button that every message
// starts with.
#include "lumetra/ui/formquestion.h"
#include "lumetra/ui/jlaqua.h"
#include "support/modalwatch.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace lumetra;
using testsupport::TModalWatch;

// Clicks the centre of the button's rect with the left button.
void ClickAqua(TJLAqua *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

TEST(FormQuestion, ResultsOfItsButtonsAndOfClosing)
{
    TForm_Question dialog;
    // A freshly built dialog is 405 x 347.
    EXPECT_EQ(dialog.size(), QSize(405, 347));
    struct Case {
        const char *how;
        std::function<void(TForm_Question &)> close;
        int expected;
    };
    // Each case ends the modal dialog one way: the OK button, the Cancel button, Escape, or
    // closing the window; only OK gives kOK.
    const Case cases[] = {
        {"OK", [](TForm_Question &d) { ClickAqua(d.Button_Close()); }, IQuestion::kOK},
        {"Cancel", [](TForm_Question &d) { ClickAqua(d.Button_Cancel()); }, IQuestion::kCancel},
        {"Escape", [](TForm_Question &d) { QTest::keyClick(&d, Qt::Key_Escape); }, IQuestion::kCancel},
        {"window close", [](TForm_Question &d) { d.close(); }, IQuestion::kCancel},
    };
    for (const Case &c : cases) {
        // The message is cleared after each show, so every pass sets it again.
        dialog.SetMessage(QStringLiteral("Some text"));
        QString shown;
        // The watch runs once the dialog is modal, reads the message while it is shown, then ends
        // the dialog by the case's way.
        TModalWatch watch([&](QDialog *) {
            shown = dialog.Message();
            c.close(dialog);
        });
        EXPECT_EQ(dialog.ShowQuestion(), c.expected) << c.how;
        EXPECT_EQ(shown, QStringLiteral("Some text")) << c.how;
        EXPECT_TRUE(dialog.Message().isEmpty()) << c.how << ": the message is not kept";
    }
}

TEST(FormQuestion, CancelComesBackAndTheCaptionIsTheApplicationTitle)
{
    // The application name is changed for this test and put back at its end.
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra Test"));
    TForm_Question dialog;
    dialog.setWindowTitle(QStringLiteral("Something else"));
    // A title set beforehand is replaced by the application name when shown, and hiding Cancel
    // holds for this one show.
    dialog.SetShowCancel(false);
    dialog.SetMessage(QStringLiteral("No cancel"));
    bool cancelShown = true;
    QString caption;
    int nested = 0;
    TModalWatch first([&](QDialog *) {
        cancelShown = dialog.Button_Cancel()->isVisible();
        caption = dialog.windowTitle();
        // A second ShowQuestion while the dialog is up returns kAlreadyShowing at once instead of
        // nesting.
        nested = dialog.ShowQuestion(); // already showing: brought to the front
        ClickAqua(dialog.Button_Close());
    });
    EXPECT_EQ(dialog.ShowQuestion(), IQuestion::kOK);
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(caption, QStringLiteral("Lumetra Test"));
    EXPECT_EQ(nested, IQuestion::kAlreadyShowing);

    // No SetShowCancel call precedes this show, yet Cancel is visible again and gives kCancel.
    TModalWatch second([&](QDialog *) {
        cancelShown = dialog.Button_Cancel()->isVisible();
        ClickAqua(dialog.Button_Cancel());
    });
    EXPECT_EQ(dialog.ShowQuestion(), IQuestion::kCancel);
    EXPECT_TRUE(cancelShown);
    QCoreApplication::setApplicationName(previous);
}

} // namespace
