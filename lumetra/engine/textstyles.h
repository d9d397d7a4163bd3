// The text style table and the entity handle list of the engine.
#pragma once

#include "platform/ownedlist.h"

#include <QString>

#include <vector>

namespace lumetra {

class TqzvglTextStyle {
public:
    const QString &Name() const { return F_Name; }
    void SetName(const QString &v) { F_Name = v; }
    const QString &FontName() const { return F_FontName; }
    void SetFontName(const QString &v) { F_FontName = v; }
    double WidthFactor() const { return F_WidthFactor; }
    void SetWidthFactor(double v) { F_WidthFactor = v; }
    int Id() const { return F_Id; }
    void SetId(int v) { F_Id = v; }
    // The three further values, read by nothing.
    double Extra1() const { return F_Extra1; }
    double Extra2() const { return F_Extra2; }
    double Extra3() const { return F_Extra3; }

    void Clear() { *this = TqzvglTextStyle(); }
    void AssignFrom(const TqzvglTextStyle &source) { *this = source; }

private:
    QString F_Name;
    QString F_FontName;
    double F_WidthFactor = 1.0;
    double F_Extra1 = 1.0;
    double F_Extra2 = 1.1;
    double F_Extra3 = 0.125;
    int F_Id = 0;
};

// The styles. The viewer adds none (so it draws no text); AddStyle serves callers that do.
class TqzvglTextStyleList : private platform::TOwnedList<TqzvglTextStyle> {
    using Base = platform::TOwnedList<TqzvglTextStyle>;

public:
    using Base::ObjectCount;
    using Base::Objects;

    int NextId() const { return F_NextId; }
    void Clear()
    {
        Base::Clear();
        F_NextId = 0;
    }
    // Appends a style with the next running id; returns its index.
    int AddStyle(const QString &name, const QString &fontName)
    {
        const int index = Base::Add();
        TqzvglTextStyle *style = Objects(index);
        style->SetName(name);
        style->SetFontName(fontName);
        style->SetId(++F_NextId);
        return index;
    }
    int FindIndexById(int id) const
    {
        for (int i = 0; i < ObjectCount(); ++i)
            if (Objects(i)->Id() == id)
                return i;
        return -1;
    }

private:
    int F_NextId = 0;
};

// The style's name, "STANDARD" when no style has the id.
inline QString TextStyleNameById(const TqzvglTextStyleList &styles, int id)
{
    const int index = styles.FindIndexById(id);
    return index >= 0 ? styles.Objects(index)->Name() : QStringLiteral("STANDARD");
}

// Ties drawn primitives to the object they show (Owner is compared by identity only).
class TqzvglEntityHandle {
public:
    int Tag1() const { return F_Tag1; }
    void SetTag1(int v) { if (F_Tag1 != v) F_Tag1 = v; }
    int Tag2() const { return F_Tag2; }
    void SetTag2(int v) { if (F_Tag2 != v) F_Tag2 = v; }
    int Tag3() const { return F_Tag3; }
    void SetTag3(int v) { if (F_Tag3 != v) F_Tag3 = v; }
    int HandleIndex() const { return F_HandleIndex; }
    void SetHandleIndex(int v) { if (F_HandleIndex != v) F_HandleIndex = v; }
    const void *Owner() const { return F_Owner; }
    void SetOwner(const void *v) { F_Owner = v; }
    const QString &Text() const { return F_Text; }
    int Spare1() const { return F_Spare1; }
    int Spare2() const { return F_Spare2; }

    void Clear() { *this = TqzvglEntityHandle(); }
    void AssignFrom(const TqzvglEntityHandle &source) { *this = source; }

private:
    QString F_Text;
    int F_Tag1 = -1;
    int F_Tag2 = -1;
    int F_Tag3 = -1;
    int F_HandleIndex = -1;
    int F_Spare1 = -1;
    const void *F_Owner = nullptr;
    int F_Spare2 = -1;
};

class TqzvglEntityHandleList : private platform::TOwnedList<TqzvglEntityHandle> {
    using Base = platform::TOwnedList<TqzvglEntityHandle>;

public:
    using Base::Clear;
    using Base::ObjectCount;
    using Base::Objects;

    // Appends a cleared handle that knows its own index; returns the index.
    int Add()
    {
        const int index = Base::Add();
        Objects(index)->SetHandleIndex(index);
        return index;
    }
    int AddHandle(int tag1, int tag2, int tag3, const void *owner)
    {
        const int index = Add();
        TqzvglEntityHandle *handle = Objects(index);
        handle->SetTag1(tag1);
        handle->SetTag2(tag2);
        handle->SetTag3(tag3);
        handle->SetOwner(owner);
        return index;
    }
    // Gives back handles whose owners are gone. Each handle at one of the indexes is cleared (no
    // tags, no owner) and keeps its place, so no other handle's index moves; the ones that end
    // the list are removed, so that giving back the handles added last and adding as many again
    // leaves the list as long as it was. Indexes outside the list are passed over.
    void ReleaseHandles(const std::vector<int> &indexes)
    {
        std::vector<bool> released(static_cast<size_t>(ObjectCount()), false);
        for (const int index : indexes) {
            if (index < 0 || index >= ObjectCount())
                continue;
            TqzvglEntityHandle *handle = Objects(index);
            handle->Clear();
            handle->SetHandleIndex(index);
            released[static_cast<size_t>(index)] = true;
        }
        for (int last = ObjectCount() - 1; last >= 0 && released[static_cast<size_t>(last)]; --last)
            Base::Delete(last);
    }
};

} // namespace lumetra
