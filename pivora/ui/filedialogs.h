// The open and save dialogs behind a small interface, so the file commands run headless in tests.
// A request carries what the commands set on a dialog: the filters, the filter picked at first,
// the default extension, the proposed name and the starting folder.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pivora {

enum class TFileDialogKind { Open, Save };

struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    QStringList Filters;   // "Name (*.EXT *.ext)" entries
    int FilterIndex = 1;   // 1-based into Filters
    QString DefaultExt;    // without the dot; appended to a typed name without extension
    QString FileName;      // proposed name (may hold a folder)
    QString InitialDir;    // folder shown when the name holds none
};

struct TFileDialogResult {
    QString FileName;
    int FilterIndex = 1; // the filter the user left selected, 1-based
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // Nothing when the user cancels.
    virtual std::optional<TFileDialogResult> Execute(const TFileDialogRequest &request) = 0;
};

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
