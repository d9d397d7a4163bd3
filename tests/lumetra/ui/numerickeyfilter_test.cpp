// The numeric key filter and the number readers of the viewer's dialogs, in the C and German
// locales; the responsive wait.
#include "lumetra/ui/numerickeyfilter.h"
#include "lumetra/ui/typednumbers.h"
#include "lumetra/ui/waitstep.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace lumetra;
using testsupport::TScopedDefaultLocale;

class NumbersInLocale : public ::testing::TestWithParam<QLocale> {
protected:
    // "#" in a case stands for the locale's decimal separator.
    static QString Sep(QString text) { return text.replace(u'#', LocaleDecimalSeparator()); }
    TScopedDefaultLocale F_Locale{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Locales, NumbersInLocale,
                         ::testing::Values(testsupport::CLocale(), testsupport::GermanLocale()),
                         [](const auto &info) { return info.param == QLocale::c() ? "C" : "German"; });

struct FilterCase {
    const char *start;
    int selStart, selLength; // selection; selLength 0 puts the caret at selStart (-1: at the end)
    const char *typed;
    const char *expected;
};

TEST_P(NumbersInLocale, KeyFilterTable)
{
    const FilterCase cases[] = {
        {"", -1, 0, "12#5", "12#5"},
        {"", -1, 0, "1#2#3", "1#23"},     // one separator only
        {"", -1, 0, "1.5", "1#5"},        // "." enters as the locale's separator
        {"1#5", -1, 0, ".", "1#5"},
        {"1#5", -1, 0, ",", "1#5"},       // "," is a separator (German) or refused (C)
        {"", -1, 0, "-3-", "-3-"},        // minus anywhere
        {"", -1, 0, "1a+ 2e", "12"},      // letters, plus and blanks refused
        {"12#5", 1, 3, "3", "13"},        // typing over a selection replaces it in place
        {"12#5", 0, 2, "7", "7#5"},
        {"1#5", 1, 2, "#", "1#"},         // the selected separator no longer counts
        {"12", -1, 0, "\b", "1"},
        {"12#5", 1, 3, "\b", "1"},        // Backspace takes the selection
        {"12", 1, 0, "\r", "12"},         // Enter leaves the text
    };
    for (const FilterCase &c : cases) {
        QLineEdit edit;
        TNumericKeyFilter filter;
        edit.installEventFilter(&filter);
        edit.setText(Sep(QString::fromLatin1(c.start)));
        if (c.selLength > 0)
            edit.setSelection(c.selStart, c.selLength);
        else if (c.selStart >= 0)
            edit.setCursorPosition(c.selStart);
        for (QChar ch : Sep(QString::fromLatin1(c.typed))) {
            if (ch == u'\b')
                QTest::keyClick(&edit, Qt::Key_Backspace);
            else if (ch == u'\r')
                QTest::keyClick(&edit, Qt::Key_Return);
            else
                QTest::keyClick(&edit, ch.toLatin1());
        }
        EXPECT_EQ(edit.text(), Sep(QString::fromLatin1(c.expected))) << c.start << " + " << c.typed;
    }
}

TEST_P(NumbersInLocale, KeyFilterCodes)
{
    QLineEdit edit;
    edit.setText(Sep("1#5"));
    QChar key = u'a';
    NumericKeyFilter(&edit, key);
    EXPECT_EQ(key.unicode(), kKeyRefused);
    key = u'.';
    NumericKeyFilter(&edit, key);
    EXPECT_EQ(key.unicode(), kKeyRefused);
    key = u'7';
    NumericKeyFilter(&edit, key);
    EXPECT_EQ(key, QChar(u'7'));

    // A control that is no edit box swallows every character: Space does not toggle the box.
    QCheckBox box;
    key = u'7';
    NumericKeyFilter(&box, key);
    EXPECT_EQ(key.unicode(), kKeySwallowed);
    TNumericKeyFilter filter;
    box.installEventFilter(&filter);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isChecked());
}

TEST_P(NumbersInLocale, ReadersTakeEitherSeparatorAndShowTheLocales)
{
    long double v = 0;
    EXPECT_TRUE(TryReadTypedNumber(u"2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_TRUE(TryReadTypedNumber(Sep("2#5"), v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_TRUE(TryReadTypedNumber(u"  -7", v));
    EXPECT_EQ(v, -7.0L);
    EXPECT_FALSE(TryReadTypedNumber(u"1.5x", v));
    EXPECT_FALSE(TryReadTypedNumber(u"-", v));
    EXPECT_FALSE(TryReadTypedNumber(u"", v));
    EXPECT_FALSE(TryReadTypedNumber(u"inf", v));

    EXPECT_EQ(ReadTypedNumberLenient(Sep("12#500")), 12.5L);
    EXPECT_EQ(ReadTypedNumberLenient(u"12.5abc"), 12.5L);
    EXPECT_EQ(ReadTypedNumberLenient(u"abc"), 0.0L);
    EXPECT_EQ(ReadTypedNumberLenient(u""), 0.0L);
    EXPECT_EQ(ReadTypedNumberLenient(u"-"), 0.0L);

    EXPECT_EQ(ShowTypedNumber(u"0.000", 12.5L), Sep("12#500"));
    EXPECT_EQ(ShowTypedNumber(u"0.0000", 1234567.0L), Sep("1234567#0000"));
}

// Timers fire in the order they fall due, so the click armed before the wait, and the mark armed
// after the dropped continuations, settle the order however long the machine takes between steps.
TEST(WaitStep, ContinuesAfterTheTimeAndHandlesClicksMeanwhile)
{
    QPushButton button;
    int clicks = 0;
    bool waitingAtClick = false;
    TWaitStep wait;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        waitingAtClick = wait.Waiting();
    });
    QTimer::singleShot(0, &button, [&] { button.click(); });
    QElapsedTimer clock;
    clock.start();
    qint64 doneAt = -1;
    int clicksWhenDone = -1;
    wait.WaitWithMessages(std::chrono::milliseconds(150), [&] {
        doneAt = clock.elapsed();
        clicksWhenDone = clicks;
    });
    EXPECT_TRUE(wait.Waiting());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return doneAt >= 0; }, std::chrono::seconds(5)));
    EXPECT_GE(doneAt, 150);
    EXPECT_EQ(clicksWhenDone, 1);
    EXPECT_TRUE(waitingAtClick);
    EXPECT_FALSE(wait.Waiting());

    // Stop, and destroying the step, drop what was to follow: nothing has run once a later timer
    // has fired.
    bool ran = false;
    wait.WaitWithMessages(std::chrono::milliseconds(10), [&] { ran = true; });
    wait.Stop();
    EXPECT_FALSE(wait.Waiting());
    {
        TWaitStep other;
        other.WaitWithMessages(std::chrono::milliseconds(10), [&] { ran = true; });
    }
    bool later = false;
    QTimer::singleShot(std::chrono::milliseconds(30), Qt::PreciseTimer, &button, [&] { later = true; });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return later; }, std::chrono::seconds(5)));
    EXPECT_FALSE(ran);
}

} // namespace
