/*
 * Builds the calculator dialog at fixed pixel positions, wires each key to a TCalcEngine step and
 * copies the engine's display text into the display label after each step. Every key is kept in
 * F_Keys and found again by the caption stored in its "calcKey" property. Failing operator or
 * memory keys show a message through IQuestion and then reset the engine. Accept parses the shown
 * text into CalcResult and closes the dialog. Other keys copy the display into the keyboard's
 * recent values or start an external calculator found by the finder. Each non-spontaneous show
 * resets the display and centres the dialog on its opener.
 */
#include "lumetra/ui/formcalc.h"

#include "lumetra/ui/apptitle.h"
#include "lumetra/ui/question.h"
#include "lumetra/ui/typednumbers.h"
#include "lumetra/ui/windowframe.h"
#include "platform/programstarter.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>

namespace lumetra {

namespace {

QFont PixelFont(int pixels)
{
    // Bold Arial at a pixel size, so the text fits the fixed key geometry whatever the screen's
    // DPI.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QStringList SystemCalculatorNames()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

QString FindSystemCalculator(const QStringList &folders)
{
    for (const QString &name : SystemCalculatorNames()) {
        // An empty folder list makes Qt search the system PATH; the first name found wins, so the
        // list order is the preference order.
        const QString path = QStandardPaths::findExecutable(name, folders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

TForm_Calc::TForm_Calc(TForm_Keyboard *keyboard, IQuestion *question, platform::IProgramStarter *starter,
                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      F_Keyboard(keyboard),
      F_Question(question), F_Starter(starter), F_Finder([] { return FindSystemCalculator(); })
{
    setWindowTitle(QStringLiteral("Form_Calc"));
    KeepFrame(*this, TFrameKind::Dialog);
    // Every child below is placed by absolute pixel coordinates within this fixed size.
    setFixedSize(502, 461);

    auto *strip = new QFrame(this);
    strip->setGeometry(25, 6, 453, 31);
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    F_Display = new QLabel(ShowTypedNumber(u"0.000", 0), this);
    F_Display->setGeometry(44, 7, 418, 29); // within the white strip, room for the tallest fonts
    F_Display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    F_Display->setFont(PixelFont(19));

    auto *panel = new QFrame(this);
    panel->setGeometry(23, 40, 457, 313);
    panel->setFrameShape(QFrame::StyledPanel);
    F_MemoryLabel = new QLabel(QStringLiteral("Value Stored in Memory: ") + ShowTypedNumber(u"0.000", 0), panel);
    F_MemoryLabel->setGeometry(31, 4, 400, 20);
    F_MemoryLabel->setStyleSheet(QStringLiteral("color: #87cefa;"));
    // Greyed out until a value is stored in memory.
    F_MemoryLabel->setEnabled(false);

    struct TKeyPlace {
        const char *caption;
        int left, top, width;
    };
    const TKeyPlace keys[] = {
        {"CE", 31, 28, 103}, {"C", 138, 28, 103}, {"Backspace", 306, 28, 124},
        {"MC", 31, 85, 50},  {"7", 96, 85, 50},   {"8", 147, 85, 50},  {"9", 198, 85, 50},  {"/", 265, 85, 50},  {"sqrt", 316, 85, 50},
        {"MR", 31, 136, 50}, {"4", 96, 136, 50},  {"5", 147, 136, 50}, {"6", 198, 136, 50}, {"*", 265, 136, 50}, {"%", 316, 136, 50},
        {"MS", 31, 187, 50}, {"1", 96, 187, 50},  {"2", 147, 187, 50}, {"3", 198, 187, 50}, {"-", 265, 187, 50}, {"1/x", 316, 187, 50},
        {"M+", 31, 238, 50}, {"0", 96, 238, 50},  {"+/-", 147, 238, 50}, {".", 198, 238, 50}, {"+", 265, 238, 50}, {"=", 316, 238, 50},
    };
    for (const TKeyPlace &k : keys) {
        const QString caption = QString::fromLatin1(k.caption);
        QPushButton *key = AddKey(panel, caption, QRect(k.left, k.top, k.width, 50));
        if (caption.size() == 1 && caption.at(0).isDigit()) {
            key->setObjectName(QStringLiteral("btn") + caption);
            // The digit is the last character of the key's name.
            connect(key, &QPushButton::clicked, this, [this, key] {
                F_Engine.Digit(key->objectName().back().digitValue());
                Show();
            });
        } else if (QStringList{"/", "*", "-", "+", "%", "sqrt", "1/x", "="}.contains(caption)) {
            connect(key, &QPushButton::clicked, this, [this, caption] { Operator(caption); });
        } else if (caption.startsWith(u'M')) {
            connect(key, &QPushButton::clicked, this, [this, caption] { Memory(caption); });
        }
    }
    // Wires a key to a no-argument engine step followed by a display refresh; Key finds it by
    // caption, so this must run after the loop has created the keys.
    auto simple = [this](const QString &caption, void (TCalcEngine::*step)()) {
        connect(Key(caption), &QPushButton::clicked, this, [this, step] {
            (F_Engine.*step)();
            Show();
        });
    };
    simple(QStringLiteral("."), &TCalcEngine::Point);
    simple(QStringLiteral("+/-"), &TCalcEngine::PlusMinus);
    simple(QStringLiteral("Backspace"), &TCalcEngine::Backspace);
    simple(QStringLiteral("CE"), &TCalcEngine::ClearEntry);
    simple(QStringLiteral("C"), &TCalcEngine::Clear);
    // MC and MR stay off until MS or M+ succeeds.
    Key(QStringLiteral("MC"))->setEnabled(false);
    Key(QStringLiteral("MR"))->setEnabled(false);

    // Registered as "Accept" though labelled OK, so Key("Accept") still finds it.
    QPushButton *accept = AddKey(panel, QStringLiteral("Accept"), QRect(374, 85, 57, 203));
    accept->setText(QStringLiteral("OK"));
    accept->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(accept, &QPushButton::clicked, this, [this] {
        // Parses the label's text, which is what the user sees, rather than reading the engine.
        F_CalcResult = ReadTypedNumberLenient(F_Display->text());
        done(QDialog::Accepted);
    });
    connect(AddKey(this, QStringLiteral("Copy To Value Clipboard"), QRect(24, 356, 288, 49)), &QPushButton::clicked,
            this, [this] {
                // Without a keyboard the copy does nothing; otherwise the display text goes into
                // its numeric recent list, capped at MaxRecent.
                if (F_Keyboard)
                    PushRecentValue(F_Keyboard->NumericRecent(), F_Engine.DisplayText(), F_Keyboard->MaxRecent());
            });
    connect(AddKey(this, QStringLiteral("Load System Calculator"), QRect(24, 407, 288, 46)), &QPushButton::clicked,
            this, [this] {
                // An unset finder counts as finding nothing.
                const QString program = F_Finder ? F_Finder() : QString();
                if (!program.isEmpty() && F_Starter)
                    F_Starter->Start(program, {}, QString()); // its outcome is not ours to report
            });
    connect(AddKey(this, QStringLiteral("Cancel"), QRect(316, 356, 164, 97)), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });
}

QPushButton *TForm_Calc::AddKey(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *key = new QPushButton(caption, parent);
    key->setGeometry(geometry);
    // Longer captions such as "Backspace" get 16 pixels, short ones such as "sqrt" 19.
    key->setFont(PixelFont(caption.size() > 4 ? 16 : 19));
    key->setAutoDefault(false);
    // The caption stays in this property even when the shown text changes later, as it does for
    // Accept and the separator key.
    key->setProperty("calcKey", caption);
    F_Keys.push_back(key);
    return key;
}

QPushButton *TForm_Calc::Key(const QString &caption) const
{
    // A linear search; an unknown caption gives nullptr, and the callers in this file use the
    // result without checking.
    for (QPushButton *key : F_Keys)
        if (key->property("calcKey").toString() == caption)
            return key;
    return nullptr;
}

QString TForm_Calc::DisplayPanel() const { return F_Display->text(); }

void TForm_Calc::Show() { F_Display->setText(F_Engine.DisplayText()); }

void TForm_Calc::ShowCalcError()
{
    if (F_Question) {
        F_Question->SetShowCancel(false);
        F_Question->SetMessage(QStringLiteral("There was a error making the calculation.\r\n"
                                              "Some data was invalid. The calculator will be reset."));
        F_Question->ShowQuestion();
    }
    // The engine is reset even when no question dialog is set.
    F_Engine.Clear();
    Show();
}

void TForm_Calc::Operator(const QString &caption)
{
    if (!F_Engine.Operator(caption)) {
        ShowCalcError();
        return;
    }
    Show();
}

void TForm_Calc::Memory(const QString &caption)
{
    if (caption == u"MS" || caption == u"M+") {
        // MS or M+; a failure shows the error and leaves the memory keys as they were.
        if (!(caption == u"MS" ? F_Engine.MemoryStore() : F_Engine.MemoryAdd())) {
            ShowCalcError();
            return;
        }
        UpdateMemory(true);
    } else if (caption == u"MC") {
        F_Engine.MemoryClear();
        // MC disables the keys again while the label shows the cleared value.
        UpdateMemory(false);
    } else if (caption == u"MR") {
        F_Engine.MemoryRecall();
        Show();
    }
}

void TForm_Calc::UpdateMemory(bool stored)
{
    Key(QStringLiteral("MC"))->setEnabled(stored);
    Key(QStringLiteral("MR"))->setEnabled(stored);
    F_MemoryLabel->setText(F_Engine.MemoryLabel());
    F_MemoryLabel->setEnabled(stored);
}

// Modal; true only when the dialog closed through Accept.
bool TForm_Calc::ShowCalculator() { return exec() == QDialog::Accepted; }

void TForm_Calc::showEvent(QShowEvent *event)
{
    // The toolkit's own show event, as the window comes back from a minimise, is no new showing:
    // the display, the focus and the place stay as they were.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    setWindowTitle(ApplicationTitle());
    // The separator key shows (and types) the locale's decimal separator.
    Key(QStringLiteral("."))->setText(QString(LocaleDecimalSeparator()));
    // Only the display is reset; the accumulator, pending operator and memory carry over from the
    // last showing.
    F_Engine.ShowInDisplay(QStringLiteral("0"));
    Show();
    // The finder runs on every showing, and the key is disabled when it finds nothing.
    Key(QStringLiteral("Load System Calculator"))->setEnabled(F_Finder && !F_Finder().isEmpty());
    // Centred on the window that opens it.
    if (const QWidget *opener = parentWidget())
        PlaceFrame(*this, CentredOn(FrameGeometry(*opener)));
    QDialog::showEvent(event);
    // Focus is set after the base show event so that it lands on the OK key.
    Key(QStringLiteral("Accept"))->setFocus();
}

} // namespace lumetra
