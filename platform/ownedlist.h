// The owning-list convention of the data classes: the list owns its items and one default item;
// reading outside the list returns the default item, deleting or moving outside does nothing,
// setting the count grows with cleared items or shrinks from the end.
//
// T needs a default constructor, Clear() and AssignFrom(const T&).
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class TOwnedList {
public:
    TOwnedList() : F_DefObject(std::make_unique<T>()) {}
    virtual ~TOwnedList() = default;
    TOwnedList(const TOwnedList &) = delete;
    TOwnedList &operator=(const TOwnedList &) = delete;

    // Empties the list and clears the default item.
    void Clear()
    {
        F_ObjectList.clear();
        F_DefObject->Clear();
    }

    // Copies the other list's items; the default item is left cleared.
    void AssignFrom(const TOwnedList &outside)
    {
        Clear();
        SetObjectCount(outside.ObjectCount());
        for (int i = 0; i < ObjectCount(); ++i)
            F_ObjectList[static_cast<size_t>(i)]->AssignFrom(*outside.F_ObjectList[static_cast<size_t>(i)]);
    }

    // Appends a cleared item (or a copy of source when given); returns its index.
    int Add(const T *source = nullptr)
    {
        auto item = std::make_unique<T>();
        if (source)
            item->AssignFrom(*source);
        F_ObjectList.push_back(std::move(item));
        return ObjectCount() - 1;
    }

    void Delete(int index)
    {
        if (InRange(index))
            F_ObjectList.erase(F_ObjectList.begin() + index);
    }

    // Inserts a cleared item (or a copy of source) before index; index == ObjectCount appends.
    // An index outside 0..ObjectCount inserts nothing and returns false.
    bool Insert(int index, const T *source = nullptr)
    {
        if (index < 0 || index > ObjectCount())
            return false;
        auto item = std::make_unique<T>();
        if (source)
            item->AssignFrom(*source);
        F_ObjectList.insert(F_ObjectList.begin() + index, std::move(item));
        return true;
    }

    void Move(int currentIndex, int newIndex)
    {
        if (!InRange(currentIndex) || !InRange(newIndex) || currentIndex == newIndex)
            return;
        auto item = std::move(F_ObjectList[static_cast<size_t>(currentIndex)]);
        F_ObjectList.erase(F_ObjectList.begin() + currentIndex);
        F_ObjectList.insert(F_ObjectList.begin() + newIndex, std::move(item));
    }

    // The item at index, or the default item outside the list; a const list gives const items.
    T *Objects(int index)
    {
        return InRange(index) ? F_ObjectList[static_cast<size_t>(index)].get() : F_DefObject.get();
    }
    const T *Objects(int index) const
    {
        return InRange(index) ? F_ObjectList[static_cast<size_t>(index)].get() : F_DefObject.get();
    }
    T *GetObjects(int index) { return Objects(index); }
    const T *GetObjects(int index) const { return Objects(index); }

    // Puts val in place of the item at index (the old one is freed); nothing when out of range or null.
    void SetObjects(int index, std::unique_ptr<T> val)
    {
        if (val && InRange(index))
            F_ObjectList[static_cast<size_t>(index)] = std::move(val);
    }

    int ObjectCount() const { return static_cast<int>(F_ObjectList.size()); }

    void SetObjectCount(int value)
    {
        if (value < 0)
            value = 0;
        while (ObjectCount() < value)
            Add();
        while (ObjectCount() > value)
            F_ObjectList.pop_back();
    }

    // The default item itself.
    T *SingleObject() { return F_DefObject.get(); }
    const T *SingleObject() const { return F_DefObject.get(); }
    // Val becomes the default item itself (the old one is freed); nothing when null.
    void SetSingleObject(std::unique_ptr<T> val)
    {
        if (val)
            F_DefObject = std::move(val);
    }

    bool InRange(int index) const { return index >= 0 && index < ObjectCount(); }

private:
    std::vector<std::unique_ptr<T>> F_ObjectList;
    std::unique_ptr<T> F_DefObject;
};

} // namespace platform
