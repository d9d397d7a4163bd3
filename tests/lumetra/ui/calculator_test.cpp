// The calculator: key sequences and their displays, memory, the error cases, copying into the
// keyboard's recent values, the system calculator and the hand-back to the keyboard.
#include "fakes.h"
#include "lumetra/ui/calcengine.h"
#include "lumetra/ui/formcalc.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/typednumbers.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace lumetra;
using testsupport::TModalWatch;

// "#" in a case stands for the locale's decimal separator.
QString Sep(QString text) { return text.replace(u'#', LocaleDecimalSeparator()); }

// Each TEST_P of this fixture runs once for every locale listed in the instantiation below, so one
// case list checks both decimal separators.
class CalcInLocale : public ::testing::TestWithParam<QLocale> {
protected:
    // A member, so the parameter's locale is set before the test body runs and stays set for all
    // of it; Sep and the display formatting both read it.
    testsupport::TScopedDefaultLocale F_Locale{GetParam()};
};

// The name generator maps QLocale::c() to "C" and any other value to "German", which gives two
// distinct suffixes for the two locales listed.
INSTANTIATE_TEST_SUITE_P(Locales, CalcInLocale,
                         ::testing::Values(testsupport::CLocale(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.param == QLocale::c() ? "C" : "German"; });

// Presses blank-separated keys ("200" is three digit keys); returns how many errors were shown.
int Keys(TCalcEngine &engine, const QString &keys)
{
    int errors = 0;
    // SkipEmptyParts drops the empty pieces that doubled blanks would make; without it key.front()
    // would be called on an empty string.
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = true;
        // A key that begins with a digit is typed one digit at a time, so "200" makes three Digit
        // calls; "1/x" also starts with a digit and is excluded here so that it falls through to
        // Operator.
        if (key.front().isDigit() && key != u"1/x")
            for (QChar d : key)
                engine.Digit(d.digitValue());
        else if (key == u".")
            engine.Point();
        else if (key == u"+/-")
            engine.PlusMinus();
        else if (key == u"Backspace")
            engine.Backspace();
        else if (key == u"CE")
            engine.ClearEntry();
        else if (key == u"C")
            engine.Clear();
        else if (key == u"MS")
            ok = engine.MemoryStore();
        else if (key == u"M+")
            ok = engine.MemoryAdd();
        else if (key == u"MC")
            engine.MemoryClear();
        else if (key == u"MR")
            engine.MemoryRecall();
        else
            ok = engine.Operator(key);
        // Only MemoryStore, MemoryAdd and Operator report failure. Each failure counts once and
        // clears the engine, so the keys after it start from the cleared state.
        if (!ok) {
            ++errors;
            engine.Clear();
        }
    }
    return errors;
}

// Each case gets a fresh engine showing "0", so no case depends on another. "#" in the expected
// text is swapped for the current separator before comparing.
TEST_P(CalcInLocale, KeySequences)
{
    struct Case {
        const char *keys;
        const char *display;
        int errors;
    };
    // Results of "=" and of the operators show four decimals ("8#0000"), while typed or recalled
    // entries keep their own form ("2", "2#5"). "%" takes the entry as a percent of the
    // accumulator: "200 + 10 %" is 200 + 20 = 220, and "200 / 10 %" is 200 / 0.1 = 2000. With
    // nothing pending ("C 50 %") the entry is shown unchanged as a result. "2 + 4 1/x" turns 4
    // into 0.25 and shows 2.2500, the pending addition applied.
    const Case cases[] = {
        {"5 + 3 =", "8#0000", 0},
        {"5 + 3 = =", "8#0000", 0},          // no repeat of the last operation
        {"5 + 3 = 2", "2", 0},               // a number typed after "=" starts afresh
        {"2 * 3 + 4 =", "10#0000", 0},
        {"3 + + 4 =", "7#0000", 0},          // operators in a row compute nothing
        {"1 / 3 =", "0#3333", 0},
        {"12 + 3 CE 4 =", "16#0000", 0},
        {"9 sqrt", "3#0000", 0},
        {"4 1/x", "0#2500", 0},
        {"2 + 4 1/x", "2#2500", 0},
        {"200 + 10 %", "220#0000", 0},
        {"200 - 10 %", "180#0000", 0},
        {"200 * 10 %", "20#0000", 0},
        {"200 / 10 %", "2000#0000", 0},
        {"C 50 %", "50#0000", 0},
        {"C 0 7", "7", 0},
        {".", "0#", 0},
        {". 5 . 2", "0#52", 0},
        {"5 +/-", "-5", 0},
        {"5 +/- +/-", "5", 0},
        {"0 - 5 = +/-", "5#0000", 0},
        {"123 Backspace", "12", 0},
        {"1 Backspace Backspace", "0", 0},
        {"12 MS C MR 3", "123", 0},
        {"2 . 5 MS C MR", "2#5", 0},
        {"7 M+ M+ C MR", "14", 0},
        // Recalled in the general form: an exponent from 15 up and below -4, written "E" and its value.
        {"100000000000000000000 MS C MR", "1E20", 0},
        {"100000000000000000000 MS C MR * 2 =", "200000000000000000000#0000", 0},
        {"999999999999999 MS C MR", "999999999999999", 0},
        {"1000000000000000 MS C MR", "1E15", 0},
        {"0 . 0001 MS C MR", "0#0001", 0},
        {"0 . 000015 +/- MS C MR", "-1#5E-5", 0},
        {"8 / 0 =", "0", 1},
        {"0 1/x", "0", 1},
        {"4 +/- sqrt", "0", 1},
        {"5 +/- Backspace =", "0", 1},       // a lone "-" is no number
        {"5 +/- Backspace MS", "0", 1},
    };
    for (const Case &c : cases) {
        TCalcEngine engine;
        // Tracing "." to "0#" and "C 0 7" to "7" depends on this starting text of "0".
        engine.ShowInDisplay(QStringLiteral("0"));
        const int errors = Keys(engine, QString::fromLatin1(c.keys));
        EXPECT_EQ(engine.DisplayText(), Sep(QString::fromLatin1(c.display))) << c.keys;
        EXPECT_EQ(errors, c.errors) << c.keys;
        // Keys cleared the engine after the failure, so a zero accumulator and '=' as the pending
        // operator is the cleared state that every error case must reach.
        if (c.errors > 0) {
            EXPECT_EQ(engine.Accumulator(), 0.0L) << c.keys;
            EXPECT_EQ(engine.PendingOp(), QChar(u'=')) << c.keys;
        }
    }
}

TEST(Calculator, TypedNumbersStopAt32Characters)
{
    TCalcEngine engine;
    // Forty sevens leave thirty-two. The point pressed afterwards changes nothing either, because
    // a full entry takes no more characters.
    Keys(engine, QString(40, u'7'));
    EXPECT_EQ(engine.DisplayText(), QString(32, u'7'));
    Keys(engine, QStringLiteral("."));
    EXPECT_EQ(engine.DisplayText(), QString(32, u'7'));
}

// Members are built in declaration order, so F_Keyboard exists before F_Calc takes its address.
// Both forms share the one fake question dialog.
class CalcForm : public ::testing::Test {
protected:
    void Press(const QString &captions)
    {
        for (const QString &caption : captions.split(u' ', Qt::SkipEmptyParts)) {
            QPushButton *key = F_Calc.Key(caption);
            // ASSERT_NE in a void helper returns only from Press; the test goes on, but no further
            // captions are pressed.
            ASSERT_NE(key, nullptr) << caption.toStdString();
            key->click();
        }
    }
    void TearDown() override { F_Calc.hide(); }

    uitest::TFakeQuestion F_Question;
    uitest::TFakeStarter F_Starter;
    TForm_Keyboard F_Keyboard{&F_Question};
    TForm_Calc F_Calc{&F_Keyboard, &F_Question, &F_Starter};
};

TEST_F(CalcForm, ErrorMessageThenReset)
{
    F_Calc.show();
    Press(QStringLiteral("8 / 0 ="));
    // The error message is shown exactly once and without a cancel choice.
    EXPECT_EQ(F_Question.Shown, QStringList{"There was a error making the calculation.\r\n"
                                            "Some data was invalid. The calculator will be reset."});
    EXPECT_EQ(F_Question.ShownWithCancel, std::vector<bool>{false});
    EXPECT_EQ(F_Calc.DisplayPanel(), QStringLiteral("0"));
    Press(QStringLiteral("2 + 3 ="));
    // After the reset "2 + 3 =" gives 5 in the form's result format, so the division by zero left
    // no pending operator or accumulator behind.
    EXPECT_EQ(F_Calc.DisplayPanel(), ShowTypedNumber(u"0.0000", 5));
}

TEST_F(CalcForm, MemoryKeysAndLabel)
{
    // The German locale makes the label show "12,0000" with a comma.
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    F_Calc.show();
    // MC and MR stay disabled while memory is empty.
    EXPECT_FALSE(F_Calc.Key(QStringLiteral("MC"))->isEnabled());
    EXPECT_FALSE(F_Calc.Key(QStringLiteral("MR"))->isEnabled());
    Press(QStringLiteral("1 2 MS"));
    EXPECT_EQ(F_Calc.MemoryLabel()->text(), QStringLiteral("Value Stored in Memory: 12,0000"));
    EXPECT_TRUE(F_Calc.MemoryLabel()->isEnabled());
    EXPECT_TRUE(F_Calc.Key(QStringLiteral("MC"))->isEnabled());
    EXPECT_TRUE(F_Calc.Key(QStringLiteral("MR"))->isEnabled());
    // ". 5" continues the entry 12 to 12.5, M+ adds it to the stored 12, and MR after C shows the
    // sum of 24.5 as typed, with no fixed decimals.
    Press(QStringLiteral(". 5 M+ C MR"));
    EXPECT_EQ(F_Calc.DisplayPanel(), QStringLiteral("24,5"));
    Press(QStringLiteral("MC"));
    // MC zeroes the memory, greys out the label and disables MR again.
    EXPECT_EQ(F_Calc.MemoryLabel()->text(), QStringLiteral("Value Stored in Memory: 0,0000"));
    EXPECT_FALSE(F_Calc.MemoryLabel()->isEnabled());
    EXPECT_FALSE(F_Calc.Key(QStringLiteral("MR"))->isEnabled());
}

TEST_F(CalcForm, CopiesIntoTheKeyboardsRecentValues)
{
    // Ten pushes fill the list with 0 to 9, newest first. After two more copies it still holds ten
    // entries, so the cap drops the oldest.
    for (int i = 0; i < 10; ++i)
        PushRecentValue(F_Keyboard.NumericRecent(), QString::number(i), F_Keyboard.MaxRecent());
    F_Calc.show();
    Press(QStringLiteral("4 2"));
    QPushButton *copy = F_Calc.Key(QStringLiteral("Copy To Value Clipboard"));
    copy->click();
    copy->click(); // no duplicate test: two equal entries on top
    const QStringList recent = F_Keyboard.NumericRecent().Texts();
    EXPECT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.mid(0, 3), (QStringList{"42", "42", "9"}));
    EXPECT_TRUE(F_Calc.isVisible());
}

// Hiding keeps the pending "12 +". Showing again resets only the display to "0", so "3 =" then
// gives 15.
TEST_F(CalcForm, StateCarriesOverBetweenShowings)
{
    F_Calc.show();
    Press(QStringLiteral("1 2 +"));
    F_Calc.hide();
    F_Calc.show();
    EXPECT_EQ(F_Calc.DisplayPanel(), QStringLiteral("0"));
    Press(QStringLiteral("3 ="));
    EXPECT_EQ(F_Calc.DisplayPanel(), ShowTypedNumber(u"0.0000", 15));
}

// Accept makes ShowCalculator return true and stores the displayed value. Cancel returns false and
// leaves CalcResult at the earlier 2.5.
TEST_F(CalcForm, AcceptAndCancelResults)
{
    {
        // The braces end each watch before the next one is made, so each modal showing gets only
        // its own key presses.
        TModalWatch watch([&](QDialog *) { Press(QStringLiteral("2 . 5 Accept")); });
        EXPECT_TRUE(F_Calc.ShowCalculator());
    }
    EXPECT_EQ(F_Calc.CalcResult(), 2.5L);
    {
        TModalWatch watch([&](QDialog *) { Press(QStringLiteral("7 Cancel")); });
        EXPECT_FALSE(F_Calc.ShowCalculator());
    }
    EXPECT_EQ(F_Calc.CalcResult(), 2.5L);
}

// The finder is asked when the form is shown, so it is swapped while the form is hidden. An empty
// path disables the button, and a path enables it.
TEST_F(CalcForm, SystemCalculatorButton)
{
    const QString button = QStringLiteral("Load System Calculator");
    F_Calc.SetCalculatorFinder([] { return QString(); });
    F_Calc.show();
    EXPECT_FALSE(F_Calc.Key(button)->isEnabled());
    F_Calc.hide();
    F_Calc.SetCalculatorFinder([] { return QStringLiteral("/opt/calc/bin/kcalc"); });
    F_Calc.show();
    ASSERT_TRUE(F_Calc.Key(button)->isEnabled());
    F_Calc.Key(button)->click();
    // Clicking starts exactly the found path, with no arguments, and the calculator stays open.
    EXPECT_EQ(F_Starter.Started, QStringList{"/opt/calc/bin/kcalc"});
    EXPECT_TRUE(F_Starter.Arguments.isEmpty());
    EXPECT_TRUE(F_Calc.isVisible());
}

TEST(SystemCalculator, FirstExecutableOfTheListFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a one-line shell script and sets the owner's read and write bits, adding execute only
    // when asked.
    auto make = [&](const QString &name, bool executable) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
    };
    // An empty directory yields an empty string.
    EXPECT_TRUE(FindSystemCalculator({dir.path()}).isEmpty());
    make(QStringLiteral("gnome-calculator"), false); // not executable: passed over
    make(QStringLiteral("xcalc"), true);
    make(QStringLiteral("kcalc"), true);
    // kcalc is returned although xcalc was created before it, so the order comes from the searched
    // name list and not from the files. gnome-calculator lacks the execute bit and is skipped.
    EXPECT_EQ(FindSystemCalculator({dir.path()}), QDir(dir.path()).filePath(QStringLiteral("kcalc")));
}

TEST_P(CalcInLocale, HandBackToTheKeyboard)
{
    uitest::TFakeQuestion question;
    uitest::TFakeStarter starter;
    TForm_Keyboard keyboard(&question);
    TForm_Calc calc(&keyboard, &question, &starter);
    // Without this link the keyboard's "Pad Calc" key has no calculator to open.
    keyboard.SetCalculator(&calc);
    keyboard.SetInputKind(TForm_Keyboard::kFloat);
    keyboard.SetInitialValue(QStringLiteral("10"));
    keyboard.SetNumericOnly(true);
    keyboard.show();
    TModalWatch watch([&](QDialog *) {
        for (const char *key : {"2", ".", "5", "Accept"})
            calc.Key(QString::fromLatin1(key))->click();
    });
    keyboard.Key(QStringLiteral("Pad Calc"))->click();
    // The edit goes from 10 to 12.500, so the calculator's 2.5 is added to the keyboard's value.
    // It is shown with three decimals in the locale's separator, and Accept keeps the same text.
    EXPECT_EQ(keyboard.EditText(), Sep("12#500"));
    keyboard.Key(QStringLiteral("Pad Accept"))->click();
    EXPECT_TRUE(keyboard.ValueValid());
    EXPECT_EQ(keyboard.Value(), Sep("12#500"));
}

} // namespace
