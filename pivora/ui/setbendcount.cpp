/*
 * Builds the bend-count dialog: a bold title, one large spin edit for the count and OK and Cancel
 * buttons, which end the dialog through accept and reject.
 */
#include "pivora/ui/setbendcount.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pivora {

TForm_SetBendCount::TForm_SetBendCount(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Set Bend Count"));
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Set BEND Count"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    outer->addWidget(title);
    sDecimalSpinEdit_BendCount = new QSpinBox;
    // The count stays between 1 and 1000; a typed value outside that range is not accepted, so
    // zero bends cannot be entered.
    sDecimalSpinEdit_BendCount->setRange(1, 1000);
    sDecimalSpinEdit_BendCount->setSingleStep(1);
    QFont large = sDecimalSpinEdit_BendCount->font();
    large.setPointSize(18);
    sDecimalSpinEdit_BendCount->setFont(large);
    outer->addWidget(sDecimalSpinEdit_BendCount);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

} // namespace pivora
