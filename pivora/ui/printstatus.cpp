/*
 * A non-modal, always-on-top dialog that shows caller-supplied text lines while a print job runs.
 * It sees the job only through IPrintJobControl. Each time the window is shown, a timer starts,
 * and every kPollInterval milliseconds it asks the job whether it is still printing; the window
 * hides once the answer is no. The Cancel button and reject() share one path: they stop the timer,
 * abort the job and hide the window.
 */
#include "pivora/ui/printstatus.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pivora {

TForm_PrintStatus::TForm_PrintStatus(IPrintJobControl &job, QWidget *parent)
    : QDialog(parent), F_Job(job), F_Memo(new QPlainTextEdit(this)), F_Cancel(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Pivora - Printing"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    setModal(false);
    resize(356, 122);

    F_Memo->setReadOnly(true);
    F_Memo->setFrameShape(QFrame::NoFrame);
    F_Memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    F_Cancel->setText(QStringLiteral("Cancel Print"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(F_Memo);
    layout->addWidget(F_Cancel, 0, Qt::AlignHCenter);

    F_Timer.setInterval(kPollInterval);
    connect(&F_Timer, &QTimer::timeout, this, &TForm_PrintStatus::Timer_AmPrintingTimer);
    connect(F_Cancel, &QPushButton::clicked, this, &TForm_PrintStatus::BitBtn_CancelClick);
}

void TForm_PrintStatus::ClearMemo() { F_Memo->clear(); }

void TForm_PrintStatus::AddMemoLine(const QString &line) { F_Memo->appendPlainText(line); }

QStringList TForm_PrintStatus::MemoLines() const
{
    const QString text = F_Memo->toPlainText();
    // Splitting an empty text would give one empty string, so an empty memo is returned as an
    // empty list instead.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TForm_PrintStatus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    F_Timer.start();
}

void TForm_PrintStatus::Timer_AmPrintingTimer()
{
    // The timer stops before the check and restarts only while the job still prints, so a hidden
    // window leaves no timer running until the next show.
    F_Timer.stop();
    if (!F_Job.Printing()) {
        hide();
        return;
    }
    F_Timer.start();
}

void TForm_PrintStatus::BitBtn_CancelClick()
{
    F_Timer.stop();
    F_Job.AbortPrinting();
    hide();
}

void TForm_PrintStatus::reject() { BitBtn_CancelClick(); }

} // namespace pivora
