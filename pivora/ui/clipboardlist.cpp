/*
 * Shows a list of lines in an editable plain-text memo so the user can copy all of it, or just a
 * selection, to the clipboard. The caller fills the memo through SetLines before showing the
 * dialog. Either copy button copies and then accepts the dialog, while Close rejects it.
 */
#include "pivora/ui/clipboardlist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pivora {

TForm_ClipboardList::TForm_ClipboardList(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Clipboard Data List"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Edit and select the data to send to the clipboard and press the Copy button.")));
    Memo = new QPlainTextEdit;
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    outer->addWidget(Memo);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Close"));
    auto *all = new QPushButton(QStringLiteral("Copy All"));
    auto *selected = new QPushButton(QStringLiteral("Copy Selected"));
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(all);
    buttons->addWidget(selected);
    outer->addLayout(buttons);
    // A dialog of fixed size: equal minimum and maximum sizes tell every window manager so (KWin
    // reads nothing else on a dialog), and none offers sizing or maximising it.
    setFixedSize(560, 480);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &TForm_ClipboardList::CopyAllClick);
    connect(selected, &QPushButton::clicked, this, &TForm_ClipboardList::CopySelectedClick);
}

// The lines are joined with a newline and no trailing one, so {"a", "b"} shows as two lines,
// "a\nb". An empty list leaves the memo empty.
void TForm_ClipboardList::SetLines(const QStringList &lines) { Memo->setPlainText(lines.join(u'\n')); }

void TForm_ClipboardList::CopyAllClick()
{
    // copy() takes only the selection, so everything is selected first. Any edits the user made
    // are copied as they stand.
    Memo->selectAll();
    Memo->copy();
    accept();
}

void TForm_ClipboardList::CopySelectedClick()
{
    // Copies only what the user has selected; the dialog accepts even when nothing is selected.
    Memo->copy();
    accept();
}

} // namespace pivora
