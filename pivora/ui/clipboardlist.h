// The clipboard data list: the part's data text in an editable memo, copied to the clipboard
// whole or in part. Edits here go only to the clipboard.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace pivora {

class TForm_ClipboardList final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_ClipboardList(QWidget *parent = nullptr);

    void SetLines(const QStringList &lines);
    void CopyAllClick();
    void CopySelectedClick();

    QPlainTextEdit *Memo = nullptr;
};

} // namespace pivora
