// The list convention for small value records kept in one contiguous block: the engine's retained
// primitives and snaps, and the tube's points, rings and faces, are made and read tens of
// thousands at a time, so they live by value in a vector rather than one allocation each.
// Reading outside the list returns the default item.
//
// Emptying the list keeps its items (and whatever memory they hold) for reuse: the next Add
// clears one of them instead of making a new one, so a list filled again and again allocates
// nothing once it has been as long as it gets. A pointer or reference from Objects stays valid
// until the next Add, SetObjectCount, Delete or AssignFrom.
//
// T needs a default constructor, Clear() and AssignFrom(const T&), and is moved when the block
// grows.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace lumetra {

template <typename T>
class TqzvglValueList {
public:
    // Empties the list and clears the default item.
    void Clear()
    {
        F_Count = 0;
        F_Default.Clear();
    }
    // Appends a cleared item; returns its index.
    int Add()
    {
        if (F_Count < F_Items.size())
            F_Items[F_Count].Clear();
        else
            F_Items.emplace_back();
        return static_cast<int>(F_Count++);
    }
    // Appends the item made from Args (the item the list makes room for is overwritten, not
    // cleared first); returns its index.
    template <typename... Args>
    int Emplace(Args &&...args)
    {
        if (F_Count < F_Items.size())
            F_Items[F_Count] = T(std::forward<Args>(args)...);
        else
            F_Items.emplace_back(std::forward<Args>(args)...);
        return static_cast<int>(F_Count++);
    }
    // Appends a copy of source (a cleared item when it is null); returns its index.
    int Add(const T *source)
    {
        const int index = Add();
        if (source)
            F_Items[static_cast<size_t>(index)].AssignFrom(*source);
        return index;
    }
    // Removes the item; an index outside the list is ignored.
    void Delete(int index)
    {
        if (!InRange(index))
            return;
        const auto at = F_Items.begin() + index;
        std::rotate(at, at + 1, F_Items.begin() + static_cast<std::ptrdiff_t>(F_Count));
        --F_Count;
    }
    T *Objects(int index) { return InRange(index) ? &F_Items[static_cast<size_t>(index)] : &F_Default; }
    const T *Objects(int index) const { return InRange(index) ? &F_Items[static_cast<size_t>(index)] : &F_Default; }
    int ObjectCount() const { return static_cast<int>(F_Count); }
    // Grows with cleared items or shrinks from the end; a negative count empties the list.
    void SetObjectCount(int value)
    {
        value = std::max(value, 0);
        while (ObjectCount() < value)
            Add();
        F_Count = static_cast<size_t>(value);
    }
    // Copies the other list's items one by one; the default item is left cleared.
    void AssignFrom(const TqzvglValueList &source)
    {
        Clear();
        SetObjectCount(source.ObjectCount());
        for (size_t i = 0; i < F_Count; ++i)
            F_Items[i].AssignFrom(source.F_Items[i]);
    }
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < F_Count; }
    // Makes room for count items without moving them again.
    void Reserve(int count) { F_Items.reserve(static_cast<size_t>(std::max(count, 0))); }

    auto begin() const { return F_Items.begin(); }
    auto end() const { return F_Items.begin() + static_cast<std::ptrdiff_t>(F_Count); }

private:
    std::vector<T> F_Items;
    size_t F_Count = 0;
    T F_Default;
};

} // namespace lumetra
