/*
 * Holds the layer table: lookups by normalized name or by id, running ids for added layers, and
 * the fixed set of default layers with their colours, line types and negative ids. Add hands out
 * ids from F_NextId, and UpdateNextId resets that counter from the ids actually present, which
 * BuildDefaultLayers calls after it overwrites ids. TableNameKey is the shared name key, also used
 * for font face names.
 */
#include "lumetra/engine/layers.h"

#include "platform/textutil.h"

#include <algorithm>

namespace lumetra {

// Trimmed and lower-cased, so " Layer1 " and "layer1" give the same key.
QString TableNameKey(const QString &name)
{
    return platform::Trim(name).toLower();
}

void TqzvglLayerControlList::Clear()
{
    // Resetting the counter makes the next Add hand out id 1 again.
    Base::Clear();
    F_NextId = 0;
}

int TqzvglLayerControlList::Add()
{
    // The counter is raised before it is assigned, so the first layer added after Clear gets id 1,
    // not 0.
    const int index = Base::Add();
    ++F_NextId;
    Objects(index)->SetId(F_NextId);
    return index;
}

int TqzvglLayerControlList::FindListIndexByName(const QString &name) const
{
    const QString key = TableNameKey(name);
    // A linear scan that normalizes each stored name on every call; the first match wins if
    // several share a key.
    for (int i = 0; i < ObjectCount(); ++i)
        if (TableNameKey(Objects(i)->Name()) == key)
            return i;
    return -1;
}

int TqzvglLayerControlList::FindListIndexById(int id) const
{
    for (int i = 0; i < ObjectCount(); ++i)
        if (Objects(i)->Id() == id)
            return i;
    return -1;
}

void TqzvglLayerControlList::UpdateNextId()
{
    // An empty table keeps the current counter.
    if (ObjectCount() == 0)
        return;
    // Starting at 0 means a table of only negative ids, such as the default layers alone, leaves
    // the counter at 0.
    int largest = 0;
    for (int i = 0; i < ObjectCount(); ++i)
        largest = std::max(largest, Objects(i)->Id());
    F_NextId = largest;
}

int TqzvglLayerControlList::AddLayer(const QString &name)
{
    // A name that matches after trimming and lower-casing is a duplicate and is refused.
    if (FindListIndexByName(name) >= 0)
        return -1;
    const int index = Add();
    // The name is stored as given, not in its normalized form.
    Objects(index)->SetName(name);
    return index;
}

int TqzvglLayerControlList::FindOrAddLayer(const QString &name)
{
    const int index = FindListIndexByName(name);
    // The name was just found absent, so AddLayer does not refuse it here.
    return index >= 0 ? index : AddLayer(name);
}

namespace {

// One row of the default table; Id is the fixed id the layer takes, and AllColors also copies
// Color into Color2 and Color3.
struct TDefaultLayer {
    const char *Name;
    int Color;
    int LineType;
    int Id;
    bool AllColors;
};

// In table order: the general layers, then the av_, tv_ and rv_ families.
constexpr TDefaultLayer kDefaultLayers[] = {
    {"0", 7, -1, -1, false},
    {"blockupline", 6, -1, -6, false},
    {"blockuppoint", 7, -1, -7, false},
    {"blockuptext", 6, -1, -8, false},
    {"header", 2, -1, -9, false},
    {"cadchart", 2, -1, -10, false},
    {"leftrotclock", 5, -1, -12, false},
    {"rightrotclock", 5, -1, -13, false},
    {"leftrotclockhands", 3, -1, -14, false},
    {"rightrotclockhands", 3, -1, -15, false},
    {"leftrotclocktext", 2, -1, -16, false},
    {"rightrotclocktext", 2, -1, -17, false},
    {"center", 5, -2, -18, false},

    {"av_viewtrace", 3, -3, -19, false},
    {"av_center", 1, -2, -20, false},
    {"av_arccenter", 6, -2, -21, false},
    {"av_endprof", 3, -1, -22, false},
    {"av_tanprof", 3, -1, -23, false},
    {"av_modprof", 4, -1, -25, false},
    {"av_bendprof", 6, -1, -24, false},
    {"av_tanline", 3, -1, -27, false},
    {"av_olarc", 7, -1, -28, false},
    {"av_olstr", 7, -1, -29, false},
    {"av_olstrid", 5, -5, -99, false},
    {"av_olarcid", 5, -5, -100, false},
    {"av_unbendx", 1, -1, -30, false},
    {"av_arcwire", 7, -1, -31, false},
    {"av_strwire", 7, -1, -32, false},
    {"av_arcface", 4, -1, -33, true},
    {"av_strface", 7, -1, -34, true},
    {"av_hidprof", 5, -5, -26, false},
    {"av_datumline", 3, -4, -35, false},
    {"av_pointlabels", 2, -1, -39, false},
    {"av_tanlabels", 2, -1, -40, false},
    {"av_depthlabels", 2, -1, -41, false},
    {"av_bendlabels", 2, -1, -42, false},
    {"av_clpoints", 7, -1, -43, false},
    {"av_tanpoints", 7, -1, -44, false},

    {"tv_center", 5, -2, -45, false},
    {"tv_arccenter", 6, -2, -46, false},
    {"tv_endprof", 3, -1, -47, false},
    {"tv_tanprof", 3, -1, -48, false},
    {"tv_modprof", 4, -1, -50, false},
    {"tv_bendprof", 6, -1, -49, false},
    {"tv_tanline", 3, -1, -52, false},
    {"tv_olarc", 7, -1, -53, false},
    {"tv_olstr", 7, -1, -54, false},
    {"tv_olstrid", 5, -5, -101, false},
    {"tv_olarcid", 5, -5, -102, false},
    {"tv_unbendx", 1, -1, -55, false},
    {"tv_arcwire", 7, -1, -56, false},
    {"tv_strwire", 7, -1, -57, false},
    {"tv_arcface", 4, -1, -58, true},
    {"tv_strface", 7, -1, -59, true},
    {"tv_chart", 2, -1, -64, false},
    {"tv_paraext", 3, -4, -60, false},
    {"tv_intext", 3, -4, -61, false},
    {"tv_tanext", 3, -4, -62, false},
    {"tv_plvector", 5, -1, -63, false},
    {"tv_hidprof", 5, -5, -51, false},
    {"tv_datumline", 3, -4, -65, false},
    {"tv_pointlabels", 2, -1, -69, false},
    {"tv_tanlabels", 2, -1, -70, false},
    {"tv_depthlabels", 2, -1, -71, false},
    {"tv_bendlabels", 2, -1, -72, false},
    {"tv_clpoints", 7, -1, -73, false},
    {"tv_tanpoints", 7, -1, -74, false},

    {"rv_center", 5, -2, -75, false},
    {"rv_arccenter", 6, -2, -76, false},
    {"rv_endprof", 3, -1, -77, false},
    {"rv_tanprof", 3, -1, -78, false},
    {"rv_modprof", 4, -1, -80, false},
    {"rv_bendprof", 6, -1, -79, false},
    {"rv_tanline", 3, -1, -82, false},
    {"rv_olarc", 7, -1, -83, false},
    {"rv_olstr", 7, -1, -84, false},
    {"rv_olstrid", 5, -5, -103, false},
    {"rv_olarcid", 5, -5, -104, false},
    {"rv_unbendx", 1, -1, -85, false},
    {"rv_arcwire", 7, -1, -86, false},
    {"rv_strwire", 7, -1, -87, false},
    {"rv_arcface", 4, -1, -88, true},
    {"rv_strface", 7, -1, -89, true},
    {"rv_chart", 2, -1, -90, false},
    {"rv_hidprof", 5, -5, -81, false},
    {"rv_datumline", 3, -4, -91, false},
    {"rv_pointlabels", 2, -1, -92, false},
    {"rv_tanlabels", 2, -1, -93, false},
    {"rv_depthlabels", 2, -1, -94, false},
    {"rv_bendlabels", 2, -1, -95, false},
    {"rv_clpoints", 7, -1, -96, false},
    {"rv_tanpoints", 7, -1, -97, false},
    {"rv_text", 2, -1, -98, false},
};

// Keeps the table size tied to the count of default layers the header states.
static_assert(std::size(kDefaultLayers) == 93);

} // namespace

// Layers already present under a default name keep their place but take the default settings and
// id; absent ones are appended.
void TqzvglLayerControlList::BuildDefaultLayers()
{
    for (const TDefaultLayer &row : kDefaultLayers) {
        // Each new layer first gets a running id from Add, which the row's id then replaces.
        const int index = FindOrAddLayer(QString::fromLatin1(row.Name));
        TqzvglLayerControl *layer = Objects(index);
        layer->SetColor(row.Color);
        // Rows without AllColors leave Color2 and Color3 as they were, 255 for a new layer.
        if (row.AllColors) {
            layer->SetColor2(row.Color);
            layer->SetColor3(row.Color);
        }
        layer->SetLineType(row.LineType);
        layer->SetOff(false);
        layer->SetId(row.Id);
    }
    // On an empty table Add raises the counter to 93, then the fixed negative ids replace those,
    // so the counter drops back to 0 and the next added layer gets id 1.
    UpdateNextId();
}

QString LayerNameById(const TqzvglLayerControlList &layers, int id)
{
    const int index = layers.FindListIndexById(id);
    // An unknown id falls back to the name "0", the name of the first default layer.
    return index >= 0 ? layers.Objects(index)->Name() : QStringLiteral("0");
}

} // namespace lumetra
