// Undo and change tracking of the main window: both work on the data text, never on the grids.
// The maintenance tick pushes the text whenever it differs from the last snapshot; an undo puts
// an earlier text back through the data-file reader. What counts as saved is the comparison copy,
// taken at the first showing, on open and after every completed save; an undo leaves it alone,
// so the save prompt appears exactly when the data differs from the saved file.
#include "pivora/ui/mainwindow.h"

#include "pivora/ui/properties.h"

#include <QAction>

namespace pivora {

QString TForm_Main::CurrentDataText() const
{
    TDataTextOptions options;
    options.LinearFormat = Form_Properties->GetFormatLinear();
    options.FileName = F_SaveFileName;
    TDataText text;
    text.Build(*F_LRAList, *AdvStringGrid_XYZdata, DataFileFields(), options);
    return text.Text();
}

void TForm_Main::TakeUndoSnapshot()
{
    if (FUpdatingUI)
        return;
    if (F_UndoHistory.TakeUndoSnapshot(CurrentDataText()))
        Action_UndoLastChange->setEnabled(F_UndoHistory.CanUndo());
}

void TForm_Main::UndoLastChange()
{
    const std::optional<QString> restored = F_UndoHistory.UndoLastChange(CurrentDataText());
    Action_UndoLastChange->setEnabled(F_UndoHistory.CanUndo());
    if (!restored)
        return;
    TDataText text;
    text.SetText(*restored);
    LoadDataText(text.Lines());
}

void TForm_Main::RememberSavedData()
{
    F_UndoHistory.RememberSavedData(CurrentDataText());
}

bool TForm_Main::DataChanged() const { return F_UndoHistory.DataChanged(CurrentDataText()); }

void TForm_Main::ClearAllData()
{
    TDataFileFields fields = DataFileFields();
    TForm_DataStore::ClearAllData(fields, *F_LRAList);
    ApplyDataFileFields(fields);
    CopyAlldataToLraAndXYZUI();
}

void TForm_Main::TransferDataToCalculator()
{
    TDataFileFields fields = DataFileFields();
    F_DataStore.TransferDataToCalculator(fields, *F_LRAList);
    ApplyDataFileFields(fields);
}

void TForm_Main::LoadDataText(const QStringList &lines)
{
    F_DataStore.Memo().SetLines(lines);
    ClearAllData();
    TransferDataToCalculator();
    CopyAlldataToLraAndXYZUI();
    AutoSizeGridColumns();
}

} // namespace pivora
