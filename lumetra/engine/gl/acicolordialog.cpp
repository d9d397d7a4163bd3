/*
 * Lets the user pick a colour number from fifteen fixed swatches (tags 1..9 and 250..255), a
 * ByLayer button (256), a hidden ByBlock button (0) and a 24 x 10 palette of numbers 10..249
 * painted from a colour table. Each press goes through SelectFromControl or a button lambda, which
 * stores the number in F_SelectedColor, calls UpdateDisplay to refresh the edit text and the
 * preview panel, and then calls NotifyChange. NotifyChange calls OnNotifyChange, which the owning
 * TqzvglACIColorDialog turns into OnColorChange with the current selection. F_AllowLogical enables
 * or disables the logical buttons, and UpdateDisplay turns a selection of 0 or below into 7 while
 * it is off.
 */
#include "lumetra/engine/gl/acicolordialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace lumetra {

namespace {

// The palette covers 240 numbers: 24 columns of 10 consecutive numbers each.
constexpr int kFirstPaletteColor = 10;
constexpr int kLastPaletteColor = 249;
// Cells are 15 px wide but placed every 16 px, so a 1 px gap lies between neighbours and TagAt
// returns 0 there.
constexpr int kCellSize = 15;
constexpr int kCellPitch = 16;
constexpr int kFirstColumnLeft = 10;
constexpr int kEvenTop = 18;  // top of the cell of the darkest even colour of a column
constexpr int kOddTop = 104;  // top of the cell of the brightest odd colour of a column

struct TStandardSwatch {
    int Tag;
    QColor Color;
};

// These colours are fixed here and are not read from the colour table, unlike the palette cells
// and the preview panel.
const std::array<TStandardSwatch, 9> kStandardSwatches{{
    {1, QColor(255, 0, 0)},
    {2, QColor(255, 255, 0)},
    {3, QColor(0, 255, 0)},
    {4, QColor(0, 255, 255)},
    {5, QColor(0, 0, 255)},
    {6, QColor(255, 0, 255)},
    {7, QColor(0, 0, 0)},
    {8, QColor(128, 128, 128)},
    {9, QColor(192, 192, 192)},
}};

// Taken in order, these become the swatches tagged 250..255 in the dialog constructor.
const std::array<int, 6> kGreyShades{0x54, 0x76, 0x98, 0xBB, 0xDD, 0xFF};

// Asks the colour list for the float RGB of a colour number, packs it into a $00BBGGRR value and
// unpacks that into a QColor. rgb starts at black before the lookup.
QColor TableColor(const TqzvglColorsList &colors, int aci)
{
    TqzvglColor3 rgb{0, 0, 0};
    colors.AciToRgb(aci, rgb, true);
    return ColorOfValue(RGBFloatsToTColor(rgb[0], rgb[1], rgb[2]));
}

// Maps 0 to BYBLOCK, 1..7 to a name and 256 to BYLAYER. Every other number is printed in decimal,
// so 8 gives "8" and 250 gives "250".
QString ColorText(int aci)
{
    static const std::array<const char *, 7> names{"Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White"};
    if (aci == 0)
        return QStringLiteral("BYBLOCK");
    if (aci >= 1 && aci <= 7)
        return QString::fromLatin1(names[static_cast<size_t>(aci - 1)]);
    if (aci == 256)
        return QStringLiteral("BYLAYER");
    return QString::number(aci);
}

} // namespace

// ---- palette

TqzvglACIPalette::TqzvglACIPalette(const TqzvglColorsList *colors, QWidget *parent)
    : QWidget(parent), F_Colors(colors)
{
}

QRect TqzvglACIPalette::CellRect(int aci)
{
    if (aci < kFirstPaletteColor || aci > kLastPaletteColor)
        return {};
    // Worked examples: 10 gives column 0 with k 0, so the cell is at (10, 18+4*16 = 82). 11 has k
    // 1, so its cell is at (10, 104). 18 is at (10, 18) and 19 at (10, 168). 249 gives column 23,
    // so its cell is at (378, 168), the last one inside the 433-wide group.
    const int column = (aci - kFirstPaletteColor) / 10;
    const int k = (aci - kFirstPaletteColor) % 10;
    const int left = kFirstColumnLeft + column * kCellPitch;
    // Even numbers: brightest at the bottom of the upper half; odd: brightest at the top of the lower.
    const int top = k % 2 == 0 ? kEvenTop + (4 - k / 2) * kCellPitch : kOddTop + (k / 2) * kCellPitch;
    return {left, top, kCellSize, kCellSize};
}

// Scans all 240 cells in turn. Points in the gaps, between the two halves (y 98..103) or outside
// the grid give 0.
int TqzvglACIPalette::TagAt(QPoint pos)
{
    for (int aci = kFirstPaletteColor; aci <= kLastPaletteColor; ++aci)
        if (CellRect(aci).contains(pos))
            return aci;
    return 0;
}

void TqzvglACIPalette::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Every paint reads each cell afresh from the table, so calling update() is enough to show
    // changes made to the table.
    for (int aci = kFirstPaletteColor; aci <= kLastPaletteColor; ++aci)
        painter.fillRect(CellRect(aci), TableColor(*F_Colors, aci));
}

void TqzvglACIPalette::mousePressEvent(QMouseEvent *event)
{
    // A press that hits no cell gives 0 and emits nothing.
    const int aci = TagAt(event->position().toPoint());
    if (aci > 0)
        emit CellPressed(aci);
}

// ---- swatch panel

TqzvglSwatchPanel::TqzvglSwatchPanel(int tag, QColor color, QWidget *parent)
    : QFrame(parent), F_Tag(tag), F_Color(color)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void TqzvglSwatchPanel::SetColor(QColor color)
{
    // Setting the same colour again skips the repaint.
    if (color == F_Color)
        return;
    F_Color = color;
    update();
}

void TqzvglSwatchPanel::paintEvent(QPaintEvent *event)
{
    // The base class draws the sunken border first; the fill then stays inside it through
    // contentsRect().
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), F_Color);
}

void TqzvglSwatchPanel::mousePressEvent(QMouseEvent *)
{
    emit Pressed(F_Tag);
}

// ---- dialog

TqzvglDialog_ACIColor::TqzvglDialog_ACIColor(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Color"));
    // Every child below is placed at absolute coordinates, which only fit this fixed size.
    setFixedSize(445, 370);
    setFont(QFont(QStringLiteral("MS Sans Serif")));

    auto *standard = new QGroupBox(QStringLiteral("Standard Colors"), this);
    standard->setGeometry(6, 6, 194, 48);
    for (size_t i = 0; i < kStandardSwatches.size(); ++i) {
        auto *swatch = new TqzvglSwatchPanel(kStandardSwatches[i].Tag, kStandardSwatches[i].Color, standard);
        // Swatch i sits at x = 8 + 20i. The ninth standard swatch therefore ends at 186, inside
        // the 194-wide group.
        swatch->setGeometry(8 + static_cast<int>(i) * 20, 22, 18, 18);
        // Keyed by tag so that Swatch(tag) can find the panel. The grey loop adds its six tags to
        // the same map.
        F_Swatches[swatch->Tag()] = swatch;
    }

    auto *greys = new QGroupBox(QStringLiteral("Gray Shades and Logical Colors"), this);
    greys->setGeometry(206, 6, 233, 48);
    for (size_t i = 0; i < kGreyShades.size(); ++i) {
        const int shade = kGreyShades[i];
        auto *swatch = new TqzvglSwatchPanel(250 + static_cast<int>(i), QColor(shade, shade, shade), greys);
        swatch->setGeometry(8 + static_cast<int>(i) * 20, 22, 18, 18);
        F_Swatches[swatch->Tag()] = swatch;
    }
    F_Button3 = new QPushButton(QStringLiteral("ByLayer"), greys);
    F_Button3->setGeometry(130, 18, 46, 25);
    F_Button4 = new QPushButton(QStringLiteral("ByBlock"), greys);
    F_Button4->setGeometry(180, 18, 46, 25);
    // Hidden, but RefreshSwatches still enables or disables it together with ByLayer.
    F_Button4->setVisible(false);
    // Runs after both groups are filled, so it connects all fifteen swatches. Swatches added after
    // this loop would stay unconnected.
    for (const auto &[tag, swatch] : F_Swatches)
        connect(swatch, &TqzvglSwatchPanel::Pressed, this, &TqzvglDialog_ACIColor::SwatchPressed);

    auto *full = new QGroupBox(QStringLiteral("Full Color Pallate"), this);
    full->setGeometry(6, 60, 433, 194);
    // The palette keeps a pointer to the dialog's own F_Colors member. That member lives exactly
    // as long as the dialog, which also owns the palette.
    F_Palette = new TqzvglACIPalette(&F_Colors, full);
    // The palette covers the whole group, including its title strip; the cells start at y 18.
    F_Palette->setGeometry(0, 0, full->width(), full->height());
    connect(F_Palette, &TqzvglACIPalette::CellPressed, this, &TqzvglDialog_ACIColor::SelectFromControl);

    auto *label = new QLabel(QStringLiteral("Color"), this);
    label->setGeometry(12, 268, 40, 21);
    // The edit's text is replaced by ColorText (for example "BYLAYER") as soon as UpdateDisplay
    // first runs.
    F_Edit1 = new QLineEdit(QStringLiteral("ByLayer"), this);
    F_Edit1->setFont(QFont(QStringLiteral("Arial")));
    F_Edit1->setGeometry(56, 266, 120, 25);
    // The preview panel is tagged 256, but its Pressed signal is never connected.
    F_Panel3 = new TqzvglSwatchPanel(256, Qt::black, this);
    F_Panel3->setGeometry(184, 266, 27, 25);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(270, 330, 80, 28);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(356, 330, 80, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons set their values directly because SelectFromControl drops tags of 0 or below,
    // which would lose ByBlock's 0.
    connect(F_Button3, &QPushButton::clicked, this, [this] {
        F_SelectedColor = 256;
        UpdateDisplay();
        NotifyChange();
    });
    connect(F_Button4, &QPushButton::clicked, this, [this] {
        F_SelectedColor = 0;
        UpdateDisplay();
        NotifyChange();
    });
}

TqzvglSwatchPanel *TqzvglDialog_ACIColor::Swatch(int tag) const
{
    const auto found = F_Swatches.find(tag);
    return found == F_Swatches.end() ? nullptr : found->second;
}

// Does not call NotifyChange: only selections made by the user report a change. The number is not
// range-checked here.
void TqzvglDialog_ACIColor::SetSelectedColor(int aci)
{
    F_SelectedColor = aci;
    UpdateDisplay();
}

void TqzvglDialog_ACIColor::SetAllowLogical(bool allow)
{
    F_AllowLogical = allow;
    RefreshSwatches();
}

void TqzvglDialog_ACIColor::showEvent(QShowEvent *event)
{
    // Refreshing before the base showEvent means the buttons, palette and display are already
    // current when the dialog appears.
    RefreshSwatches();
    QDialog::showEvent(event);
}

void TqzvglDialog_ACIColor::RefreshSwatches()
{
    F_Button3->setEnabled(F_AllowLogical);
    F_Button4->setEnabled(F_AllowLogical);
    F_Palette->update();
    UpdateDisplay();
}

void TqzvglDialog_ACIColor::UpdateDisplay()
{
    // With logical colours off, ByBlock (0) or any negative number becomes 7. ByLayer (256) passes
    // unchanged. The stored selection itself is rewritten, not just how it is shown.
    if (!F_AllowLogical && F_SelectedColor <= 0)
        F_SelectedColor = 7;
    // 256 and above preview as black. All other numbers, including 1..9 and 250..255, come from
    // the table rather than from the swatch colours.
    F_Panel3->SetColor(F_SelectedColor >= 256 ? QColor(Qt::black) : TableColor(F_Colors, F_SelectedColor));
    F_Edit1->setText(ColorText(F_SelectedColor));
}

void TqzvglDialog_ACIColor::SelectFromControl(int tag)
{
    // Drops 0 and negative tags.
    if (tag <= 0)
        return;
    F_SelectedColor = tag;
    UpdateDisplay();
    NotifyChange();
}

void TqzvglDialog_ACIColor::SwatchPressed(int tag)
{
    // The standard and grey swatches report their change a second time.
    SelectFromControl(tag);
    NotifyChange();
}

void TqzvglDialog_ACIColor::NotifyChange()
{
    // With no handler set, a change is not reported anywhere.
    if (OnNotifyChange)
        OnNotifyChange();
}

// ---- owner

TqzvglACIColorDialog::TqzvglACIColorDialog(QWidget *owner)
    : F_Dialog(std::make_unique<TqzvglDialog_ACIColor>(owner))
{
    // Reads the selection at the moment of each notification. The lambda captures this, which is
    // why the owner cannot be copied.
    F_Dialog->OnNotifyChange = [this] {
        if (OnColorChange)
            OnColorChange(this, F_Dialog->SelectedColor());
    };
}

TqzvglACIColorDialog::~TqzvglACIColorDialog() = default;

int TqzvglACIColorDialog::SelectedColor() const
{
    return F_Dialog->SelectedColor();
}

void TqzvglACIColorDialog::SetSelectedColor(int aci)
{
    F_Dialog->SetSelectedColor(aci);
}

bool TqzvglACIColorDialog::AllowLogical() const
{
    return F_Dialog->AllowLogical();
}

// Because the dialog refreshes at once, turning logical colours off can change the selection to 7
// immediately.
void TqzvglACIColorDialog::SetAllowLogical(bool allow)
{
    F_Dialog->SetAllowLogical(allow);
}

} // namespace lumetra
