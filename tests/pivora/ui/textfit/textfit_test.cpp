// Every window and dialog of the calculator, shown at its first size with the default font (the
// fonts the code names come from the system's substitutes): no caption, label, check box, radio
// button, button, group title, tab or fixed line of theirs is cut off, and no control lies over
// another. Tab pages are measured one by one; the main window at its first size on a 1600 x 1200
// screen, at its design size, and at its minimum size with the XYZ panel as wide as it goes.
#include "pivora/ui/convertdistances.h"
#include "pivora/ui/printstatus.h"
#include "pivora/ui/reportwindow.h"
#include "pivora/ui/uitesthelpers.h"
#include "support/textfit.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTextDocument>

#include <cmath>

namespace {

using testsupport::TCaptionArea;
using testsupport::TWindowCase;

// The distance converter's explanation is a fixed text of nine lines: each shows on a line of its
// own within the text's page (its margins kept).
std::optional<TCaptionArea> FixedLines(const QWidget &w)
{
    const auto *text = qobject_cast<const QPlainTextEdit *>(&w);
    if (text == nullptr || !text->isReadOnly() || !qobject_cast<pivora::TForm_ConvertDistances *>(text->window()))
        return std::nullopt;
    const int margin = static_cast<int>(std::ceil(text->document()->documentMargin()));
    return TCaptionArea{text->toPlainText(), text->viewport()->geometry().adjusted(margin, margin, -margin, -margin)};
}

class CalculatorTextFit : public testsupport::TMainWindowFixture {
protected:
    // A main window started again from a settings file that gives its design size (the fixture's
    // first window started without one: a size from the screen's, the panels' default widths).
    QWidget &AtDesignSize()
    {
        Window.reset();
        QFile settings(SettingsFile());
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[Main Window]\r\nWidth=1022\r\nHeight=716\r\nWidth Panel General=201\r\n"
                       "Width Panel XYZ=295\r\n");
        settings.close();
        Window = std::make_unique<pivora::TForm_Main>(&Messages, false);
        Window->SetSettingsFileName(SettingsFile());
        return *Window;
    }

    // The single window of class T the main window owns.
    template <class T>
    T &Owned()
    {
        T *window = Window->findChild<T *>();
        if (window == nullptr)
            throw std::logic_error(std::string("the main window owns no ") + T::staticMetaObject.className());
        return *window;
    }
};

TEST_F(CalculatorTextFit, EveryWindowShowsItsTextsWhole)
{
    // The screen the test program is started with (see CMakeLists.txt): the main window's first
    // size follows the screen's.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1600, 1200));
    pivora::TForm_Report report(Messages, nullptr,
                                {[] { return QStringList{QStringLiteral("Office Printer")}; },
                                 [] { return QStringLiteral("Office Printer"); }});
    pivora::TSplashV splash;
    splash.SetVersionSource([] {
        return pivora::TVersionTexts{true, QStringLiteral("1.0.0.0"), QStringLiteral("Bend data calculator"),
                                     QStringLiteral("Copyright 2026 the Pivora developers")};
    });

    const std::vector<TWindowCase> cases = {
        {QStringLiteral("TForm_Main (first start)"), [&]() -> QWidget & { return *Window; }},
        {QStringLiteral("TForm_Main (design size)"), [&]() -> QWidget & { return AtDesignSize(); }},
        {QStringLiteral("TForm_Main (design size, Absolute Length)"),
         [&]() -> QWidget & {
             Control<pivora::TRadioGroup>("RadioGroup_LengthCalc1").Item(1)->click();
             return *Window;
         }},
        {QStringLiteral("TForm_Main (minimum size, XYZ panel at its widest)"),
         [&]() -> QWidget & {
             Window->show();
             EXPECT_EQ(Window->minimumSize(), QSize(750, 650));
             Window->resize(Window->minimumSize());
             QApplication::processEvents();
             // The handle between the bender and the XYZ panels dragged as far left as it goes.
             auto &splitter = Control<QSplitter>("Splitter");
             const QList<int> sizes = splitter.sizes();
             splitter.setSizes({sizes[0], sizes[1], 0, sizes[2] + sizes[3]});
             return *Window;
         }},
        {QStringLiteral("TForm_Properties"), [&]() -> QWidget & { return Owned<pivora::TForm_Properties>(); }},
        {QStringLiteral("TForm_Question"),
         [&]() -> QWidget & {
             auto &question = Owned<pivora::TForm_Question>();
             question.SetShowCancel(true);
             question.SetMessage(QStringLiteral("The data has changed.  Save the changes?"));
             return question;
         }},
        {QStringLiteral("TForm_SetBendCount"), [&]() -> QWidget & { return Owned<pivora::TForm_SetBendCount>(); }},
        {QStringLiteral("TForm_ConvertDistances"),
         [&]() -> QWidget & { return Owned<pivora::TForm_ConvertDistances>(); }},
        {QStringLiteral("TForm_ClipboardList"),
         [&]() -> QWidget & {
             auto &list = Owned<pivora::TForm_ClipboardList>();
             list.SetLines({QStringLiteral("[General]"), QStringLiteral("PartName=Untitled")});
             return list;
         }},
        {QStringLiteral("TForm_CalcNotify"),
         [&]() -> QWidget & {
             auto &notify = Owned<pivora::TForm_CalcNotify>();
             notify.Add(QStringLiteral("Bend 2: the straight before the bend is too short."));
             return notify;
         }},
        {QStringLiteral("TForm_Report"), [&]() -> QWidget & { return report; }},
        {QStringLiteral("TForm_PrintStatus"),
         [&]() -> QWidget & {
             report.PrintStatus().AddMemoLine(QStringLiteral("Report for part name: Untitled"));
             report.PrintStatus().AddMemoLine(QStringLiteral("is printing to Office Printer"));
             return report.PrintStatus();
         }},
        {QStringLiteral("TSplashV (start)"), [&]() -> QWidget & { return splash; }},
        {QStringLiteral("TSplashV (version)"),
         [&]() -> QWidget & {
             splash.sButton_Close->show();
             return splash;
         }},
    };
    const auto problems = testsupport::TextFitProblems(cases, FixedLines);
    EXPECT_TRUE(problems.empty()) << testsupport::DescribeTextFit(
        problems, {QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Century Gothic"),
                   QApplication::font().family()});
}

} // namespace
