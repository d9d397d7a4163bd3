// The open and save dialogs on screen: QFileDialog behind the file commands' dialog interface.
#pragma once

#include "pivora/part/filedialogs.h"

#include <QString>

class QWidget;

namespace pivora {

// QFileDialog: an open dialog accepts only existing files; a save dialog asks before replacing a
// file. A name typed without extension gets the selected filter's extension (lower case), or the
// default extension when the filter has none.
class TQtFileDialogs final : public IFileDialogs {
public:
    explicit TQtFileDialogs(QWidget *parent = nullptr) : F_Parent(parent) {}
    void SetParent(QWidget *parent) { F_Parent = parent; }
    std::optional<TFileDialogResult> Execute(const TFileDialogRequest &request) override;

private:
    QWidget *F_Parent;
};

// The first "*.ext" pattern of a filter entry, without "*." (empty when there is none).
QString FilterExtension(const QString &filter);

} // namespace pivora
