// The viewer's own modal message dialog: the message on a white sheet framed by a four-colour
// gradient, with a glossy "OK" and "Cancel".
#pragma once

#include "lumetra/ui/question.h"

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;

namespace lumetra {

class TBlendFill;
class TJLAqua;

class TForm_Question final : public QDialog, public IQuestion {
    Q_OBJECT
public:
    // Parent: the window the dialog belongs to between showings.
    explicit TForm_Question(QWidget *parent = nullptr);

    void SetShowCancel(bool show) override;
    void SetMessage(const QString &text) override;
    int ShowQuestion() override;

    QString Message() const;
    TJLAqua *Button_Close() const { return F_Close; }
    TJLAqua *Button_Cancel() const { return F_Cancel; }
    TBlendFill *BlendFill2() const { return F_Fill; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TBlendFill *F_Fill;
    QPlainTextEdit *F_Text;
    TJLAqua *F_Close;
    TJLAqua *F_Cancel;
    QPointer<QWidget> F_Owner;
    bool F_Showing = false;
};

} // namespace lumetra
