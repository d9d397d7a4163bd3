// The on-screen keyboard: a modal dialog with large keys that edits one value, as a full keyboard
// or a numeric pad, checks it by its input kind and offers the values used before.
#pragma once

#include "lumetra/ui/keyboardmru.h"
#include "lumetra/ui/keyboardtext.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace lumetra {

class IQuestion;
class TxpButton;

// The calculator as the keyboard's calculator key uses it.
class ICalculatorDialog {
public:
    virtual ~ICalculatorDialog() = default;
    // Shows the calculator modally; true when it was left with its accept key.
    virtual bool ShowCalculator() = 0;
    virtual long double CalcResult() const = 0;
};

class TForm_Keyboard final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kText = 0;
    static constexpr int kFileName = 1;
    static constexpr int kInteger = 2;
    static constexpr int kFloat = 3;
    static constexpr int kCharacterKeys = 47;

    // Question shows the refusal messages; it outlives the keyboard.
    explicit TForm_Keyboard(IQuestion *question, QWidget *parent = nullptr);
    void SetCalculator(ICalculatorDialog *calculator) { F_Calculator = calculator; }

    // Caller side, before showing.
    void SetInitialValue(const QString &text);
    void SetMessage(const QString &text);
    void SetPasswordMode(bool on);
    void SetNumericOnly(bool on);
    void SetNumericPad(bool pad);
    int InputKind() const { return F_InputKind; }
    void SetInputKind(int kind) { F_InputKind = kind; }

    // After showing.
    const QString &Value() const { return F_Value; }
    bool Cancelled() const { return F_Cancelled; }
    bool ValueValid() const { return F_ValueValid; }

    int CaretPos() const { return F_Edit.CaretPos(); }
    bool ReplaceOnFirstKey() const { return F_Edit.ReplaceOnFirstKey(); }
    bool PadMode() const { return F_PadMode; }
    bool NumericOnly() const { return F_NumericOnly; }
    bool PasswordMode() const { return F_PasswordMode; }
    int PadTop() const { return F_PadTop; }
    int PadLeft() const { return F_PadLeft; }
    bool IsShifted() const;
    TqzvKeyboardMRUList &TextRecent() { return F_TextRecent; }
    TqzvKeyboardMRUList &NumericRecent() { return F_NumericRecent; }
    int MaxRecent() const { return F_MaxRecent; }
    // The text of the active edit as shown.
    QString EditText() const;

    // The keys, for the window and for tests. Names: the character keys by their unshifted text
    // ("a", "1", "`"), "Space", "BkSp", "Clear ALL", "Caps", "Shift", "Shift R", "< Left",
    // "Right >", "Alpha", "Numeric", "Accept", "Cancel"; on the pad "Pad 0".."Pad 9", "Pad -",
    // "Pad .", "Pad < Left", "Pad Right >", "Pad Clear", "Pad BK", "Pad Calc", "Pad Accept",
    // "Pad Cancel", "Pad Alpha", "Pad Numeric".
    QAbstractButton *Key(const QString &name) const;
    QComboBox *ValueCombo() const { return F_Combo; }
    QLineEdit *PasswordEdit() const { return F_PWEdit; }
    QWidget *KeyboardPanel() const { return F_KeyboardPanel; }
    QWidget *PadPanel() const { return F_PadPanel; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TCharKey {
        TxpButton *Button;
        QString Unshifted;
        QString Shifted;
    };

    void BuildTopStrip();
    void BuildKeyboardPanel();
    void BuildPadPanel();
    TxpButton *AddCharKey(QWidget *panel, const QString &text, const QRect &geometry, const QFont &font);
    QPushButton *AddKey(QWidget *panel, const QString &name, const QString &caption, const QRect &geometry);
    void WatchKeys();

    QLineEdit *ActiveEdit() const;
    void ShowEdit();
    void RefocusEdit();
    void InsertText(const QString &s);
    void CharacterKey(const TCharKey &key);
    void PadKey(const QString &s);
    void DeleteBeforeCaret();
    void CaretLeft();
    void CaretRight();
    void ClearText();
    void ShiftKey(QPushButton *key);
    void ReleaseShift();
    void UpdateKeyCaptions();
    void CalculatorKey();
    void AcceptValue();
    void CancelKeyboard();
    void CloseKeyboard(int result);
    void AddRecentValueOfKind(const QString &s);
    void FillRecentValues();
    void UpdateLayout();
    void RecentChosen();
    void Refuse(const QString &message);
    bool HandleKey(QKeyEvent *event);

    IQuestion *F_Question;
    ICalculatorDialog *F_Calculator = nullptr;

    QWidget *F_TopStrip = nullptr;
    QLabel *F_Label = nullptr;
    QComboBox *F_Combo = nullptr;
    QLineEdit *F_PWEdit = nullptr;
    QTabWidget *F_Pages = nullptr;
    QWidget *F_KeyboardPanel = nullptr;
    QWidget *F_PadPanel = nullptr;
    std::vector<TCharKey> F_CharKeys;
    std::vector<std::pair<QString, QAbstractButton *>> F_Keys;
    std::array<QPushButton *, 3> F_ShiftGroup{}; // left Shift, right Shift, Caps
    QPushButton *F_PadAlpha = nullptr;

    TKeyboardText F_Edit;
    QString F_Value;
    bool F_Cancelled = false;
    bool F_PadMode = false;
    bool F_NumericOnly = false;
    int F_PadTop = 0;
    int F_PadLeft = 0;
    bool F_PasswordMode = false;
    int F_InputKind = kText;
    bool F_ValueValid = false;
    TqzvKeyboardMRUList F_TextRecent;
    TqzvKeyboardMRUList F_NumericRecent;
    int F_MaxRecent = 10;
    bool F_Created = false;
    bool F_Syncing = false;
};

} // namespace lumetra
