/*
 * Implements glyph sets and their list. Each set frees its display-list block through the deleter
 * it was given. The list owns its sets plus a default set that it returns for any index out of
 * range.
 */
#include "lumetra/engine/glyphsets.h"

#include "lumetra/engine/layers.h"

namespace lumetra {

void TqzvglTTFData::Clear()
{
    F_FaceName = QStringLiteral("arial");
    F_ListBase = kNoGlyphLists;
    // The deleter is dropped without being called, so after Clear the set no longer frees a block
    // made before.
    F_Deleter = nullptr;
    F_DC = nullptr;
    F_Outline = false;
    F_GlyphHeight = F_GlyphDescent = F_GlyphOverhang = 0;
    F_Metrics = {};
}

void TqzvglTTFData::DeleteLists()
{
    if (F_ListBase != kNoGlyphLists && F_Deleter)
        F_Deleter(F_ListBase, kGlyphCount);
    F_ListBase = kNoGlyphLists;
    F_Deleter = nullptr;
}

void TqzvglTTFData::SetLists(int listBase, TqzvglListDeleter deleter)
{
    // A block held before is freed first, with its own deleter.
    DeleteLists();
    F_ListBase = listBase;
    F_Deleter = std::move(deleter);
}

void TqzvglTTFDataList::Clear()
{
    // Destroying the sets frees their blocks; the default set is freed explicitly, because Clear
    // alone would drop its deleter.
    F_Sets.clear();
    F_Default->DeleteLists();
    F_Default->Clear();
    F_DC = nullptr;
}

int TqzvglTTFDataList::Add()
{
    F_Sets.push_back(std::make_unique<TqzvglTTFData>(F_DC));
    return ObjectCount() - 1;
}

void TqzvglTTFDataList::SetDC(TqzvglDeviceContext dc)
{
    F_DC = dc;
    for (auto &set : F_Sets)
        set->SetDC(dc);
}

TqzvglTTFData *TqzvglTTFDataList::Objects(int index) const
{
    // Never null: an index out of range, including -1 from FindIndexByFontName, gives the default
    // set.
    return index >= 0 && index < ObjectCount() ? F_Sets[static_cast<size_t>(index)].get() : F_Default.get();
}

int TqzvglTTFDataList::FindIndexByFontName(const QString &name) const
{
    const QString key = TableNameKey(name);
    for (int i = 0; i < ObjectCount(); ++i)
        if (TableNameKey(F_Sets[static_cast<size_t>(i)]->FaceName()) == key)
            return i;
    return -1;
}

} // namespace lumetra
