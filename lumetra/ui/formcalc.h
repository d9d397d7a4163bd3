// The calculator dialog opened from the on-screen keyboard's pad: its accept key hands the shown
// value back to the keyboard, which adds it to the value being edited.
#pragma once

#include "lumetra/ui/calcengine.h"
#include "lumetra/ui/formkeyboard.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

namespace platform {
class IProgramStarter;
}

namespace lumetra {

class IQuestion;

// The desktop calculators looked for on PATH, in this order.
QStringList SystemCalculatorNames();
// The absolute path of the first of them found in Folders (PATH when empty); empty when none.
QString FindSystemCalculator(const QStringList &folders = {});

class TForm_Calc final : public QDialog, public ICalculatorDialog {
    Q_OBJECT
public:
    // The keyboard's numeric recent list receives copied values; Question shows the error;
    // Starter starts the system calculator. All three outlive the calculator.
    TForm_Calc(TForm_Keyboard *keyboard, IQuestion *question, platform::IProgramStarter *starter,
               QWidget *parent = nullptr);

    bool ShowCalculator() override;
    long double CalcResult() const override { return F_CalcResult; }

    // Where the system calculator is looked up (by default FindSystemCalculator on PATH).
    void SetCalculatorFinder(std::function<QString()> finder) { F_Finder = std::move(finder); }

    const TCalcEngine &Engine() const { return F_Engine; }
    // The keys by caption ("0".."9", "CE", "MS", "sqrt", "Accept", "Copy To Value Clipboard",
    // "Load System Calculator", "Cancel", ...).
    QPushButton *Key(const QString &caption) const;
    QString DisplayPanel() const;
    QLabel *MemoryLabel() const { return F_MemoryLabel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *AddKey(QWidget *parent, const QString &caption, const QRect &geometry);
    void Show();
    void ShowCalcError();
    void Operator(const QString &caption);
    void Memory(const QString &caption);
    void UpdateMemory(bool stored);

    TForm_Keyboard *F_Keyboard;
    IQuestion *F_Question;
    platform::IProgramStarter *F_Starter;
    std::function<QString()> F_Finder;
    TCalcEngine F_Engine;
    long double F_CalcResult = 0;
    QLabel *F_Display = nullptr;
    QLabel *F_MemoryLabel = nullptr;
    std::vector<QPushButton *> F_Keys;
};

} // namespace lumetra
