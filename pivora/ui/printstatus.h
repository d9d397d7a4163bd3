// The print status window: stays on top while the report prints, names the part and the printer,
// closes by itself once the printer is no longer printing, and lets the user cancel the job.
#pragma once

#include "pivora/ui/reportprinter.h"

#include <QDialog>
#include <QTimer>

class QPlainTextEdit;
class QPushButton;

namespace pivora {

class TForm_PrintStatus final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollInterval = 3000;

    explicit TForm_PrintStatus(IPrintJobControl &job, QWidget *parent = nullptr);

    void ClearMemo();
    void AddMemoLine(const QString &line);
    QStringList MemoLines() const;

    QTimer &Timer_AmPrinting() { return F_Timer; }
    QPushButton *BitBtn_Cancel() const { return F_Cancel; }

    // The timer's tick: closes the window once the job is no longer printing.
    void Timer_AmPrintingTimer();
    void BitBtn_CancelClick();

    // Escape cancels the print as the button does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    IPrintJobControl &F_Job;
    QPlainTextEdit *F_Memo;
    QPushButton *F_Cancel;
    QTimer F_Timer;
};

} // namespace pivora
