// Glyphs as OpenGL display lists: one block of 128 lists per face and kind (filled polygons or
// line outlines), one list per character code, each drawing its glyph in em units and then moving
// on by the glyph's advance, so calling the lists of a string lays the string out. The blocks
// belong to one GL context: they are made and freed only while it is current.
#pragma once

#include "lumetra/engine/glyphsets.h"

#include <QString>
#include <map>
#include <utility>

namespace lumetra {

class TqzvglGlyphSource;

// A block of display lists, freed with it (the context must then be current).
class TqzvglGLLists {
public:
    TqzvglGLLists() = default;
    explicit TqzvglGLLists(int count);
    ~TqzvglGLLists();
    TqzvglGLLists(TqzvglGLLists &&other) noexcept;
    TqzvglGLLists &operator=(TqzvglGLLists &&other) noexcept;
    TqzvglGLLists(const TqzvglGLLists &) = delete;
    TqzvglGLLists &operator=(const TqzvglGLLists &) = delete;

    // First list of the block; 0 when there is none.
    unsigned Base() const { return F_Base; }
    int Count() const { return F_Count; }
    // Lets go of the block without a GL call (its context has gone).
    void Forget()
    {
        F_Base = 0;
        F_Count = 0;
    }

private:
    void Free();
    unsigned F_Base = 0;
    int F_Count = 0;
};

// Fills the block (kGlyphCount lists) with the glyphs of codes 0 .. 126 of the face: contours
// tessellated with GLU into triangles, or line loops for an outline set; each list ends with the
// advance of metrics. Codes without contours only advance.
void BuildGlyphLists(const TqzvglGLLists &lists, TqzvglGlyphSource &source, const QString &faceName, bool outline,
                     const std::array<TqzvglGlyphMetric, kGlyphCount> &metrics);

class TqzvglGlyphListCache {
public:
    // The block for the face and kind, built on first demand with the given metrics; 0 when no
    // lists can be had (no source). Needs the current context.
    unsigned ListBase(TqzvglGlyphSource *source, const QString &faceName, bool outline,
                      const std::array<TqzvglGlyphMetric, kGlyphCount> &metrics);
    int BlockCount() const { return static_cast<int>(F_Blocks.size()); }
    // Frees every block (on the current context).
    void Release() { F_Blocks.clear(); }
    // Forgets every block without a GL call (its context has gone already).
    void Abandon();

private:
    std::map<std::pair<QString, bool>, TqzvglGLLists> F_Blocks;
};

} // namespace lumetra
