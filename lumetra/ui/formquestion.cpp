/*
 * Builds and runs the viewer's modal confirmation dialog behind the IQuestion interface. Callers
 * set the message and whether Cancel shows, then call ShowQuestion, which runs exec and reports
 * kOK or kCancel. F_Showing blocks a second showing while one is open. done clears the message and
 * brings Cancel back after every close, so each question starts from the same state.
 */
#include "lumetra/ui/formquestion.h"

#include "lumetra/ui/apptitle.h"
#include "lumetra/ui/blendfill.h"
#include "lumetra/ui/jlaqua.h"
#include "lumetra/ui/windowframe.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

namespace lumetra {

namespace {

// The caption size is given in pixels, matching the fixed pixel geometry the buttons are placed
// with.
TJLAqua *MakeButton(QWidget *parent, const QString &caption, const QColor &colour, const QRect &geometry, int pixels)
{
    auto *button = new TJLAqua(parent);
    button->setGeometry(geometry);
    button->SetCaption(caption);
    button->SetButtonColor(colour);
    button->SetButtonShape(TJLAquaType::bsButton);
    button->SetSmallCorners(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(true);
    button->setFont(font);
    button->SetFontColor(Qt::black);
    return button;
}

} // namespace

// Lays out a fixed 405 by 347 window: the gradient panel on the left, a white sheet inset inside
// it, the read-only message on the sheet, and the two buttons stacked on the right. F_Owner keeps
// the parent so ShowQuestion can hand the dialog back to it.
TForm_Question::TForm_Question(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint), F_Owner(parent)
{
    setWindowTitle(QStringLiteral("Confirmation"));
    KeepFrame(*this, TFrameKind::Dialog);
    setFixedSize(405, 347);

    F_Fill = new TBlendFill(this);
    F_Fill->setGeometry(8, 8, 251, 331);
    F_Fill->SetBlendFillType(TBlendFillType::bftQuad);
    F_Fill->SetColor1(Qt::white);
    F_Fill->SetColor2(QColor(174, 175, 236));
    F_Fill->SetColor3(QColor(128, 128, 128));
    F_Fill->SetColor4(QColor(192, 192, 192));
    F_Fill->SetColBands(30);
    F_Fill->SetRegion(TRegion::rgnRectangle);

    auto *sheet = new QWidget(this);
    sheet->setGeometry(26, 24, 213, 297);
    sheet->setAutoFillBackground(true);
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    sheet->setPalette(white);

    F_Text = new QPlainTextEdit(this);
    F_Text->setGeometry(42, 36, 185, 271);
    F_Text->setFrameShape(QFrame::NoFrame);
    F_Text->setReadOnly(true);
    F_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    F_Text->setPalette(white);

    F_Close = MakeButton(this, QStringLiteral("OK"), QColor(223, 223, 255), QRect(267, 12, 134, 80), 29);
    F_Cancel = MakeButton(this, QStringLiteral("Cancel"), QColor(192, 192, 192), QRect(267, 95, 134, 46), 21);
    connect(F_Close, &TJLAqua::Clicked, this, [this] { done(kOK); });
    connect(F_Cancel, &TJLAqua::Clicked, this, [this] { done(kCancel); });
}

void TForm_Question::SetShowCancel(bool show) { F_Cancel->setVisible(show); }

void TForm_Question::SetMessage(const QString &text)
{
    F_Text->setPlainText(text);
    F_Text->update();
}

QString TForm_Question::Message() const { return F_Text->toPlainText(); }

int TForm_Question::ShowQuestion()
{
    // A second call while the dialog is open only brings it forward and returns kAlreadyShowing,
    // without a nested exec.
    if (F_Showing) {
        raise();
        activateWindow();
        return kAlreadyShowing;
    }
    F_Showing = true;
    // Shown as a child of the dialog that asks (the keyboard or the calculator), so the window
    // manager keeps it above that one; back with its own window afterwards.
    QWidget *asking = QApplication::activeModalWidget();
    if (asking && asking != this && asking != parentWidget())
        setParent(asking, windowFlags());
    const int result = exec();
    // F_Owner is a QPointer, so if the owner has been destroyed the dialog ends up with no parent
    // rather than a dangling one.
    if (parentWidget() != F_Owner)
        setParent(F_Owner, windowFlags());
    // Any other result, such as the one reject gives for Escape, is reported as kCancel.
    return result == kOK ? kOK : kCancel;
}

void TForm_Question::showEvent(QShowEvent *event)
{
    // (Not again as the window comes back from a minimise: the toolkit's own show event.)
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    // The title comes from ApplicationTitle on every non-spontaneous showing, replacing the
    // constructor's, and the dialog is centred on its current screen.
    setWindowTitle(ApplicationTitle());
    if (const QScreen *screen = this->screen())
        PlaceFrame(*this, CentredOn(screen->geometry()));
    QDialog::showEvent(event);
}

void TForm_Question::done(int result)
{
    // However the dialog closes, it keeps no message and the next one starts with both buttons.
    F_Text->clear();
    F_Cancel->setVisible(true);
    F_Showing = false;
    QDialog::done(result);
}

} // namespace lumetra
