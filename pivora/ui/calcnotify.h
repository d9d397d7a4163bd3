// The calculation notification window: the calculation writes its warnings into its memo, and
// the main window shows it whenever a calculation stops on a warning.
#pragma once

#include "pivora/calc/xyzcalc.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pivora {

class TForm_CalcNotify final : public QDialog, public INotificationMemo {
    Q_OBJECT

public:
    explicit TForm_CalcNotify(QWidget *parent = nullptr);

    // The memo as the calculation sees it.
    void Clear() override;
    void Add(const QString &line) override;
    QStringList Lines() const;

    QPlainTextEdit *Memo = nullptr;
    QPushButton *BitBtn_OK = nullptr;
};

} // namespace pivora
