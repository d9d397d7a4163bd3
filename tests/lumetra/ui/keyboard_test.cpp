// The on-screen keyboard: its editing keys, Shift and Caps, the physical keys it maps, the pad,
// accepting and cancelling, the checks of the input kinds and the recent values.
#include "fakes.h"
#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/formquestion.h"
#include "lumetra/ui/jlaqua.h"
#include "lumetra/ui/keyboardmru.h"
#include "lumetra/ui/typednumbers.h"
#include "lumetra/ui/xpbutton.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace lumetra;
using testsupport::TModalWatch;
using uitest::TFakeQuestion;

// Replaces each # with the default locale's decimal separator, so one expected string fits every
// locale.
QString Sep(QString text) { return text.replace(u'#', LocaleDecimalSeparator()); }

class Keyboard : public ::testing::Test {
protected:
    // Hides the keyboard after every test so none leaves it shown.
    void TearDown() override { F_Keyboard.hide(); }

    // Opens the keyboard (not modally) with Value as the caller does.
    void Open(const QString &value, int kind = TForm_Keyboard::kText, bool numericOnly = false)
    {
        // Sets the keyboard up in the order a caller does, with password mode off, then shows it
        // without a modal loop so keys can be clicked directly.
        F_Keyboard.SetInputKind(kind);
        F_Keyboard.SetInitialValue(value);
        F_Keyboard.SetMessage(QStringLiteral("Pan Distance"));
        F_Keyboard.SetPasswordMode(false);
        F_Keyboard.SetNumericOnly(numericOnly);
        F_Keyboard.show();
    }
    // Clicks keys by name, "|"-separated.
    void Press(const QString &names)
    {
        for (const QString &name : names.split(u'|')) {
            // Key finds an on-screen key by its name; a missing name fails the test instead of
            // clicking through null.
            QAbstractButton *key = F_Keyboard.Key(name);
            ASSERT_NE(key, nullptr) << name.toStdString();
            key->click();
        }
    }
    // The text in the edit as typed, before any accept.
    QString Text() const { return F_Keyboard.EditText(); }

    // Declared before the keyboard, which is given its address, so it is built first and destroyed
    // last.
    TFakeQuestion F_Question;
    TForm_Keyboard F_Keyboard{&F_Question};
};

TEST_F(Keyboard, EditingKeys)
{
    struct Case {
        const char *start;
        const char *keys;
        const char *expected;
    };
    // Traces: on 123, two Lefts put the caret after 1, so BkSp removes it; four Lefts stop at the
    // start, where BkSp removes nothing and 9 goes in front; on empty text BkSp does nothing and q
    // is still taken.
    const Case cases[] = {
        {"5", "7", "7"},                              // the first key replaces the value
        {"5", "< Left|7", "75"},                      // unless a caret key comes first
        {"12", "BkSp|3", "3"},                        // Backspace keeps the first-key rule
        {"123", "< Left|< Left|BkSp", "23"},
        {"123", "< Left|< Left|< Left|< Left|BkSp|9", "9123"},
        {"123", "Right >|4", "1234"},                 // Right at the end does nothing
        {"ab", "< Left|Space|c", "a cb"},
        {"abc", "Clear ALL|x", "x"},
        {"", "BkSp|BkSp|q", "q"},
    };
    for (const Case &c : cases) {
        Open(QString::fromLatin1(c.start));
        Press(QString::fromLatin1(c.keys));
        EXPECT_EQ(Text(), QString::fromLatin1(c.expected)) << c.start << " + " << c.keys;
        // Hidden between cases so Open starts each one afresh from its initial value.
        F_Keyboard.hide();
    }
}

TEST_F(Keyboard, ShiftAndCaps)
{
    Open(QString());
    // Shift applies to the next key only.
    Press(QStringLiteral("Shift|a|b"));
    EXPECT_EQ(Text(), QStringLiteral("Ab")); // Shift is released by the key
    EXPECT_FALSE(F_Keyboard.IsShifted());
    // Under Caps, a and b give A and B, and the digit keys give their shifted signs: 1 gives ! and
    // 7 gives &.
    Press(QStringLiteral("Caps|a|b|1|7"));
    EXPECT_EQ(Text(), QStringLiteral("AbAB!&")); // Caps stays down and shifts the digit row
    EXPECT_TRUE(F_Keyboard.Key(QStringLiteral("Caps"))->isChecked());
    auto *seven = qobject_cast<TxpButton *>(F_Keyboard.Key(QStringLiteral("7")));
    // The caption is && because a single & in Qt button text marks a shortcut; && shows one &.
    EXPECT_EQ(seven->Caption(), QStringLiteral("&&"));
    EXPECT_EQ(seven->DisplayedText(), QStringLiteral("&"));
    // One of Shift, Shift and Caps down at most; a second press releases.
    Press(QStringLiteral("Shift R"));
    // The first Shift R takes over from Caps; the second releases it, and the 7 key's caption
    // returns to 7.
    EXPECT_FALSE(F_Keyboard.Key(QStringLiteral("Caps"))->isChecked());
    Press(QStringLiteral("Shift R"));
    EXPECT_FALSE(F_Keyboard.IsShifted());
    EXPECT_EQ(seven->Caption(), QStringLiteral("7"));
}

TEST_F(Keyboard, PhysicalKeys)
{
    Open(QStringLiteral("5"));
    QWidget *edit = F_Keyboard.ValueCombo()->lineEdit();
    // Typed keys replace the initial 5, as the first on-screen key does.
    QTest::keyClicks(edit, QStringLiteral("1%'"));
    EXPECT_EQ(Text(), QStringLiteral("1%'"));
    QTest::keyClick(edit, Qt::Key_Left);
    // Two Lefts put the caret after 1, Backspace removes it, and Right steps past %, so x lands
    // between % and '.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(Text(), QStringLiteral("%x'"));
    // Escape, Tab, Delete and control keys enter nothing.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Delete})
        QTest::keyClick(edit, key);
    // Neither Ctrl+A nor Ctrl+V changes the text.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("%x'"));
    EXPECT_TRUE(F_Keyboard.isVisible());
    // Shift presses the on-screen Shift; Caps Lock presses Caps; Num Lock shows the pad.
    QTest::keyClick(edit, Qt::Key_Shift);
    EXPECT_TRUE(F_Keyboard.Key(QStringLiteral("Shift"))->isChecked());
    QTest::keyClick(edit, Qt::Key_CapsLock);
    EXPECT_TRUE(F_Keyboard.Key(QStringLiteral("Caps"))->isChecked());
    EXPECT_FALSE(F_Keyboard.Key(QStringLiteral("Shift"))->isChecked());
    QTest::keyClick(edit, Qt::Key_NumLock);
    // Pad mode shows the pad panel and hides the letter panel.
    EXPECT_TRUE(F_Keyboard.PadMode());
    EXPECT_TRUE(F_Keyboard.PadPanel()->isVisibleTo(&F_Keyboard));
    EXPECT_FALSE(F_Keyboard.KeyboardPanel()->isVisibleTo(&F_Keyboard));
    // Enter accepts; Ctrl+C cancels.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(F_Keyboard.isVisible());
    EXPECT_FALSE(F_Keyboard.Cancelled());
    EXPECT_EQ(F_Keyboard.Value(), QStringLiteral("%x'"));
    // Reopened with 5, Ctrl+C closes the keyboard as a cancel.
    Open(QStringLiteral("5"));
    QTest::keyClick(F_Keyboard.ValueCombo()->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(F_Keyboard.isVisible());
    EXPECT_TRUE(F_Keyboard.Cancelled());
    // Num Lock left the pad on; this turns it off again.
    F_Keyboard.SetNumericPad(false);
}

TEST_F(Keyboard, NumericOnlyForcesThePadUntilClosed)
{
    // German, so Pad . must enter a comma.
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    Open(QStringLiteral("2"), TForm_Keyboard::kFloat, true);
    // Numeric only forces the pad at 235 x 600 and disables the Pad Alpha key that would leave it.
    EXPECT_TRUE(F_Keyboard.PadMode());
    EXPECT_EQ(F_Keyboard.size(), QSize(235, 600));
    EXPECT_FALSE(F_Keyboard.Key(QStringLiteral("Pad Alpha"))->isEnabled());
    Press(QStringLiteral("Pad 1|Pad 2|Pad .|Pad 5|Pad -"));
    EXPECT_EQ(Text(), Sep("12#5-"));
    // BK drops the -, two Lefts and a Right leave the caret after the separator, and 0 goes in
    // there: 12,5 becomes 12,05.
    Press(QStringLiteral("Pad BK|Pad < Left|Pad < Left|Pad Right >|Pad 0"));
    EXPECT_EQ(Text(), Sep("12#05"));
    Press(QStringLiteral("Pad Accept"));
    EXPECT_TRUE(F_Keyboard.ValueValid());
    EXPECT_EQ(F_Keyboard.Value(), Sep("12#05"));
    // After the accept the pad is no longer forced: Pad Alpha is enabled again, and pressing it
    // switches to the full keyboard at 915 x 500.
    EXPECT_TRUE(F_Keyboard.Key(QStringLiteral("Pad Alpha"))->isEnabled());
    EXPECT_TRUE(F_Keyboard.PadMode());
    Press(QStringLiteral("Pad Alpha"));
    EXPECT_FALSE(F_Keyboard.PadMode());
    EXPECT_EQ(F_Keyboard.size(), QSize(915, 500));
}

TEST_F(Keyboard, AcceptAndCancelModally)
{
    F_Keyboard.SetInputKind(TForm_Keyboard::kFloat);
    F_Keyboard.SetInitialValue(QStringLiteral("5"));
    F_Keyboard.SetNumericOnly(true);
    {
        // The first pad key replaces 5, so 7 and 5 give 75.
        TModalWatch watch([&](QDialog *) { Press(QStringLiteral("Pad 7|Pad 5|Pad Accept")); });
        EXPECT_EQ(F_Keyboard.exec(), QDialog::Accepted);
    }
    EXPECT_FALSE(F_Keyboard.Cancelled());
    EXPECT_TRUE(F_Keyboard.ValueValid());
    EXPECT_EQ(F_Keyboard.Value(), QStringLiteral("75"));
    // The numeric recent list now holds 75 ahead of 5.
    EXPECT_EQ(F_Keyboard.NumericRecent().Texts(), (QStringList{"75", "5"}));
    // The edit is emptied once the keyboard closes.
    EXPECT_TRUE(F_Keyboard.EditText().isEmpty());

    F_Keyboard.SetInitialValue(QStringLiteral("75"));
    {
        TModalWatch watch([&](QDialog *) { Press(QStringLiteral("Pad 1|Pad Cancel")); });
        // Cancel leaves the value at 75 and adds nothing to the recent list.
        EXPECT_EQ(F_Keyboard.exec(), QDialog::Rejected);
    }
    EXPECT_TRUE(F_Keyboard.Cancelled());
    EXPECT_EQ(F_Keyboard.Value(), QStringLiteral("75"));
    EXPECT_EQ(F_Keyboard.NumericRecent().Texts(), (QStringList{"75", "5"}));
    // The recent values are offered in the drop-down; choosing one puts the caret at its end.
    Open(QStringLiteral("75"), TForm_Keyboard::kFloat);
    ASSERT_EQ(F_Keyboard.ValueCombo()->count(), 2);
    F_Keyboard.ValueCombo()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
    // emits it.
    emit F_Keyboard.ValueCombo()->activated(1);
    EXPECT_EQ(Text(), QStringLiteral("5"));
    // The caret lands at 1, the end of the one-character text 5.
    EXPECT_EQ(F_Keyboard.CaretPos(), 1);
    Press(QStringLiteral("Pad Accept"));
    EXPECT_EQ(F_Keyboard.Value(), QStringLiteral("5"));
}

TEST_F(Keyboard, RefusedValuesShowTheirMessage)
{
    struct Case {
        int kind;
        const char *value;
        bool german;
        const char *message; // empty: accepted
    };
    // 12,500 fails under the C locale but passes under German; the file-name kind rejects a slash
    // and ? that plain text accepts.
    const Case cases[] = {
        {TForm_Keyboard::kInteger, "1.5", false, "The value entered: \"1.5\" is not a valid integer value."},
        {TForm_Keyboard::kInteger, "$1F", false, ""},
        {TForm_Keyboard::kFloat, "abc", false, "The value entered: \"abc\" is not a valid floating point value."},
        {TForm_Keyboard::kFloat, "12,500", false,
         "The value entered: \"12,500\" is not a valid floating point value."},
        {TForm_Keyboard::kFloat, "12,500", true, ""},
        {TForm_Keyboard::kFloat, "12.5", true, ""},
        {TForm_Keyboard::kFileName, "a/b", false,
         "\"a/b\" can not be used as the filename.\r\n\r\nFilenames can not contain the following characters: "
         "/ \\ : * ? \" < > |"},
        {TForm_Keyboard::kFileName, "part1.dat", false, ""},
        {TForm_Keyboard::kText, "a/b?", false, ""},
    };
    for (const Case &c : cases) {
        // Each case sets its own locale and empties the shown messages and both recent lists.
        const testsupport::TScopedDefaultLocale locale(c.german ? testsupport::GermanLocale() : QLocale::c());
        F_Question.Shown.clear();
        F_Keyboard.NumericRecent().Clear();
        F_Keyboard.TextRecent().Clear();
        F_Keyboard.SetInputKind(c.kind);
        F_Keyboard.show();
        // The typed keys make the whole value of the empty edit.
        QTest::keyClicks(F_Keyboard.ValueCombo()->lineEdit(), QString::fromLatin1(c.value));
        F_Keyboard.Key(QStringLiteral("Accept"))->click();
        const QString message = QString::fromLatin1(c.message);
        // The keyboard closes after Accept whether or not the value is refused, and neither way
        // counts as cancelled.
        EXPECT_FALSE(F_Keyboard.isVisible()) << c.value;
        EXPECT_FALSE(F_Keyboard.Cancelled());
        EXPECT_EQ(F_Keyboard.ValueValid(), message.isEmpty()) << c.value;
        if (message.isEmpty()) {
            EXPECT_TRUE(F_Question.Shown.isEmpty()) << c.value;
        } else {
            EXPECT_EQ(F_Question.Shown, QStringList{message});
            // The refusal is shown once, without a Cancel button.
            EXPECT_EQ(F_Question.ShownWithCancel, std::vector<bool>{false});
            F_Question.ShownWithCancel.clear();
        }
        const int recent = F_Keyboard.NumericRecent().ObjectCount() + F_Keyboard.TextRecent().ObjectCount();
        // An accepted value adds exactly one recent entry, to the numeric or the text list; a
        // refused one adds none.
        EXPECT_EQ(recent, message.isEmpty() ? 1 : 0) << c.value;
    }
}

TEST_F(Keyboard, RefusalInTheMessageDialog)
{
    // A real question dialog, so the refusal opens as a second modal window on top of the
    // keyboard.
    TForm_Question question;
    TForm_Keyboard keyboard(&question);
    keyboard.SetInputKind(TForm_Keyboard::kInteger);
    keyboard.SetInitialValue(QStringLiteral("1.5"));
    QString shown;
    bool cancelShown = true;
    TModalWatch keys(
        [&](QDialog *) {
            // The message opens on top of the keyboard, inside the accept key's click.
            TModalWatch answer(
                [&](QDialog *) {
                    shown = question.Message();
                    cancelShown = question.Button_Cancel()->isVisible();
                    // kOK ends the refusal and returns control into the accept click.
                    question.done(IQuestion::kOK);
                },
                std::chrono::seconds(10), QStringLiteral("refusal message"));
            // The answer watch is armed just above, before this click opens the refusal's modal
            // loop.
            keyboard.Key(QStringLiteral("Accept"))->click();
        },
        std::chrono::seconds(10), QStringLiteral("keyboard"));
    // exec returns once the accept click has closed the keyboard with the value refused.
    keyboard.exec();
    EXPECT_EQ(shown, QStringLiteral("The value entered: \"1.5\" is not a valid integer value."));
    EXPECT_FALSE(cancelShown);
    EXPECT_FALSE(keyboard.ValueValid());
    EXPECT_FALSE(keyboard.Cancelled());
}

TEST_F(Keyboard, CalculatorKeyAddsItsResult)
{
    // Under both locales the calculator's 2.5 is added to 10 and written with three decimals and
    // the locale's separator.
    for (const QLocale &locale : {QLocale::c(), testsupport::GermanLocale()}) {
        const testsupport::TScopedDefaultLocale scoped(locale);
        uitest::TFakeCalculator calculator;
        calculator.Result = 2.5L;
        F_Keyboard.SetCalculator(&calculator);
        Open(QStringLiteral("10"), TForm_Keyboard::kFloat, true);
        Press(QStringLiteral("Pad Calc"));
        EXPECT_EQ(Text(), Sep("12#500"));
        // With the calculator not accepting, the text stays as it was, though the calculator is
        // still shown: two shows in all.
        calculator.Accept = false;
        Press(QStringLiteral("Pad Calc"));
        EXPECT_EQ(Text(), Sep("12#500"));
        EXPECT_EQ(calculator.Shown, 2);
        Press(QStringLiteral("Pad Cancel"));
        // The fake calculator dies at the end of this pass, so the keyboard lets go of it first.
        F_Keyboard.SetCalculator(nullptr);
    }
}

TEST_F(Keyboard, PasswordModeMasksAndRemembersNothing)
{
    F_Keyboard.SetInputKind(TForm_Keyboard::kText);
    F_Keyboard.SetPasswordMode(true);
    F_Keyboard.show();
    // Password mode swaps the value combo for a masked edit.
    EXPECT_TRUE(F_Keyboard.PasswordEdit()->isVisible());
    EXPECT_FALSE(F_Keyboard.ValueCombo()->isVisible());
    Press(QStringLiteral("s|e|c"));
    EXPECT_EQ(F_Keyboard.PasswordEdit()->text(), QStringLiteral("sec"));
    EXPECT_EQ(F_Keyboard.PasswordEdit()->displayText(), QStringLiteral("***"));
    Press(QStringLiteral("Accept"));
    EXPECT_EQ(F_Keyboard.Value(), QStringLiteral("sec"));
    // The password is not added to the recent texts, and accepting ends password mode.
    EXPECT_EQ(F_Keyboard.TextRecent().ObjectCount(), 0);
    EXPECT_FALSE(F_Keyboard.PasswordMode());
}

TEST(KeyboardRecent, EqualValuesAndTheLimit)
{
    const testsupport::TScopedDefaultLocale german(testsupport::GermanLocale());
    TqzvKeyboardMRUList numbers;
    AddRecentValue(numbers, QStringLiteral("5.000"), true, 10);
    AddRecentValue(numbers, QStringLiteral("7"), true, 10);
    AddRecentValue(numbers, QStringLiteral("5"), true, 10);   // equal to 5.000: nothing changes
    AddRecentValue(numbers, QStringLiteral("7,0"), true, 10); // the locale's separator reads too
    // A value equal in number to one already listed adds nothing and keeps the existing text and
    // place.
    EXPECT_EQ(numbers.Texts(), (QStringList{"7", "5.000"}));
    AddRecentValue(numbers, QString(), true, 10); // values that read as no number do not fail
    AddRecentValue(numbers, QStringLiteral("-"), true, 10);
    AddRecentValue(numbers, QStringLiteral(" "), true, 10);
    // The empty text and - are kept as separate entries, newest first; the single space adds none.
    EXPECT_EQ(numbers.Texts(), (QStringList{"-", "", "7", "5.000"}));

    TqzvKeyboardMRUList texts;
    AddRecentValue(texts, QStringLiteral("part"), false, 10);
    // Part with a capital and a trailing space counts as equal to part.
    AddRecentValue(texts, QStringLiteral("Part "), false, 10);
    EXPECT_EQ(texts.Texts(), QStringList{"part"});
    // Eleven adds under a limit of 10 push part and 1 out, leaving 11 first and 2 last.
    for (int i = 1; i <= 11; ++i)
        AddRecentValue(texts, QString::number(i), false, 10);
    EXPECT_EQ(texts.ObjectCount(), 10);
    EXPECT_EQ(texts.Objects(0)->Text(), QStringLiteral("11"));
    EXPECT_EQ(texts.Objects(9)->Text(), QStringLiteral("2"));
    // An index past the end gives null.
    EXPECT_EQ(texts.Objects(10), nullptr);
    // With a limit of 0, x does not reach the front.
    AddRecentValue(texts, QStringLiteral("x"), false, 0);
    EXPECT_EQ(texts.Objects(0)->Text(), QStringLiteral("11"));
    // Delete with an index past the end or a negative one removes nothing.
    texts.Delete(10);
    texts.Delete(-1);
    EXPECT_EQ(texts.ObjectCount(), 10);
}

} // namespace
