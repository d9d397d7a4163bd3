// One stored text and the owning list of them (the undo stack of data texts).
#pragma once

#include "platform/ownedlist.h"

#include <QString>

namespace pivora {

class TStringStore {
public:
    QString Storage() const { return F_Storage; }
    void SetStorage(const QString &value) { F_Storage = value; }
    void Clear() { F_Storage.clear(); }
    void AssignFrom(const TStringStore &outside) { F_Storage = outside.F_Storage; }

private:
    QString F_Storage;
};

class TStringStoreList : public platform::TOwnedList<TStringStore> {};

} // namespace pivora
