// The program's own question window: a message, OK and an optional Cancel; the answer is the
// modal result (OK 1, Cancel 2).
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace pivora {

class TForm_Question final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Question(QWidget *parent = nullptr);

    void SetShowCancel(bool show);
    bool ShowCancel() const;
    void SetMessage(const QString &text);
    QString Message() const;
    void SetOKCaption(const QString &caption);
    void SetCancelCaption(const QString &caption);

    QTextEdit *RichEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

} // namespace pivora
