// A value held as text and read as an integer, a float or a formatted text, and its list
// (the main window's panel state).
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace pivora {

class TqzvValue {
public:
    TqzvValue() { Clear(); }

    // The stored text as an integer; 0 when it is not one.
    int AsInteger() const;
    void SetAsInteger(int value);
    // The stored text read as a number or fraction; 0 when it does not read.
    long double AsExtended() const;
    // Stores the shortest text that reads back to the same value, with "." as the separator.
    void SetAsExtended(long double value);
    // The value formatted with ExtendedFormat in the user's locale.
    QString AsString() const;
    void SetAsString(const QString &value) { F_InternalValue = value; }
    QString ExtendedFormat() const { return F_ExtendedFormat; }
    void SetExtendedFormat(const QString &value) { F_ExtendedFormat = value; }

    void Clear();
    void AssignFrom(const TqzvValue &outside) { F_InternalValue = outside.F_InternalValue; }

private:
    QString F_InternalValue;
    QString F_ExtendedFormat;
};

// Owning list of values without a default item: reads outside the list give nullptr.
class TqzvValueList {
public:
    void Clear() { F_ObjectList.clear(); }
    int Add();
    void Insert(int index);
    void Delete(int index);
    void Move(int currentIndex, int newIndex);
    // A const list gives const items.
    TqzvValue *Objects(int index);
    const TqzvValue *Objects(int index) const;
    TqzvValue *GetObjects(int index) { return Objects(index); }
    const TqzvValue *GetObjects(int index) const { return Objects(index); }
    void SetObjects(int index, std::unique_ptr<TqzvValue> val);
    int ObjectCount() const { return static_cast<int>(F_ObjectList.size()); }
    void SetObjectCount(int value);
    void AssignFrom(const TqzvValueList &outside);

private:
    bool InRange(int index) const { return index >= 0 && index < ObjectCount(); }
    std::vector<std::unique_ptr<TqzvValue>> F_ObjectList;
};

} // namespace pivora
