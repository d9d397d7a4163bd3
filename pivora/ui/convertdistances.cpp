/*
 * Asks which unit conversion to apply to the part's distances: to inches, to millimetres, or
 * multiplication by a typed factor. The three radio buttons share the dialog as parent, so they
 * are mutually exclusive, and inches starts checked. After the dialog is accepted, the caller
 * reads Conversion to learn the choice. For the factor choice it also reads the factor, either as
 * the edit's shown text (FactorText) or as its number (Factor).
 */
#include "pivora/ui/convertdistances.h"

#include "pivora/ui/decimaledit.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pivora {

TForm_ConvertDistances::TForm_ConvertDistances(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Convert Distance Units"));
    auto *outer = new QVBoxLayout(this);
    auto *text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setPlainText(QStringLiteral("These commands allow you to convert units used for the \n"
                                      "following data:\n"
                                      "\n"
                                      "1. The Diameter and Total Length values on the Setup page.\n"
                                      "2. The Length values in the Enter Bender Data page.\n"
                                      "3. The Radius values in the  Enter Bender Data page.\n"
                                      "\n"
                                      "Since the XYZ data is calculated (not input), changing the \n"
                                      "above data will also convert the XYZ coordinates."));
    text->setMinimumHeight(170);
    // Each line shows whole on a line of its own: the text is as wide as its widest line.
    const QFontMetrics metrics(text->font());
    int widest = 0;
    for (const QString &line : text->toPlainText().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // documentMargin is fractional, so it is rounded up to whole pixels and never cuts into the
    // text.
    const int margin = static_cast<int>(std::ceil(text->document()->documentMargin()));
    text->setMinimumWidth(widest + 2 * (text->frameWidth() + margin) + 2);
    outer->addWidget(text);
    RadioButton_ConvertINCH = new QRadioButton(QStringLiteral("Convert to Inches ( D / 25.4 )"));
    RadioButton_ConvertINCH->setChecked(true);
    RadioButton_ConvertMM = new QRadioButton(QStringLiteral("Convert to Millimeters ( D * 25.4 )"));
    RadioButton_ConvertOther = new QRadioButton(QStringLiteral("Convert by multiplying with..."));
    // The factor keeps three decimals and starts at 1.0, so accepting the factor choice without
    // typing multiplies by one and leaves the distances as they were. The range also admits zero
    // and negative factors.
    RealEdit_Factor = new TDecimalEdit;
    RealEdit_Factor->setDecimals(3);
    RealEdit_Factor->setSingleStep(1);
    RealEdit_Factor->setRange(-1e9, 1e9);
    RealEdit_Factor->setValue(1.0);
    outer->addWidget(RadioButton_ConvertINCH);
    outer->addWidget(RadioButton_ConvertMM);
    auto *other = new QHBoxLayout;
    other->addWidget(RadioButton_ConvertOther);
    other->addWidget(RealEdit_Factor);
    other->addStretch();
    outer->addLayout(other);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    // A dialog of fixed size, as its contents need it (equal minimum and maximum sizes, as for the
    // clipboard list).
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// Millimetres and factor are checked explicitly; any other state, including the initial one, reads
// as inches.
TDistanceConversion TForm_ConvertDistances::Conversion() const
{
    if (RadioButton_ConvertMM->isChecked())
        return TDistanceConversion::ToMillimeters;
    if (RadioButton_ConvertOther->isChecked())
        return TDistanceConversion::ByFactor;
    return TDistanceConversion::ToInches;
}

// This is the text as the edit shows it, with the locale's decimal separator and three places.
// Factor returns the number instead.
QString TForm_ConvertDistances::FactorText() const { return RealEdit_Factor->text(); }

// The edit's value is a double already rounded to three places (a typed 2.54321 reads as 2.543),
// so widening it to long double adds no precision.
long double TForm_ConvertDistances::Factor() const { return RealEdit_Factor->value(); }

} // namespace pivora
