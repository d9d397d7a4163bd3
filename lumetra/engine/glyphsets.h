// Glyph sets: a TrueType face with the metrics of its first 128 glyphs, as the engine's tables
// hold them. The display lists that draw the glyphs belong to the GL side: it hands a set the
// first list of its block and a deleter, and the set frees the block when it is cleared away.
#pragma once

#include "platform/ownedlist.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace lumetra {

// Black-box width and height, glyph origin X and Y, cell increment X and Y.
struct TqzvglGlyphMetric {
    float BlackBoxX = 0;
    float BlackBoxY = 0;
    float OriginX = 0;
    float OriginY = 0;
    float CellIncX = 0;
    float CellIncY = 0;
};

inline constexpr int kGlyphCount = 128;
inline constexpr int kNoGlyphLists = -2;

// Frees `count` display lists from `listBase`.
using TqzvglListDeleter = std::function<void(int listBase, int count)>;
// The drawing context a glyph set belongs to (the canvas), compared by identity only.
using TqzvglDeviceContext = const void *;

class TqzvglTTFData {
public:
    TqzvglTTFData() { Clear(); }
    explicit TqzvglTTFData(TqzvglDeviceContext dc) : TqzvglTTFData() { F_DC = dc; }
    ~TqzvglTTFData() { DeleteLists(); }
    TqzvglTTFData(const TqzvglTTFData &) = delete;
    TqzvglTTFData &operator=(const TqzvglTTFData &) = delete;

    // Face name of the font ("arial" by default); the text side makes the font from it.
    const QString &FaceName() const { return F_FaceName; }
    void SetFaceName(const QString &v) { F_FaceName = v; }
    int ListBase() const { return F_ListBase; }
    TqzvglDeviceContext DC() const { return F_DC; }
    void SetDC(TqzvglDeviceContext v) { F_DC = v; }
    // False: glyphs are filled polygons; true: line outlines.
    bool Outline() const { return F_Outline; }
    void SetOutline(bool v) { F_Outline = v; }
    double GlyphHeight() const { return F_GlyphHeight; }
    void SetGlyphHeight(double v) { F_GlyphHeight = v; }
    double GlyphDescent() const { return F_GlyphDescent; }
    void SetGlyphDescent(double v) { F_GlyphDescent = v; }
    double GlyphOverhang() const { return F_GlyphOverhang; }
    void SetGlyphOverhang(double v) { F_GlyphOverhang = v; }
    std::array<TqzvglGlyphMetric, kGlyphCount> &Metrics() { return F_Metrics; }
    const std::array<TqzvglGlyphMetric, kGlyphCount> &Metrics() const { return F_Metrics; }

    // Restores the defaults without freeing lists already made.
    void Clear();
    // Frees the 128 lists from ListBase when there are any; ListBase becomes -2.
    void DeleteLists();
    // Records the block of 128 lists the GL side made for this set and how to free it.
    void SetLists(int listBase, TqzvglListDeleter deleter);

private:
    QString F_FaceName;
    int F_ListBase = kNoGlyphLists;
    TqzvglListDeleter F_Deleter;
    TqzvglDeviceContext F_DC = nullptr;
    bool F_Outline = false;
    double F_GlyphHeight = 0;
    double F_GlyphDescent = 0;
    double F_GlyphOverhang = 0;
    std::array<TqzvglGlyphMetric, kGlyphCount> F_Metrics{};
};

class TqzvglTTFDataList {
public:
    // Empties the list, clears the default set and forgets the context.
    void Clear();
    // Appends a set on the list's context; returns its index.
    int Add();
    void SetDC(TqzvglDeviceContext dc);
    TqzvglDeviceContext DC() const { return F_DC; }
    TqzvglTTFData *Objects(int index) const;
    int ObjectCount() const { return static_cast<int>(F_Sets.size()); }
    // Index of the first set whose face name matches (case-insensitive, trimmed); -1 when none.
    int FindIndexByFontName(const QString &name) const;

private:
    std::vector<std::unique_ptr<TqzvglTTFData>> F_Sets;
    std::unique_ptr<TqzvglTTFData> F_Default = std::make_unique<TqzvglTTFData>();
    TqzvglDeviceContext F_DC = nullptr;
};

} // namespace lumetra
