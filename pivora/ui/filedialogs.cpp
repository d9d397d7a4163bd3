/*
 * Runs a modal QFileDialog for one open or save request and returns the chosen file with its
 * 1-based filter index, or nothing when cancelled. The request's filter index picks the starting
 * filter. A save dialog's default suffix follows whichever filter is selected. The starting folder
 * comes from a proposed name with a folder, or else from the initial folder.
 */
#include "pivora/ui/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace pivora {

QString FilterExtension(const QString &filter)
{
    // Takes the first extension pattern only: "Images (*.PNG *.jpg)" gives "PNG".
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9_]+))"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<TFileDialogResult> TQtFileDialogs::Execute(const TFileDialogRequest &request)
{
    QFileDialog dialog(F_Parent);
    const bool save = request.Kind == TFileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    // FilterIndex is 1-based; any value out of range falls back to 1 (with three filters, 0 or 5
    // become 1).
    const int index = request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size() ? request.FilterIndex : 1;
    if (!request.Filters.isEmpty())
        dialog.selectNameFilter(request.Filters.at(index - 1));

    auto suffixFor = [&request](const QString &filter) {
        const QString ext = FilterExtension(filter);
        return ext.isEmpty() ? request.DefaultExt : ext.toLower();
    };
    if (save) {
        dialog.setDefaultSuffix(request.Filters.isEmpty() ? request.DefaultExt : suffixFor(request.Filters.at(index - 1)));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixFor](const QString &filter) { dialog.setDefaultSuffix(suffixFor(filter)); });
    }

    const QFileInfo proposed(request.FileName);
    // Only a name containing '/' gives its own folder; a bare name keeps InitialDir.
    const bool hasFolder = !request.FileName.isEmpty() && request.FileName.contains(u'/');
    if (hasFolder)
        dialog.setDirectory(proposed.absolutePath());
    else if (!request.InitialDir.isEmpty())
        dialog.setDirectory(request.InitialDir);
    // A wildcard name is a pattern, not a name to propose.
    if (!request.FileName.isEmpty() && !request.FileName.contains(u'*'))
        dialog.selectFile(proposed.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    TFileDialogResult result;
    result.FileName = dialog.selectedFiles().first();
    const qsizetype chosen = request.Filters.indexOf(dialog.selectedNameFilter());
    // A selected filter not in the request's list returns the index the dialog opened with.
    result.FilterIndex = chosen >= 0 ? static_cast<int>(chosen) + 1 : index;
    return result;
}

} // namespace pivora
