#include "pivora/model/undostack.h"

namespace pivora {

bool TUndoHistory::TakeUndoSnapshot(const QString &currentText)
{
    const int top = F_Stack.ObjectCount() - 1;
    if (F_Stack.ObjectCount() > 0 && F_Stack.Objects(top)->Storage() == currentText)
        return false;
    F_Stack.Objects(F_Stack.Add())->SetStorage(currentText);
    return true;
}

std::optional<QString> TUndoHistory::UndoLastChange(const QString &currentText)
{
    if (F_Stack.ObjectCount() <= 1)
        return std::nullopt;
    if (F_Stack.Objects(F_Stack.ObjectCount() - 1)->Storage() == currentText)
        F_Stack.Delete(F_Stack.ObjectCount() - 1);
    // The restored text stays on top: it is the state the user is back at, and an edit made before
    // the next snapshot must be able to come back to it.
    return F_Stack.Objects(F_Stack.ObjectCount() - 1)->Storage();
}

QStringList TUndoHistory::Texts() const
{
    QStringList texts;
    for (int i = 0; i < F_Stack.ObjectCount(); ++i)
        texts << F_Stack.Objects(i)->Storage();
    return texts;
}

void TUndoHistory::RestoredAs(const QString &currentText)
{
    if (F_Stack.ObjectCount() > 0)
        F_Stack.Objects(F_Stack.ObjectCount() - 1)->SetStorage(currentText);
}

} // namespace pivora
