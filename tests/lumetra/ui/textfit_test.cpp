// Every window and dialog of the viewer, shown at its first size with the default font (the
// fonts the code names come from the system's substitutes): no caption, label, check box, button,
// group title or tab of theirs is cut off. Pages and keyboard layouts are measured one by one.
#include "lumetra/ui/formcalc.h"
#include "lumetra/ui/formgraphics.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/formquestion.h"
#include "lumetra/ui/jlaqua.h"
#include "lumetra/ui/xpbutton.h"
#include "support/textfit.h"
#include "fakes.h"
#include "viewerfakes.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using namespace lumetra;
using testsupport::TCaptionArea;
using testsupport::TWindowCase;

// The keys and the message buttons draw their captions themselves: a key within its face
// (4 pixels in from each edge), a message button within its body (3 pixels in, 4 at the bottom).
std::optional<TCaptionArea> ViewerCaption(const QWidget &w)
{
    if (const auto *key = qobject_cast<const TxpButton *>(&w))
        return TCaptionArea{key->DisplayedText(), key->rect().adjusted(4, 4, -4, -4)};
    if (const auto *button = qobject_cast<const TJLAqua *>(&w))
        return TCaptionArea{button->Caption(), button->rect().adjusted(3, 3, -3, -4)};
    return std::nullopt;
}

TEST(ViewerTextFit, EveryWindowShowsItsTextsWhole)
{
    uitest::TScopedViewerFolders folders;
    uitest::THandlerLog log;
    TForm_Graphics graphics(uitest::FakeSetup(&log, folders.ProgramFolder()));
    graphics.StopTimers();
    TForm_Question question;
    TForm_Keyboard keyboard(&question);
    uitest::TFakeStarter starter;
    TForm_Calc calc(&keyboard, &question, &starter);
    keyboard.SetCalculator(&calc);

    const std::vector<TWindowCase> cases = {
        {QStringLiteral("TForm_Graphics"), [&]() -> QWidget & { return graphics; }},
        {QStringLiteral("TForm_Keyboard (keyboard)"),
         [&]() -> QWidget & {
             keyboard.SetMessage(QStringLiteral("Rotate Increment"));
             keyboard.SetNumericPad(false);
             return keyboard;
         }},
        {QStringLiteral("TForm_Keyboard (numeric pad)"),
         [&]() -> QWidget & {
             keyboard.SetMessage(QStringLiteral("Pan Distance"));
             keyboard.SetNumericOnly(true);
             return keyboard;
         }},
        {QStringLiteral("TForm_Calc"), [&]() -> QWidget & { return calc; }},
        {QStringLiteral("TForm_Question"),
         [&]() -> QWidget & {
             question.SetShowCancel(true);
             question.SetMessage(QStringLiteral("The value entered: \"1.5\" is not a valid integer value."));
             return question;
         }},
    };
    const auto problems = testsupport::TextFitProblems(cases, ViewerCaption);
    EXPECT_TRUE(problems.empty()) << testsupport::DescribeTextFit(
        problems, {QStringLiteral("Arial"), QStringLiteral("Terminator Two"), QApplication::font().family()});
}

} // namespace
