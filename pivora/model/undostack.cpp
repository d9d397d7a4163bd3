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
    const int top = F_Stack.ObjectCount() - 1;
    const QString restored = F_Stack.Objects(top)->Storage();
    F_Stack.Delete(top);
    return restored;
}

} // namespace pivora
