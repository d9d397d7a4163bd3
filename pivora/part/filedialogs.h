// The open and save dialogs behind a small interface, so the file commands run headless in tests.
// A request carries what the commands set on a dialog: the filters, the filter picked at first,
// the default extension, the proposed name and the starting folder.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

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

} // namespace pivora
