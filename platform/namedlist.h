// Owning lists of named items that are looked up by name: the trimmed name (codes up to 32 cut at
// both ends) compared without regard to case, the first item of a name winning, -1 for none.
// A hash index of the folded names answers a lookup in constant time, so a reader that looks up
// every name it stores stays linear in the size of its file.
//
// The index follows the list's own operations and the renames of its items: appending, renaming
// the last item and deleting the last item update it in place; any other change (insert, move, a
// delete or rename further up) marks it stale, and the next lookup rebuilds it once.
#pragma once

#include "platform/ownedlist.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <algorithm>

namespace platform {

// The key a name is indexed under: trimmed and case-folded.
QString NameKey(QStringView name);

class TNamedItem;

// What a list hears of its items' renames.
class INameWatcher {
public:
    virtual void ItemRenamed(const TNamedItem *item, const QString &oldName) = 0;

protected:
    ~INameWatcher() = default;
};

// An item with a name; the list that holds it is told of every rename.
class TNamedItem {
public:
    TNamedItem() = default;
    // A copy has the name but belongs to no list.
    TNamedItem(const TNamedItem &other) : F_Name(other.F_Name) {}
    TNamedItem &operator=(const TNamedItem &other)
    {
        SetName(other.F_Name);
        return *this;
    }

    QString Name() const { return F_Name; }
    const QString &NameRef() const { return F_Name; }
    void SetName(const QString &value)
    {
        const QString old = F_Name;
        F_Name = value;
        if (F_Watcher)
            F_Watcher->ItemRenamed(this, old);
    }

private:
    template <typename T>
    friend class TNamedList;

    QString F_Name;
    INameWatcher *F_Watcher = nullptr;
};

// T derives from TNamedItem and meets TOwnedList's needs. The operations of TOwnedList are hidden
// here by versions that keep the index; use the list through this type, not through its base.
template <typename T>
class TNamedList : public TOwnedList<T>, private INameWatcher {
    using Base = TOwnedList<T>;

public:
    TNamedList() = default;

    int FindListIndexByName(QStringView name) const
    {
        if (F_Stale)
            Reindex();
        return F_Index.value(NameKey(name), -1);
    }

    void Clear()
    {
        Base::Clear();
        F_Index.clear();
        F_Stale = false;
    }

    void AssignFrom(const TNamedList &outside)
    {
        Base::AssignFrom(outside);
        WatchFrom(0);
    }

    int Add(const T *source = nullptr)
    {
        const int index = Base::Add(source);
        T *item = Base::Objects(index);
        item->F_Watcher = this;
        if (!F_Stale)
            IndexLast(item->NameRef(), index);
        return index;
    }

    void Delete(int index)
    {
        if (!Base::InRange(index))
            return;
        const int last = Base::ObjectCount() - 1;
        if (index == last && !F_Stale) {
            const QString key = NameKey(Base::Objects(index)->NameRef());
            if (F_Index.value(key, -1) == index)
                F_Index.remove(key);
        } else {
            F_Stale = true;
        }
        Base::Delete(index);
    }

    bool Insert(int index, const T *source = nullptr)
    {
        if (!Base::Insert(index, source))
            return false;
        Base::Objects(index)->F_Watcher = this;
        F_Stale = true;
        return true;
    }

    void Move(int currentIndex, int newIndex)
    {
        Base::Move(currentIndex, newIndex);
        F_Stale = true;
    }

    void SetObjects(int index, std::unique_ptr<T> val)
    {
        T *item = val.get();
        if (!item || !Base::InRange(index))
            return;
        Base::SetObjects(index, std::move(val));
        item->F_Watcher = this;
        F_Stale = true;
    }

    void SetObjectCount(int value)
    {
        const int before = Base::ObjectCount();
        Base::SetObjectCount(value);
        WatchFrom(before);
    }

private:
    // Items from first on join the list's watch; the index is rebuilt at the next lookup.
    void WatchFrom(int first)
    {
        for (int i = std::max(first, 0); i < Base::ObjectCount(); ++i)
            Base::Objects(i)->F_Watcher = this;
        F_Stale = true;
    }

    void ItemRenamed(const TNamedItem *item, const QString &oldName) override
    {
        if (F_Stale)
            return;
        const int last = Base::ObjectCount() - 1;
        if (last < 0 || Base::Objects(last) != item) {
            F_Stale = true;
            return;
        }
        // The last item: its old name leaves the index unless an earlier item holds it.
        const QString oldKey = NameKey(oldName);
        if (F_Index.value(oldKey, -1) == last)
            F_Index.remove(oldKey);
        IndexLast(item->NameRef(), last);
    }

    // The last item joins the index under its name, unless an earlier item has that name.
    void IndexLast(const QString &name, int last)
    {
        QString key = NameKey(name);
        if (!F_Index.contains(key))
            F_Index.insert(std::move(key), last);
    }

    void Reindex() const
    {
        F_Index.clear();
        F_Index.reserve(Base::ObjectCount());
        for (int i = Base::ObjectCount() - 1; i >= 0; --i)
            F_Index.insert(NameKey(Base::Objects(i)->NameRef()), i); // earlier items overwrite later ones
        F_Stale = false;
    }

    mutable QHash<QString, int> F_Index;
    mutable bool F_Stale = false;
};

} // namespace platform
