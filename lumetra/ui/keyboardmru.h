// The on-screen keyboard's recent values: owning lists of texts, most recent first, kept for the
// program's run (never on disk).
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace lumetra {

class TqzvKeyboardMRU {
public:
    const QString &Text() const { return F_Text; }
    void SetText(const QString &text) { F_Text = text; }
    void Clear() { F_Text.clear(); }

private:
    QString F_Text;
};

class TqzvKeyboardMRUList {
public:
    void Clear() { F_ObjectList.clear(); }
    // A new, empty item at Index (0: the top; beyond the end: appended).
    void Insert(int index);
    // An index outside the list does nothing.
    void Delete(int index);
    // The item, or nullptr outside the list (this list keeps no default item).
    TqzvKeyboardMRU *Objects(int index) const;
    int ObjectCount() const { return static_cast<int>(F_ObjectList.size()); }
    QStringList Texts() const;

private:
    std::vector<std::unique_ptr<TqzvKeyboardMRU>> F_ObjectList;
};

// Puts Text on top without looking for an equal entry; the list then keeps MaxRecent items.
void PushRecentValue(TqzvKeyboardMRUList &list, const QString &text, int maxRecent);
// Adds Text on top unless an equal entry is already there (which stays where it is): numeric
// lists compare entries by the numbers they read as, text lists trimmed and without regard to
// case. Nothing happens when MaxRecent is 0 or less.
void AddRecentValue(TqzvKeyboardMRUList &list, const QString &text, bool numeric, int maxRecent);

} // namespace lumetra
