// The calculator's decimal edits (diameter, cut length, split angle, conversion factor) read what
// is typed with the project's number reader in every locale: "." or the locale's separator is the
// decimal point, group separators never read, and a text that does not read leaves the value as
// it was once the edit is finished.
#include "pivora/ui/convertdistances.h"
#include "uitesthelpers.h"

#include <QRadioButton>

#include <functional>
#include <optional>

using testsupport::TModalWatch;

namespace {

void TypeInto(QDoubleSpinBox &edit, const QString &text)
{
    EXPECT_TRUE(testsupport::TypeIntoDecimalEdit(edit, text)) << text.toStdString();
}

struct TLocaleCase {
    const char *Name;
    QLocale Locale;
};
void PrintTo(const TLocaleCase &c, std::ostream *out) { *out << c.Name; }

class DecimalEdits : public ::testing::TestWithParam<TLocaleCase> {};

TEST_P(DecimalEdits, ReadTheTypedTextWithTheProjectsReader)
{
    const testsupport::TScopedDefaultLocale locale(GetParam().Locale);
    const bool comma = GetParam().Locale.decimalPoint() == u',';
    testsupport::TRecordingMessages messages;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    pivora::TForm_Main window(&messages, false);
    window.SetSettingsFileName(dir.filePath(QStringLiteral("Pivora.cfg")));
    window.show();
    QApplication::processEvents();
    pivora::TPartEditor &part = window.Part();

    // The value a text gives, or none where it does not read (the value stays as it was).
    const struct {
        const char *Text;
        std::optional<double> Value;
    } texts[] = {
        {"38.1", 38.1},
        {"38,1", comma ? std::optional<double>(38.1) : std::nullopt},
        {"1.500,5", std::nullopt},
        {"1,500.5", std::nullopt},
        {"-2", -2},
        {"abc", std::nullopt},
        {"2e12", std::nullopt}, // beyond every edit's range
    };
    // Each edit: its control, where it is typed into (a dialog opens for two of them) and the
    // value the part then holds; the value it starts from.
    const struct {
        const char *Name;
        double Start;
        std::function<void(double)> SetStart;
        std::function<void(const QString &)> Type;
        std::function<double()> Held;
        bool TakesNegative;
    } edits[] = {
        {"Diameter", 25.4, [&](double v) { part.SetOutsideDiameter(v); },
         [&](const QString &t) { TypeInto(testsupport::Control<QDoubleSpinBox>(window, "RealEdit_OD"), t); },
         [&] { return static_cast<double>(part.OutsideDiameter()); }, true},
        {"Cut Length", 1000, [&](double v) { part.SetCutLength(v); },
         [&](const QString &t) { TypeInto(testsupport::Control<QDoubleSpinBox>(window, "RealEdit_CutLength"), t); },
         [&] { return static_cast<double>(part.CutLength()); }, true},
        {"Split at", 150,
         [&](double v) {
             pivora::TPartProperties p = part.Properties();
             p.SplitAngle = v;
             part.SetProperties(p);
         },
         [&](const QString &t) {
             const TModalWatch watch([&](QDialog *d) {
                 auto *form = qobject_cast<pivora::TForm_Properties *>(d);
                 ASSERT_NE(form, nullptr);
                 TypeInto(*form->RealEdit_SplitAtAngle, t);
                 d->accept();
             });
             testsupport::Control<QAction>(window, "Action_Properties").trigger();
             EXPECT_TRUE(watch.Acted());
         },
         [&] { return static_cast<double>(part.Properties().SplitAngle); }, false},
        // The factor multiplies a diameter of 1; the question names it as the edit then shows it.
        {"Convert by multiplying with", 1, [&](double v) { part.SetOutsideDiameter(v); },
         [&](const QString &t) {
             const TModalWatch watch([&](QDialog *d) {
                 auto *form = qobject_cast<pivora::TForm_ConvertDistances *>(d);
                 ASSERT_NE(form, nullptr);
                 form->RadioButton_ConvertOther->setChecked(true);
                 form->RealEdit_Factor->setValue(1);
                 TypeInto(*form->RealEdit_Factor, t);
                 d->accept();
             });
             messages.Answer = platform::TAnswer::Ok;
             testsupport::Control<QAction>(window, "Action_ConvertUnits").trigger();
             EXPECT_TRUE(watch.Acted());
         },
         [&] { return static_cast<double>(part.OutsideDiameter()); }, true},
    };
    for (const auto &edit : edits) {
        for (const auto &text : texts) {
            SCOPED_TRACE(std::string(edit.Name) + ": " + text.Text);
            edit.SetStart(edit.Start);
            messages.Questions.clear();
            edit.Type(QString::fromLatin1(text.Text));
            const bool taken = text.Value && (edit.TakesNegative || *text.Value > 0);
            EXPECT_DOUBLE_EQ(edit.Held(), taken ? *text.Value : edit.Start);
            if (std::string(edit.Name) == "Convert by multiplying with") {
                ASSERT_EQ(messages.Questions.size(), 1);
                const QString shown = GetParam().Locale.toString(taken ? *text.Value : 1.0, 'f', 3);
                EXPECT_TRUE(messages.Questions[0].contains(QStringLiteral("multiplying it with ") + shown))
                    << messages.Questions[0].toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DecimalEdits,
                         ::testing::Values(TLocaleCase{"C", testsupport::CLocale()},
                                           TLocaleCase{"German", testsupport::GermanLocale()}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
