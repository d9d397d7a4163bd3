/*
 * A virtual keyboard dialog. Its top strip holds a message label and either an editable
 * recent-values combo or a password edit, and below it one tab page holds the full character
 * keyboard or the numeric pad. Every key edits the text model F_Edit, whether clicked on screen or
 * pressed on the physical keyboard (caught by the event filter). ShowEdit and RefocusEdit copy the
 * model into the visible edit with F_Syncing set, so the edit's textChanged handler does not feed
 * it back; text that reaches the edit another way is adopted into the model. A showing loads
 * F_Value into the model, fills the recent list and places the window. AcceptValue checks the text
 * against the input kind, and CloseKeyboard clears the edits and modes for the next use.
 */
#include "lumetra/ui/formkeyboard.h"

#include "lumetra/util/unitutil.h"
#include "lumetra/ui/apptitle.h"
#include "lumetra/ui/question.h"
#include "lumetra/ui/typednumbers.h"
#include "lumetra/ui/windowframe.h"
#include "lumetra/ui/xpbutton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace lumetra {

namespace {

// Height of the top strip (label and edit); UpdateLayout puts the tab pages directly below it.
constexpr int kStripHeight = 115;
// Fixed client sizes for pad mode and full-keyboard mode; UpdateLayout switches the dialog between
// them.
constexpr QSize kPadClient(235, 600);
constexpr QSize kKeyboardClient(915, 500);
constexpr int kKeyWidth = 52;

// Pixel size rather than point size, so the text is sized in the same pixel units as the keys'
// fixed geometry.
QFont PixelFont(const QString &family, int pixels, bool bold = true)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One row of character keys: unshifted texts, shifted texts, left edges.
struct TKeyRow {
    const char *unshifted;
    const char *shifted;
    // The loop walks these lefts and takes the character at the same index from both strings, so
    // each string must be at least as long as this list.
    std::initializer_list<int> lefts;
    int top;
    int height;
};

// The caption a text shows as: a "&" is written "&&" (a key hides the first "&" of its caption).
QString CaptionOf(const QString &text) { return text == u"&" ? QStringLiteral("&&") : text; }

// With no screen it centres on an 800x600 area at the origin. For example, a 915x500 window on a
// 1920x1080 screen at the origin gets (502, 290).
QPoint CentredOnScreen(const QWidget &window)
{
    const QScreen *screen = window.screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    return QPoint(area.left() + (area.width() - window.width()) / 2, area.top() + (area.height() - window.height()) / 2);
}

} // namespace

// Both panels must exist before WatchKeys, which filters only the children present then, and
// before the mode setters, which look keys up by name and use F_PadAlpha.
TForm_Keyboard::TForm_Keyboard(IQuestion *question, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), F_Question(question)
{
    setWindowTitle(QStringLiteral("Virtual Keyboard"));
    KeepFrame(*this, TFrameKind::NoButtons);
    setFont(PixelFont(QStringLiteral("Arial"), 16));
    BuildTopStrip();
    F_Pages = new QTabWidget(this);
    F_Pages->setTabPosition(QTabWidget::South);
    // On the tab bar alone: a style sheet on the whole page control hands the keys on its page the
    // application's font instead of the window's.
    F_Pages->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; }"));
    auto *page = new QWidget;
    F_Pages->addTab(page, QStringLiteral("Keyboard"));
    F_KeyboardPanel = new QWidget(page);
    F_KeyboardPanel->resize(900, 308);
    F_PadPanel = new QWidget(page);
    F_PadPanel->resize(228, 430);
    BuildKeyboardPanel();
    BuildPadPanel();
    WatchKeys();

    // These run while F_Created is false, so their UpdateLayout calls return early; the single
    // layout happens below.
    SetNumericOnly(false);
    SetNumericPad(false);
    SetPasswordMode(false);
    F_Created = true;
    UpdateLayout();
    // The window is at keyboard size here, so the pad's first position is the corner that centres
    // the keyboard-sized window; later showings use the corner saved in CloseKeyboard.
    const QPoint centre = CentredOnScreen(*this);
    F_PadTop = centre.y();
    F_PadLeft = centre.x();
}

// The combo and the password edit get the same geometry; SetPasswordMode shows only one of them.
void TForm_Keyboard::BuildTopStrip()
{
    F_TopStrip = new QWidget(this);
    F_Label = new QLabel(F_TopStrip);
    F_Label->setFont(PixelFont(QStringLiteral("Arial"), 16));
    F_Label->setStyleSheet(QStringLiteral("color: blue;"));
    F_Label->setWordWrap(true);
    F_Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont editFont = PixelFont(QStringLiteral("Arial"), 35);
    F_Combo = new QComboBox(F_TopStrip);
    F_Combo->setEditable(true);
    // Entering text never adds combo items; the list is refilled from the recent stores on each
    // showing.
    F_Combo->setInsertPolicy(QComboBox::NoInsert);
    F_Combo->setFont(editFont);
    F_PWEdit = new QLineEdit(F_TopStrip);
    F_PWEdit->setEchoMode(QLineEdit::Password);
    F_PWEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    F_PWEdit->setFont(editFont);
    for (QLineEdit *edit : {F_Combo->lineEdit(), F_PWEdit}) {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
        // Whatever reaches the edit other than through the keys (a mouse paste) becomes the value.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            // F_Syncing is set whenever the code itself writes the edits, so only outside changes
            // reach the model. A change in the hidden edit is ignored.
            if (!F_Syncing && edit == ActiveEdit())
                F_Edit.Adopt(edit->text(), edit->cursorPosition());
        });
    }
    // Picking an item from the drop-down makes it the whole value.
    connect(F_Combo, &QComboBox::activated, this, [this] { RecentChosen(); });
}

// Registers the key under its own text in F_Keys for Key(). With no focus of its own, a click
// leaves focus and caret in the edit.
TxpButton *TForm_Keyboard::AddCharKey(QWidget *panel, const QString &text, const QRect &geometry, const QFont &font)
{
    auto *key = new TxpButton(panel);
    key->setGeometry(geometry);
    key->setFont(font);
    key->SetCaption(CaptionOf(text));
    key->setFocusPolicy(Qt::NoFocus);
    F_Keys.emplace_back(text, key);
    return key;
}

// Not auto-default, so no key becomes the button that Enter would press; Enter is handled in
// HandleKey.
QPushButton *TForm_Keyboard::AddKey(QWidget *panel, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *key = new QPushButton(caption, panel);
    key->setGeometry(geometry);
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoDefault(false);
    F_Keys.emplace_back(name, key);
    return key;
}

void TForm_Keyboard::BuildKeyboardPanel()
{
    QWidget *panel = F_KeyboardPanel;
    const QFont letters = PixelFont(QStringLiteral("Arial"), 19);
    const QFont digits = PixelFont(QStringLiteral("Terminator Two"), 24);
    // Keys are 52 pixels wide at lefts about 55 or 56 apart, so neighbouring keys leave a small
    // gap.
    const TKeyRow rows[] = {
        {"`1234567890-=", "~!@#$%^&*()_+", {8, 63, 119, 174, 230, 286, 341, 397, 452, 508, 564, 619, 675}, 10, 52},
        {"qwertyuiop[]\\", "QWERTYUIOP{}|", {97, 153, 208, 264, 319, 375, 431, 486, 542, 597, 653, 710, 765}, 68, 52},
        {"asdfghjkl;'", "ASDFGHJKL:\"", {117, 172, 228, 283, 339, 395, 450, 506, 561, 617, 673}, 125, 53},
        {"zxcvbnm,./", "ZXCVBNM<>?", {135, 191, 246, 303, 359, 414, 470, 525, 581, 637}, 184, 53},
    };
    for (const TKeyRow &row : rows) {
        int i = 0;
        for (const int left : row.lefts) {
            const QString unshifted = QString(QLatin1Char(row.unshifted[i]));
            const QString shifted = QString(QLatin1Char(row.shifted[i]));
            ++i;
            // Only the top row's digits get the digit font; every other character key uses the
            // letter font.
            const bool digit = unshifted.at(0).isDigit();
            TxpButton *key = AddCharKey(panel, unshifted, QRect(left, row.top, kKeyWidth, row.height),
                                        digit ? digits : letters);
            // F_CharKeys keeps both texts so UpdateKeyCaptions can relabel the keys when Shift or
            // Caps changes.
            F_CharKeys.push_back({key, unshifted, shifted});
        }
    }
    // The lambda captures the index, not an element reference, so the entry is read at click time
    // and growth of the vector cannot leave it dangling.
    for (size_t i = 0; i < F_CharKeys.size(); ++i)
        connect(F_CharKeys[i].Button, &QAbstractButton::clicked, this, [this, i] { CharacterKey(F_CharKeys[i]); });

    // Space is registered like a character key but is not in F_CharKeys, so Shift never relabels
    // it. Like a character, it releases a one-shot Shift.
    TxpButton *space = AddCharKey(panel, QStringLiteral("Space"), QRect(208, 244, 374, 53), letters);
    connect(space, &QAbstractButton::clicked, this, [this] {
        InsertText(QStringLiteral(" "));
        ReleaseShift();
        RefocusEdit();
    });

    connect(AddKey(panel, QStringLiteral("BkSp"), QStringLiteral("BkSp"), QRect(729, 10, 63, 52)),
            &QPushButton::clicked, this, [this] { DeleteBeforeCaret(); });
    // Unlike the pad's Clear, this key also puts focus and caret back into the edit.
    connect(AddKey(panel, QStringLiteral("Clear ALL"), QStringLiteral("Clear ALL"), QRect(795, 10, 96, 52)),
            &QPushButton::clicked, this, [this] {
                ClearText();
                RefocusEdit();
            });
    QPushButton *cancel = AddKey(panel, QStringLiteral("Cancel"), QStringLiteral("Cancel"), QRect(8, 68, 86, 52));
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(cancel, &QPushButton::clicked, this, [this] { CancelKeyboard(); });
    // Named "Accept" for lookup but captioned "Enter".
    QPushButton *accept = AddKey(panel, QStringLiteral("Accept"), QStringLiteral("Enter"), QRect(730, 125, 136, 53));
    accept->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(accept, &QPushButton::clicked, this, [this] { AcceptValue(); });

    // Index 0 is the left Shift, 1 the right Shift and 2 Caps. ReleaseShift clears only 0 and 1,
    // so Caps stays down across characters.
    F_ShiftGroup[0] = AddKey(panel, QStringLiteral("Shift"), QStringLiteral("Shift"), QRect(8, 184, 124, 53));
    F_ShiftGroup[1] = AddKey(panel, QStringLiteral("Shift R"), QStringLiteral("Shift"), QRect(692, 184, 137, 53));
    F_ShiftGroup[2] = AddKey(panel, QStringLiteral("Caps"), QStringLiteral("Caps"), QRect(8, 125, 104, 53));
    // Made exclusive by hand in ShiftKey rather than through an exclusive QButtonGroup, because
    // such a group would not let a second press release the checked key.
    for (QPushButton *key : F_ShiftGroup) {
        key->setCheckable(true);
        connect(key, &QPushButton::clicked, this, [this, key] { ShiftKey(key); });
    }

    // An exclusive group keeps exactly one of Alpha and Numeric checked on this panel;
    // SetNumericPad keeps this pair in step with the pad's pair.
    auto *modes = new QButtonGroup(panel);
    QPushButton *alpha = AddKey(panel, QStringLiteral("Alpha"), QStringLiteral("Alpha"), QRect(10, 244, 84, 53));
    QPushButton *numeric = AddKey(panel, QStringLiteral("Numeric"), QStringLiteral("Numeric"), QRect(105, 244, 88, 53));
    numeric->setFont(PixelFont(QStringLiteral("Terminator Two"), 16));
    for (QPushButton *key : {alpha, numeric}) {
        key->setCheckable(true);
        modes->addButton(key);
    }
    connect(alpha, &QPushButton::clicked, this, [this] { SetNumericPad(false); });
    connect(numeric, &QPushButton::clicked, this, [this] { SetNumericPad(true); });
    connect(AddKey(panel, QStringLiteral("< Left"), QStringLiteral("< Left"), QRect(596, 244, 104, 53)),
            &QPushButton::clicked, this, [this] { CaretLeft(); });
    connect(AddKey(panel, QStringLiteral("Right >"), QStringLiteral("Right >"), QRect(708, 244, 103, 53)),
            &QPushButton::clicked, this, [this] { CaretRight(); });
}

void TForm_Keyboard::BuildPadPanel()
{
    QWidget *panel = F_PadPanel;
    const QFont digits = PixelFont(QStringLiteral("Terminator Two"), 24);
    const QFont signs = PixelFont(QStringLiteral("Terminator Two"), 19);
    struct TPadKey {
        const char *text;
        int left, top, width, height;
    };
    const TPadKey keys[] = {
        {"7", 7, 110, kKeyWidth, 52}, {"8", 59, 110, kKeyWidth, 52}, {"9", 112, 110, kKeyWidth, 52},
        {"4", 7, 162, kKeyWidth, 53}, {"5", 59, 162, kKeyWidth, 53}, {"6", 112, 162, kKeyWidth, 53},
        {"1", 7, 215, kKeyWidth, 51}, {"2", 59, 215, kKeyWidth, 51}, {"3", 112, 215, kKeyWidth, 51},
        {"0", 7, 266, 104, 52},       {"-", 166, 58, 56, 52},        {".", 112, 266, 53, 52},
    };
    // AddCharKey registers each pad key under its bare text. The rename below prefixes "Pad ",
    // because Key() returns the first match and would otherwise find the keyboard's own "7" or
    // "-". For example, "." becomes "Pad .", the name showEvent looks up.
    for (const TPadKey &k : keys) {
        const QString text = QString::fromLatin1(k.text);
        TxpButton *key = AddCharKey(panel, text, QRect(k.left, k.top, k.width, k.height),
                                    text.at(0).isDigit() ? digits : signs);
        F_Keys.back().first = QStringLiteral("Pad ") + text;
        // The pad's separator key types (and shows, see showEvent) the locale's decimal separator.
        connect(key, &QAbstractButton::clicked, this,
                [this, text] { PadKey(text == u"." ? QString(LocaleDecimalSeparator()) : text); });
    }
    connect(AddKey(panel, QStringLiteral("Pad < Left"), QStringLiteral("< Left"), QRect(7, 4, 104, 53)),
            &QPushButton::clicked, this, [this] { CaretLeft(); });
    connect(AddKey(panel, QStringLiteral("Pad Right >"), QStringLiteral("Right >"), QRect(112, 4, 110, 53)),
            &QPushButton::clicked, this, [this] { CaretRight(); });
    connect(AddKey(panel, QStringLiteral("Pad Clear"), QStringLiteral("Clear"), QRect(7, 58, 104, 52)),
            &QPushButton::clicked, this, [this] { ClearText(); });
    connect(AddKey(panel, QStringLiteral("Pad BK"), QStringLiteral("BK"), QRect(112, 58, 53, 52)),
            &QPushButton::clicked, this, [this] { DeleteBeforeCaret(); });
    QPushButton *calc = AddKey(panel, QStringLiteral("Pad Calc"), QStringLiteral("Calc"), QRect(166, 110, 56, 105));
    calc->setFont(PixelFont(QStringLiteral("Arial"), 14));
    connect(calc, &QPushButton::clicked, this, [this] { CalculatorKey(); });
    QPushButton *accept = AddKey(panel, QStringLiteral("Pad Accept"), QString(), QRect(166, 215, 56, 103));
    accept->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    accept->setText(QStringLiteral("OK"));
    connect(accept, &QPushButton::clicked, this, [this] { AcceptValue(); });
    connect(AddKey(panel, QStringLiteral("Pad Cancel"), QStringLiteral("Cancel"), QRect(7, 319, 215, 55)),
            &QPushButton::clicked, this, [this] { CancelKeyboard(); });

    auto *modes = new QButtonGroup(panel);
    // Kept in a field so SetNumericOnly can disable it and hold the user on the pad.
    F_PadAlpha = AddKey(panel, QStringLiteral("Pad Alpha"), QStringLiteral("Alpha"), QRect(8, 380, 100, 40));
    QPushButton *numeric = AddKey(panel, QStringLiteral("Pad Numeric"), QStringLiteral("Numeric"), QRect(117, 380, 103, 40));
    for (QPushButton *key : {F_PadAlpha, numeric}) {
        key->setCheckable(true);
        key->setFont(PixelFont(QStringLiteral("Terminator Two"), 19));
        modes->addButton(key);
    }
    connect(F_PadAlpha, &QPushButton::clicked, this, [this] { SetNumericPad(false); });
    connect(numeric, &QPushButton::clicked, this, [this] { SetNumericPad(true); });
}

void TForm_Keyboard::WatchKeys()
{
    // All typing goes through the form: it sees every key before its controls do.
    installEventFilter(this);
    // Widgets created after this point get no filter; the eventFilter also lets windows other than
    // the dialog keep their own keys.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// A linear search where the first match wins; it returns null for an unknown name. SetNumericPad
// and showEvent use the result unchecked, so the names they ask for must have been registered.
QAbstractButton *TForm_Keyboard::Key(const QString &name) const
{
    for (const auto &[keyName, button] : F_Keys)
        if (keyName == name)
            return button;
    return nullptr;
}

QLineEdit *TForm_Keyboard::ActiveEdit() const { return F_PasswordMode ? F_PWEdit : F_Combo->lineEdit(); }

QString TForm_Keyboard::EditText() const { return ActiveEdit()->text(); }

void TForm_Keyboard::ShowEdit()
{
    F_Syncing = true;
    ActiveEdit()->setText(F_Edit.Text());
    F_Syncing = false;
}

// Setting the text moves the edit's cursor, so the model's caret position is applied afterwards.
// Deselecting leaves no selection over the value.
void TForm_Keyboard::RefocusEdit()
{
    ShowEdit();
    QLineEdit *edit = ActiveEdit();
    edit->setFocus();
    edit->deselect();
    edit->setCursorPosition(F_Edit.CaretPos());
    edit->update();
}

void TForm_Keyboard::InsertText(const QString &s) { F_Edit.InsertText(s); }

// Shift works once: it is released after one character, while Caps stays down.
void TForm_Keyboard::CharacterKey(const TCharKey &key)
{
    InsertText(IsShifted() ? key.Shifted : key.Unshifted);
    ReleaseShift();
    RefocusEdit();
}

void TForm_Keyboard::PadKey(const QString &s)
{
    InsertText(s);
    RefocusEdit();
}

void TForm_Keyboard::DeleteBeforeCaret()
{
    F_Edit.DeleteBeforeCaret();
    RefocusEdit();
}

void TForm_Keyboard::CaretLeft()
{
    F_Edit.CaretLeft();
    RefocusEdit();
}

void TForm_Keyboard::CaretRight()
{
    F_Edit.CaretRight();
    RefocusEdit();
}

// Clears both model and widget but does not refocus; callers that want the caret back call
// RefocusEdit themselves.
void TForm_Keyboard::ClearText()
{
    F_Edit.ClearText();
    F_Syncing = true;
    if (F_PasswordMode)
        F_PWEdit->clear();
    else
        F_Combo->clear(); // empties the drop-down too, until the next showing
    F_Syncing = false;
}

bool TForm_Keyboard::IsShifted() const
{
    return std::any_of(F_ShiftGroup.begin(), F_ShiftGroup.end(), [](const QPushButton *key) { return key->isChecked(); });
}

// Because the key is checkable, its checked state has already toggled when this runs. If the press
// left it checked, the other two are released; if it unchecked it, the rest stay as they are. For
// example, with Caps down, pressing the left Shift checks Shift and releases Caps.
void TForm_Keyboard::ShiftKey(QPushButton *key)
{
    // At most one of the two Shift keys and Caps is down; a second press releases it.
    if (key->isChecked())
        for (QPushButton *other : F_ShiftGroup)
            if (other != key)
                other->setChecked(false);
    UpdateKeyCaptions();
}

void TForm_Keyboard::ReleaseShift()
{
    F_ShiftGroup[0]->setChecked(false);
    F_ShiftGroup[1]->setChecked(false);
    UpdateKeyCaptions();
}

// Only the keys in F_CharKeys are relabelled; Space and the pad keys keep their captions.
void TForm_Keyboard::UpdateKeyCaptions()
{
    const bool shifted = IsShifted();
    for (const TCharKey &key : F_CharKeys)
        key.Button->SetCaption(CaptionOf(shifted ? key.Shifted : key.Unshifted));
}

// This does nothing without a calculator. On accept, the calculator's result is added to the
// number read leniently from the edit, and the sum is written in the "0.000" pattern into the
// model. On cancel, F_Value still takes the edit's text.
void TForm_Keyboard::CalculatorKey()
{
    if (!F_Calculator)
        return;
    const bool accepted = F_Calculator->ShowCalculator();
    F_Value = ActiveEdit()->text();
    if (accepted) {
        F_Value = ShowTypedNumber(u"0.000", ReadTypedNumberLenient(F_Value) + F_Calculator->CalcResult());
        F_Edit.ReplaceText(F_Value);
    }
    RefocusEdit();
}

// Marks the value invalid. With no question dialog it shows no message, and the value is only
// flagged.
void TForm_Keyboard::Refuse(const QString &message)
{
    F_ValueValid = false;
    if (!F_Question)
        return;
    F_Question->SetShowCancel(false);
    F_Question->SetMessage(message);
    F_Question->ShowQuestion();
}

// The value is read from the visible edit, not the model. Input kinds other than file name,
// integer and float are not checked.
void TForm_Keyboard::AcceptValue()
{
    F_Value = ActiveEdit()->text();
    F_ValueValid = true;
    const QString quoted = u'"' + F_Value + u'"';
    if (F_InputKind == kFileName) {
        QString forbidden;
        if (!IsValidFileName(F_Value, forbidden))
            Refuse(quoted + QStringLiteral(" can not be used as the filename.\r\n\r\n"
                                           "Filenames can not contain the following characters: ")
                   + forbidden);
    } else if (F_InputKind == kInteger) {
        int value = 0;
        if (!TryTextToInt(F_Value, value))
            Refuse(QStringLiteral("The value entered: ") + quoted + QStringLiteral(" is not a valid integer value."));
    } else if (F_InputKind == kFloat) {
        long double value = 0;
        if (!TryReadTypedNumber(F_Value, value))
            Refuse(QStringLiteral("The value entered: ") + quoted
                   + QStringLiteral(" is not a valid floating point value."));
    }
    // Refused values and password entries never enter the recent lists.
    if (F_ValueValid && !F_PasswordMode)
        AddRecentValueOfKind(F_Value);
    F_Cancelled = false;
    // The dialog closes as accepted in every case; only F_ValueValid tells a refused value apart.
    CloseKeyboard(QDialog::Accepted);
}

void TForm_Keyboard::CancelKeyboard()
{
    F_Cancelled = true;
    CloseKeyboard(QDialog::Rejected);
}

void TForm_Keyboard::reject()
{
    // Closing the window any other way counts as the cancel key.
    CancelKeyboard();
}

// The edits are cleared under F_Syncing, and the numeric-only and password modes are reset for the
// next caller. Pad mode itself is kept. In pad mode the frame's corner is saved before done()
// hides the window, so the pad reopens where it was left.
void TForm_Keyboard::CloseKeyboard(int result)
{
    F_Syncing = true;
    F_Combo->setEditText(QString());
    F_PWEdit->clear();
    F_Syncing = false;
    F_Edit.ClearText();
    SetNumericOnly(false);
    SetPasswordMode(false);
    if (F_PadMode) {
        const QPoint corner = FrameGeometry(*this).topLeft();
        F_PadTop = corner.y();
        F_PadLeft = corner.x();
    }
    QDialog::done(result);
}

// Text and file-name values share one list, and every other kind uses the numeric list.
void TForm_Keyboard::AddRecentValueOfKind(const QString &s)
{
    const bool text = F_InputKind == kText || F_InputKind == kFileName;
    AddRecentValue(text ? F_TextRecent : F_NumericRecent, s, !text, F_MaxRecent);
}

void TForm_Keyboard::FillRecentValues()
{
    const bool text = F_InputKind == kText || F_InputKind == kFileName;
    F_Syncing = true;
    F_Combo->clear();
    F_Combo->addItems((text ? F_TextRecent : F_NumericRecent).Texts());
    F_Syncing = false;
}

void TForm_Keyboard::RecentChosen()
{
    F_Value = F_Combo->currentText();
    F_Edit.SetText(F_Value);
    RefocusEdit();
}

// Also stores the value among the recents so it appears in the drop-down. F_InputKind must be set
// first so the value lands in the right list.
void TForm_Keyboard::SetInitialValue(const QString &text)
{
    AddRecentValueOfKind(text);
    F_Value = text;
}

void TForm_Keyboard::SetMessage(const QString &text) { F_Label->setText(text); }

void TForm_Keyboard::SetPasswordMode(bool on)
{
    F_PasswordMode = on;
    F_PWEdit->setVisible(on);
    F_Combo->setVisible(!on);
}

// The pad is shown before the flag is set. Disabling the pad's Alpha key keeps the user on the
// pad; the keyboard's Alpha is hidden while the pad shows.
void TForm_Keyboard::SetNumericOnly(bool on)
{
    if (on && !F_PadMode)
        SetNumericPad(true);
    F_PadAlpha->setEnabled(!on);
    F_NumericOnly = on;
}

// Both panels' Alpha/Numeric pairs are set so the hidden panel agrees when it is shown again.
void TForm_Keyboard::SetNumericPad(bool pad)
{
    for (const QString &name : {QStringLiteral("Numeric"), QStringLiteral("Pad Numeric")})
        Key(name)->setChecked(pad);
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Pad Alpha")})
        Key(name)->setChecked(!pad);
    F_PadPanel->setVisible(pad);
    F_KeyboardPanel->setVisible(!pad);
    F_PadMode = pad;
    UpdateLayout();
}

// For example, in keyboard mode the edits are 908 wide and the pages start at y 115 with height
// 385.
void TForm_Keyboard::UpdateLayout()
{
    if (!F_Created)
        return;
    const QSize client = F_PadMode ? kPadClient : kKeyboardClient;
    setFixedSize(client);
    F_TopStrip->setGeometry(0, 0, client.width(), kStripHeight);
    const int width = client.width() - 7;
    F_Label->setGeometry(3, 2, width, 43);
    F_Combo->setGeometry(3, 54, width, 48);
    F_PWEdit->setGeometry(3, 54, width, 48);
    F_Pages->setGeometry(0, kStripHeight, client.width(), client.height() - kStripHeight);
}

void TForm_Keyboard::showEvent(QShowEvent *event)
{
    // The toolkit's own show event, as the window comes back from a minimise, is no new showing:
    // the value typed so far, the caret and the place stay as they were.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    // Refreshed on every showing, so the pad's separator key shows the current locale's decimal
    // separator.
    static_cast<TxpButton *>(Key(QStringLiteral("Pad .")))->SetCaption(QString(LocaleDecimalSeparator()));
    UpdateLayout();
    // The pad where it was last; the keyboard centred on the screen.
    const QScreen *screen = this->screen();
    // The pad, or any window with no screen, goes to the saved corner whatever its frame size; the
    // keyboard is centred on its screen.
    PlaceFrame(*this, F_PadMode || !screen ? [corner = QPoint(F_PadLeft, F_PadTop)](const QSize &) { return corner; }
                                           : CentredOn(screen->geometry()));
    setWindowTitle(ApplicationTitle());
    // Cleared at each showing, so a valid value can only come from an AcceptValue during this
    // showing.
    F_ValueValid = false;
    if (!F_PasswordMode)
        FillRecentValues();
    F_Edit.SetText(F_Value);
    F_Edit.SetReplaceOnFirstKey(true);
    RefocusEdit();
    F_Pages->setCurrentIndex(0);
    QDialog::showEvent(event);
    // Activation follows the base show handling, so the now-visible window takes the keyboard
    // focus.
    activateWindow();
}

// Every key press is consumed, so the edits never handle keys themselves; all changes go through
// the model.
bool TForm_Keyboard::HandleKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QString text = event->text();
    // Ctrl held together with Alt does not count as a control chord.
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);

    // Ctrl+C is caught either by its key code or by its control-character text, and cancels the
    // keyboard.
    if (control && (key == Qt::Key_C || text == QString(QChar(3)))) {
        CancelKeyboard();
        return true;
    }
    switch (key) {
    case Qt::Key_Shift:
        // A physical Shift or Caps press only ever checks its key. Key releases are not filtered,
        // so Shift stays latched until a character is typed from the screen keys.
        F_ShiftGroup[0]->setChecked(true);
        ShiftKey(F_ShiftGroup[0]);
        return true;
    case Qt::Key_CapsLock:
        F_ShiftGroup[2]->setChecked(true);
        ShiftKey(F_ShiftGroup[2]);
        return true;
    case Qt::Key_Left: CaretLeft(); return true;
    case Qt::Key_Right: CaretRight(); return true;
    case Qt::Key_NumLock: SetNumericPad(true); return true;
    case Qt::Key_Backspace: DeleteBeforeCaret(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: AcceptValue(); return true;
    default: break;
    }
    // Only printable characters enter the value; Escape, Tab and control keys do nothing.
    if (control || text.isEmpty())
        return true;
    for (const QChar c : text)
        if (!c.isPrint())
            return true;
    // Unlike the screen keys, typed text does not release Shift and does not move the focus.
    InsertText(text);
    ShowEdit();
    ActiveEdit()->setCursorPosition(F_Edit.CaretPos());
    return true;
}

bool TForm_Keyboard::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses are filtered for the dialog and all its children; the combo's drop-down is its
    // own window and is skipped.
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The recent values' drop-down list keeps its own keys.
        if (widget && widget->window() != this)
            return false;
        return HandleKey(static_cast<QKeyEvent *>(event));
    }
    // Accepting ShortcutOverride makes keys such as Backspace or Ctrl+C arrive as KeyPress events
    // here, instead of being taken by the edits' built-in shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            event->accept(); // keys reach the form, not the edits' own shortcuts
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lumetra
