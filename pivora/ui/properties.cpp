/*
 * A tabbed dialog whose widgets are the only storage for a part's properties, covering decimal
 * places, LRA column names and autosize, and the split angle. ShowProperties pushes a
 * TPartProperties into the widgets through the setters, and Properties() reads them back through
 * the getters. A round trip returns the values after the widgets have limited them. The font page
 * works on whatever widget SetGeneralPanel was given. Its label is refreshed on every show and
 * after each font change, so it reflects changes made elsewhere.
 */
#include "pivora/ui/properties.h"

#include "pivora/formats/settings.h"
#include "pivora/ui/decimaledit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pivora {

namespace {

// Each default name is used twice: as the fixed row header and as the initial editable cell text.
const char *const kDefaultNames[4] = {"Length", "Rotation", "Bend", "Radius"};

// QSpinBox clamps setValue to the range, so SetAngleDecimals(12) leaves 8 and a negative value
// leaves 0.
QSpinBox *DecimalSpin(int value)
{
    auto *spin = new QSpinBox;
    spin->setRange(0, 8);
    spin->setValue(value);
    return spin;
}

} // namespace

QFont WithReadableSize(QFont font)
{
    // Only point-sized fonts are clamped; a font sized in pixels reports a point size of -1 and
    // passes through unchanged.
    if (font.pointSize() > 0)
        font.setPointSize(std::clamp(font.pointSize(), kMinFontSize, kMaxFontSize));
    return font;
}

TForm_Properties::TForm_Properties(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Properties"));
    resize(752, 450);
    auto *outer = new QVBoxLayout(this);
    PageControl = new QTabWidget;
    outer->addWidget(PageControl);

    auto *decimals = new QWidget;
    auto *dl = new QVBoxLayout(decimals);
    SpinEdit_Angle = DecimalSpin(2);
    SpinEdit_DistanceMM = DecimalSpin(2);
    SpinEdit_DistanceINCH = DecimalSpin(3);
    const std::pair<const char *, QSpinBox *> rows[] = {{"Decimal Places For Angles", SpinEdit_Angle},
                                                        {"Decimal Places For MM Distances", SpinEdit_DistanceMM},
                                                        {"Decimal Places For INCH Distances", SpinEdit_DistanceINCH}};
    for (const auto &[caption, spin] : rows) {
        auto *line = new QHBoxLayout;
        line->addWidget(spin);
        line->addWidget(new QLabel(QString::fromLatin1(caption)));
        line->addStretch();
        dl->addLayout(line);
    }
    dl->addStretch();
    PageControl->addTab(decimals, QStringLiteral("  Decimal Places"));

    auto *lraPage = new QWidget;
    auto *ll = new QVBoxLayout(lraPage);
    sCheckBox_LRAcellAutosize = new QCheckBox(QStringLiteral("Automatic Resizing of LRA Grid Cells"));
    sCheckBox_LRAcellAutosize->setChecked(true);
    ll->addWidget(sCheckBox_LRAcellAutosize);
    ll->addWidget(new QLabel(QStringLiteral("Names for Each Column")));
    // Four rows by one column, where row i holds ColumnName(i).
    AdvStringGrid_ColumnNames = new QTableWidget(4, 1);
    AdvStringGrid_ColumnNames->horizontalHeader()->hide();
    AdvStringGrid_ColumnNames->horizontalHeader()->setStretchLastSection(true);
    // The row headers carry the default names, so they get room to stay readable.
    AdvStringGrid_ColumnNames->verticalHeader()->setMinimumWidth(150);
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(kDefaultNames[i]);
        AdvStringGrid_ColumnNames->setVerticalHeaderItem(i, new QTableWidgetItem(name));
        AdvStringGrid_ColumnNames->setItem(i, 0, new QTableWidgetItem(name));
    }
    ll->addWidget(AdvStringGrid_ColumnNames);
    PageControl->addTab(lraPage, QStringLiteral("  LRA Grid"));

    auto *calcPage = new QWidget;
    auto *cl = new QVBoxLayout(calcPage);
    auto *text = new QLabel(QStringLiteral(
        "Bend angles that approach 180 degrees must be split into two adjacent bends in the XYZ data.  This "
        "value allows you to control at which angle the split occurs.  The maximum value is 179 degrees.  The "
        "minimum is 1 degree."));
    text->setWordWrap(true);
    cl->addWidget(text);
    auto *split = new QHBoxLayout;
    split->addWidget(new QLabel(QStringLiteral("Split at")));
    RealEdit_SplitAtAngle = new TDecimalEdit;
    // QDoubleSpinBox clamps setValue into this range, so 0.5 becomes 1 and 200 becomes 179.
    RealEdit_SplitAtAngle->setRange(1, 179);
    RealEdit_SplitAtAngle->setSingleStep(0.01);
    // Three decimals also round stored values: 178.1234 is held as 178.123.
    RealEdit_SplitAtAngle->setDecimals(3);
    RealEdit_SplitAtAngle->setValue(178);
    split->addWidget(RealEdit_SplitAtAngle);
    split->addWidget(new QLabel(QStringLiteral("degrees")));
    auto *reset = new QPushButton(QStringLiteral("Reset to Default"));
    split->addWidget(reset);
    split->addStretch();
    cl->addLayout(split);
    cl->addStretch();
    connect(reset, &QPushButton::clicked, this, &TForm_Properties::ResetSplitToDefault);
    PageControl->addTab(calcPage, QStringLiteral("Calc Setup"));

    auto *fontPage = new QWidget;
    auto *fl = new QVBoxLayout(fontPage);
    auto *fontButton = new QPushButton(QStringLiteral("Set Font for Edit Controls in pane"));
    fl->addWidget(fontButton);
    fl->addWidget(new QLabel(QStringLiteral("Current Font is:")));
    sLabel_GeneralSetupFont = new QLabel;
    fl->addWidget(sLabel_GeneralSetupFont);
    fl->addStretch();
    connect(fontButton, &QPushButton::clicked, this, &TForm_Properties::SetGeneralFontClick);
    PageControl->addTab(fontPage, QStringLiteral("General Setup Pane"));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    outer->addLayout(buttons);
    // The dialog always opens on the Decimal Places page.
    PageControl->setCurrentIndex(0);
}

void TForm_Properties::ShowProperties(const TPartProperties &p)
{
    SetAngleDecimals(p.AngleDecimals);
    SetMMDecimals(p.MMDecimals);
    SetInchDecimals(p.InchDecimals);
    SetCellAutosize(p.CellAutosize);
    // All four column names are written through SetColumnName, which replaces each cell's item;
    // the table deletes the old item.
    for (int i = 0; i < 4; ++i)
        SetColumnName(i, p.ColumnNames[static_cast<size_t>(i)]);
    SetAngleToSplit(p.SplitAngle);
}

TPartProperties TForm_Properties::Properties() const
{
    TPartProperties p;
    p.AngleDecimals = AngleDecimals();
    p.MMDecimals = MMDecimals();
    p.InchDecimals = InchDecimals();
    p.CellAutosize = CellAutosize();
    for (int i = 0; i < 4; ++i)
        p.ColumnNames[static_cast<size_t>(i)] = ColumnName(i);
    p.SplitAngle = GetAngleToSplit();
    return p;
}

// The double held by the edit is widened to long double, so the result is always within 1..179.
long double TForm_Properties::GetAngleToSplit() const { return RealEdit_SplitAtAngle->value(); }

int TForm_Properties::AngleDecimals() const { return SpinEdit_Angle->value(); }
void TForm_Properties::SetAngleDecimals(int value) { SpinEdit_Angle->setValue(value); }
int TForm_Properties::MMDecimals() const { return SpinEdit_DistanceMM->value(); }
void TForm_Properties::SetMMDecimals(int value) { SpinEdit_DistanceMM->setValue(value); }
int TForm_Properties::InchDecimals() const { return SpinEdit_DistanceINCH->value(); }
void TForm_Properties::SetInchDecimals(int value) { SpinEdit_DistanceINCH->setValue(value); }
bool TForm_Properties::CellAutosize() const { return sCheckBox_LRAcellAutosize->isChecked(); }
void TForm_Properties::SetCellAutosize(bool value) { sCheckBox_LRAcellAutosize->setChecked(value); }

QString TForm_Properties::ColumnName(int index) const
{
    // A row without an item yields an empty name rather than a null dereference.
    const QTableWidgetItem *cell = AdvStringGrid_ColumnNames->item(index, 0);
    return cell ? cell->text() : QString();
}

void TForm_Properties::SetColumnName(int index, const QString &name)
{
    // Indices outside 0..3 are ignored silently.
    if (index < 0 || index >= 4)
        return;
    AdvStringGrid_ColumnNames->setItem(index, 0, new QTableWidgetItem(name));
}

void TForm_Properties::SetAngleToSplit(long double value)
{
    // The edit keeps the value within 1..179; a NaN one takes the default.
    RealEdit_SplitAtAngle->setValue(std::isnan(value) ? 178.0 : static_cast<double>(value));
}

void TForm_Properties::ResetSplitToDefault() { RealEdit_SplitAtAngle->setValue(178); }

// The result reads, for example, "Tahoma, Size 10". With no panel set, it is an empty string.
QString TForm_Properties::GeneralFontText() const
{
    if (!F_GeneralPanel)
        return {};
    const QFont font = F_GeneralPanel->font();
    return font.family() + QStringLiteral(", Size ") + QString::number(font.pointSize());
}

void TForm_Properties::ShowGeneralFontName() { sLabel_GeneralSetupFont->setText(GeneralFontText()); }

void TForm_Properties::showEvent(QShowEvent *event)
{
    // The label is set before the base show handling, so it is already current when the window
    // appears.
    ShowGeneralFontName();
    QDialog::showEvent(event);
}

void TForm_Properties::SetGeneralFontClick()
{
    // Without a panel there is no font to start from, so the button does nothing.
    if (!F_GeneralPanel)
        return;
    bool ok = false;
    // The dialog starts from the panel's font. ok stays false when the user cancels, and the font
    // is then left alone.
    const QFont font = QFontDialog::getFont(&ok, F_GeneralPanel->font(), this);
    if (ok) {
        F_GeneralPanel->setFont(WithReadableSize(font));
        ShowGeneralFontName();
    }
}

} // namespace pivora
