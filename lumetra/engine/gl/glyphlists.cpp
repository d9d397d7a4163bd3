/*
 * Builds and caches blocks of OpenGL display lists, one list per character code, each drawing a
 * face's glyph and then stepping on by its advance. TqzvglGLLists owns one block from glGenLists
 * and frees it with glDeleteLists unless Forget was called first; a move hands the block over and
 * leaves the source empty. BuildGlyphLists compiles every list of a block, either filling the
 * glyph source's contours through a GLU tessellator or tracing them as line loops.
 * TqzvglGlyphListCache keys blocks by face and kind and builds each one on first request; all of
 * its GL calls need the owning context to be current.
 */
#include "lumetra/engine/gl/glyphlists.h"

#include "lumetra/engine/glyphsource.h"
#include "lumetra/engine/layers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <deque>
#include <memory>

namespace lumetra {

TqzvglGLLists::TqzvglGLLists(int count)
{
    if (count <= 0)
        return;
    F_Base = glGenLists(count);
    // glGenLists returns 0 when it cannot reserve count consecutive names, so a failed block
    // reports neither a base nor a count.
    F_Count = F_Base ? count : 0;
}

TqzvglGLLists::~TqzvglGLLists()
{
    Free();
}

TqzvglGLLists::TqzvglGLLists(TqzvglGLLists &&other) noexcept : F_Base(other.F_Base), F_Count(other.F_Count)
{
    other.Forget();
}

TqzvglGLLists &TqzvglGLLists::operator=(TqzvglGLLists &&other) noexcept
{
    if (this != &other) {
        // The block held before is freed first, so assigning over a live block needs the context
        // to be current.
        Free();
        F_Base = other.F_Base;
        F_Count = other.F_Count;
        other.Forget();
    }
    return *this;
}

void TqzvglGLLists::Free()
{
    if (F_Base)
        glDeleteLists(F_Base, F_Count);
    // Reset after deleting, so a later Free or the destructor makes no second glDeleteLists.
    Forget();
}

namespace {

// Vertices the tessellator asks for where contours cross; they live until the glyph is done.
struct TTessData {
    std::deque<std::array<GLdouble, 3>> Extra;
};

void TessBegin(GLenum type)
{
    glBegin(type);
}

void TessVertex(void *vertex)
{
    glVertex3dv(static_cast<const GLdouble *>(vertex));
}

void TessEnd()
{
    glEnd();
}

void TessCombine(GLdouble coords[3], void *[4], GLfloat[4], void **out, void *user)
{
    auto *data = static_cast<TTessData *>(user);
    // A deque keeps its earlier elements in place on push_back, so pointers already handed to the
    // tessellator stay valid until the polygon ends.
    data->Extra.push_back({coords[0], coords[1], coords[2]});
    *out = data->Extra.back().data();
}

// Glyph contours may overlap themselves; a nonzero winding fills them as the font means.
struct TTessDeleter {
    void operator()(GLUtesselator *t) const { gluDeleteTess(t); }
};

using TTessCallback = void (*)();

void FillContours(GLUtesselator *tess, const std::vector<QPolygonF> &contours)
{
    // Copied to doubles because gluTessVertex takes GLdouble coordinates, and each point's address
    // also serves as its vertex data; points must outlive gluTessEndPolygon, which emits them
    // through TessVertex.
    std::vector<std::vector<std::array<GLdouble, 3>>> points;
    points.reserve(contours.size());
    for (const QPolygonF &c : contours) {
        auto &p = points.emplace_back();
        p.reserve(static_cast<size_t>(c.size()));
        for (const QPointF &q : c)
            p.push_back({q.x(), q.y(), 0.0});
        // The tessellator closes contours itself; a repeated first point would only add an edge.
        if (p.size() > 1 && p.front() == p.back())
            p.pop_back();
    }
    TTessData data;
    gluTessBeginPolygon(tess, &data);
    for (auto &contour : points) {
        // Fewer than three points enclose no area, so such a contour adds nothing to the fill.
        if (contour.size() < 3)
            continue;
        gluTessBeginContour(tess);
        for (auto &v : contour)
            gluTessVertex(tess, v.data(), v.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

void OutlineContours(const std::vector<QPolygonF> &contours)
{
    for (const QPolygonF &c : contours) {
        // A single point makes no line; two points draw a loop back over one segment.
        if (c.size() < 2)
            continue;
        glBegin(GL_LINE_LOOP);
        for (const QPointF &q : c)
            glVertex3d(q.x(), q.y(), 0.0);
        glEnd();
    }
}

} // namespace

void BuildGlyphLists(const TqzvglGLLists &lists, TqzvglGlyphSource &source, const QString &faceName, bool outline,
                     const std::array<TqzvglGlyphMetric, kGlyphCount> &metrics)
{
    if (!lists.Base() || lists.Count() < kGlyphCount)
        return;
    // An outline set needs no tessellator. If gluNewTess fails for a filled set, tess is null and
    // outline is false, so that set's glyphs only advance.
    std::unique_ptr<GLUtesselator, TTessDeleter> tess(outline ? nullptr : gluNewTess());
    if (tess) {
        gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        // Contours lie in the z = 0 plane facing +z, which matches the glNormal3d recorded in each
        // list.
        gluTessNormal(tess.get(), 0, 0, 1);
        gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<TTessCallback>(&TessBegin));
        gluTessCallback(tess.get(), GLU_TESS_VERTEX, reinterpret_cast<TTessCallback>(&TessVertex));
        gluTessCallback(tess.get(), GLU_TESS_END, reinterpret_cast<TTessCallback>(&TessEnd));
        gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<TTessCallback>(&TessCombine));
    }
    for (int code = 0; code < kGlyphCount; ++code) {
        glNewList(lists.Base() + static_cast<unsigned>(code), GL_COMPILE);
        if (code < kBuiltGlyphCount) {
            const std::vector<QPolygonF> contours = source.GlyphContours(faceName, code);
            if (!contours.empty()) {
                glNormal3d(0, 0, 1);
                if (tess)
                    FillContours(tess.get(), contours);
                else if (outline)
                    OutlineContours(contours);
            }
            // Recorded with GL_COMPILE, so calling the list moves the current matrix by the
            // advance; codes at or past kBuiltGlyphCount compile to empty lists.
            glTranslated(static_cast<double>(metrics[static_cast<size_t>(code)].CellIncX),
                         static_cast<double>(metrics[static_cast<size_t>(code)].CellIncY), 0.0);
        }
        glEndList();
    }
}

unsigned TqzvglGlyphListCache::ListBase(TqzvglGlyphSource *source, const QString &faceName, bool outline,
                                        const std::array<TqzvglGlyphMetric, kGlyphCount> &metrics)
{
    // Every face name that gives the same TableNameKey shares one block; metrics count only when a
    // block is first built.
    const auto key = std::make_pair(TableNameKey(faceName), outline);
    if (const auto it = F_Blocks.find(key); it != F_Blocks.end())
        return it->second.Base();
    if (!source)
        return 0;
    TqzvglGLLists lists(kGlyphCount);
    // A failed allocation is not cached, so the next call tries again.
    if (!lists.Base())
        return 0;
    BuildGlyphLists(lists, *source, faceName, outline, metrics);
    return F_Blocks.emplace(key, std::move(lists)).first->second.Base();
}

void TqzvglGlyphListCache::Abandon()
{
    // Forgotten before clearing, so the destructors make no GL call on a context that has gone.
    for (auto &[key, lists] : F_Blocks)
        lists.Forget();
    F_Blocks.clear();
}

} // namespace lumetra
