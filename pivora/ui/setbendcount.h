// The bend-count dialog: one spin edit for the number of bends, OK and Cancel.
#pragma once

#include <QDialog>

class QSpinBox;

namespace pivora {

class TForm_SetBendCount final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_SetBendCount(QWidget *parent = nullptr);

    QSpinBox *sDecimalSpinEdit_BendCount = nullptr;
};

} // namespace pivora
