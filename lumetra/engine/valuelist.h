// The list convention for small value records kept in one contiguous block: the engine's retained
// primitives and snaps are replayed tens of thousands at a time, so they live by value in a vector
// rather than one allocation each. Reading outside the list returns the default item.
//
// T needs a default constructor and Clear().
#pragma once

#include <vector>

namespace lumetra {

template <typename T>
class TqzvglValueList {
public:
    // Empties the list and clears the default item.
    void Clear()
    {
        F_Items.clear();
        F_Default.Clear();
    }
    // Appends a cleared item; returns its index. Pointers from Objects stay valid until the next Add.
    int Add()
    {
        F_Items.emplace_back();
        return ObjectCount() - 1;
    }
    T *Objects(int index) { return InRange(index) ? &F_Items[static_cast<size_t>(index)] : &F_Default; }
    const T *Objects(int index) const { return InRange(index) ? &F_Items[static_cast<size_t>(index)] : &F_Default; }
    int ObjectCount() const { return static_cast<int>(F_Items.size()); }
    bool InRange(int index) const { return index >= 0 && index < ObjectCount(); }
    void Reserve(int count) { F_Items.reserve(static_cast<size_t>(count > 0 ? count : 0)); }

    auto begin() const { return F_Items.begin(); }
    auto end() const { return F_Items.end(); }

private:
    std::vector<T> F_Items;
    T F_Default;
};

} // namespace lumetra
