/*
 * Builds the notification dialog: a caption and a close button above a frameless plain-text memo.
 * The calculation fills the memo through Clear and Add. The button only hides the dialog, so the
 * memo keeps its text until the next Clear, and Lines reads it back.
 */
#include "pivora/ui/calcnotify.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pivora {

TForm_CalcNotify::TForm_CalcNotify(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calculation Notification"));
    resize(396, 316);
    auto *outer = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Calculation errors are reported here")));
    strip->addStretch();
    BitBtn_OK = new QPushButton(QStringLiteral("Close Calc Notify"));
    BitBtn_OK->setDefault(true);
    strip->addWidget(BitBtn_OK);
    outer->addLayout(strip);
    Memo = new QPlainTextEdit;
    Memo->setFrameShape(QFrame::NoFrame);
    outer->addWidget(Memo);
    connect(BitBtn_OK, &QPushButton::clicked, this, &QWidget::hide);
}

void TForm_CalcNotify::Clear() { Memo->clear(); }

void TForm_CalcNotify::Add(const QString &line) { Memo->appendPlainText(line); }

QStringList TForm_CalcNotify::Lines() const
{
    const QString text = Memo->toPlainText();
    // An empty memo yields no lines instead of one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace pivora
