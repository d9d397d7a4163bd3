/*
 * A fixed-size confirmation dialog: a bold text logo, a read-only plain-text message and OK/Cancel
 * buttons. Callers set the message, the captions and whether Cancel is visible, then run it
 * modally. OK ends the dialog with result 1 and makes Cancel visible again for the next use;
 * Cancel ends it with 2.
 */
#include "pivora/ui/questionform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pivora {

TForm_Question::TForm_Question(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Confirmation"));
    auto *outer = new QHBoxLayout(this);
    auto *logo = new QLabel(QStringLiteral("Pivora"));
    QFont logoFont = logo->font();
    logoFont.setBold(true);
    logoFont.setPointSize(14);
    logo->setFont(logoFont);
    logo->setAlignment(Qt::AlignTop);
    outer->addWidget(logo);
    auto *right = new QVBoxLayout;
    RichEdit1 = new QTextEdit;
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setFont(QFont(QStringLiteral("Tahoma"), 10));
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    right->addWidget(RichEdit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    right->addLayout(buttons);
    outer->addLayout(right);
    // A dialog of fixed size (equal minimum and maximum sizes, as for the clipboard list).
    setFixedSize(460, 260);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The next use shows Cancel again unless its caller hides it.
        BitBtn2->setVisible(true);
        done(1);
    });
    // Cancel leaves its own visibility alone. Escape or the window's close button goes through
    // QDialog::reject, which gives 0, not 2.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
}

void TForm_Question::SetShowCancel(bool show) { BitBtn2->setVisible(show); }
// isHidden rather than isVisible, so the answer is right before the dialog itself has been shown.
bool TForm_Question::ShowCancel() const { return !BitBtn2->isHidden(); }

void TForm_Question::SetMessage(const QString &text)
{
    RichEdit1->setPlainText(text);
    // Repaints at once, so a message changed while the window is already up shows without waiting
    // for the event loop.
    RichEdit1->repaint();
}

QString TForm_Question::Message() const { return RichEdit1->toPlainText(); }
void TForm_Question::SetOKCaption(const QString &caption) { BitBtn1->setText(caption); }
void TForm_Question::SetCancelCaption(const QString &caption) { BitBtn2->setText(caption); }

} // namespace pivora
