// The distance converter: which conversion the user picked (inches, millimetres or a factor).
// The main window applies it to the diameter, the cut length and every length and radius.
#pragma once

#include "pivora/part/partproperties.h"

#include <QDialog>

class QDoubleSpinBox;
class QRadioButton;

namespace pivora {

class TForm_ConvertDistances final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_ConvertDistances(QWidget *parent = nullptr);

    TDistanceConversion Conversion() const;
    QString FactorText() const;
    long double Factor() const;

    QRadioButton *RadioButton_ConvertINCH = nullptr;
    QRadioButton *RadioButton_ConvertMM = nullptr;
    QRadioButton *RadioButton_ConvertOther = nullptr;
    QDoubleSpinBox *RealEdit_Factor = nullptr;
};

} // namespace pivora
