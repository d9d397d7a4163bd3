// Layer, line type, text style and entity handle tables, with the viewer's default contents.
#include "lumetra/engine/layers.h"
#include "lumetra/engine/linetypes.h"
#include "lumetra/engine/textstyles.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace lumetra {
namespace {

// allColors marks layers whose Color2 and Color3 match Color; for all other layers both are 255.
struct ExpectedLayer {
    QString name;
    int color, lineType, id;
    bool allColors;
};

// The default table as families: for each suffix the values of av_, tv_ and rv_ (id 0 = none).
std::vector<ExpectedLayer> ExpectedDefaultLayers()
{
    // Thirteen fixed layers come first, with ids that are not consecutive: -2 to -5 and -11 are
    // not used.
    std::vector<ExpectedLayer> out = {
        {"0", 7, -1, -1, false},           {"blockupline", 6, -1, -6, false},
        {"blockuppoint", 7, -1, -7, false}, {"blockuptext", 6, -1, -8, false},
        {"header", 2, -1, -9, false},      {"cadchart", 2, -1, -10, false},
        {"leftrotclock", 5, -1, -12, false}, {"rightrotclock", 5, -1, -13, false},
        {"leftrotclockhands", 3, -1, -14, false}, {"rightrotclockhands", 3, -1, -15, false},
        {"leftrotclocktext", 2, -1, -16, false}, {"rightrotclocktext", 2, -1, -17, false},
        {"center", 5, -2, -18, false},
    };
    struct Family {
        const char *suffix;
        int avColor, avLt, avId, tvColor, tvLt, tvId, rvColor, rvLt, rvId;
        bool all;
    };
    // Row order here does not matter; the order of each prefix comes from the string lists below.
    // An id of 0 means that prefix has no layer for the suffix.
    const Family rows[] = {
        {"viewtrace", 3, -3, -19, 0, 0, 0, 0, 0, 0, false},
        {"center", 1, -2, -20, 5, -2, -45, 5, -2, -75, false},
        {"arccenter", 6, -2, -21, 6, -2, -46, 6, -2, -76, false},
        {"endprof", 3, -1, -22, 3, -1, -47, 3, -1, -77, false},
        {"tanprof", 3, -1, -23, 3, -1, -48, 3, -1, -78, false},
        {"modprof", 4, -1, -25, 4, -1, -50, 4, -1, -80, false},
        {"bendprof", 6, -1, -24, 6, -1, -49, 6, -1, -79, false},
        {"tanline", 3, -1, -27, 3, -1, -52, 3, -1, -82, false},
        {"olarc", 7, -1, -28, 7, -1, -53, 7, -1, -83, false},
        {"olstr", 7, -1, -29, 7, -1, -54, 7, -1, -84, false},
        {"olstrid", 5, -5, -99, 5, -5, -101, 5, -5, -103, false},
        {"olarcid", 5, -5, -100, 5, -5, -102, 5, -5, -104, false},
        {"unbendx", 1, -1, -30, 1, -1, -55, 1, -1, -85, false},
        {"arcwire", 7, -1, -31, 7, -1, -56, 7, -1, -86, false},
        {"strwire", 7, -1, -32, 7, -1, -57, 7, -1, -87, false},
        {"arcface", 4, -1, -33, 4, -1, -58, 4, -1, -88, true},
        {"strface", 7, -1, -34, 7, -1, -59, 7, -1, -89, true},
        {"hidprof", 5, -5, -26, 5, -5, -51, 5, -5, -81, false},
        {"datumline", 3, -4, -35, 3, -4, -65, 3, -4, -91, false},
        {"pointlabels", 2, -1, -39, 2, -1, -69, 2, -1, -92, false},
        {"tanlabels", 2, -1, -40, 2, -1, -70, 2, -1, -93, false},
        {"depthlabels", 2, -1, -41, 2, -1, -71, 2, -1, -94, false},
        {"bendlabels", 2, -1, -42, 2, -1, -72, 2, -1, -95, false},
        {"clpoints", 7, -1, -43, 7, -1, -73, 7, -1, -96, false},
        {"tanpoints", 7, -1, -44, 7, -1, -74, 7, -1, -97, false},
        {"chart", 0, 0, 0, 2, -1, -64, 2, -1, -90, false},
        {"paraext", 0, 0, 0, 3, -4, -60, 0, 0, 0, false},
        {"intext", 0, 0, 0, 3, -4, -61, 0, 0, 0, false},
        {"tanext", 0, 0, 0, 3, -4, -62, 0, 0, 0, false},
        {"plvector", 0, 0, 0, 5, -1, -63, 0, 0, 0, false},
        {"text", 0, 0, 0, 0, 0, 0, 2, -1, -98, false},
    };
    // 25 av_ names, 29 tv_ and 26 rv_, which with the 13 fixed layers make 93. The order is not
    // the order of the ids: av_modprof (-25) comes before av_bendprof (-24).
    const QStringList avOrder = QStringLiteral("viewtrace center arccenter endprof tanprof modprof bendprof tanline "
                                               "olarc olstr olstrid olarcid unbendx arcwire strwire arcface strface "
                                               "hidprof datumline pointlabels tanlabels depthlabels bendlabels "
                                               "clpoints tanpoints")
                                    .split(u' ');
    const QStringList tvOrder = QStringLiteral("center arccenter endprof tanprof modprof bendprof tanline olarc olstr "
                                               "olstrid olarcid unbendx arcwire strwire arcface strface chart paraext "
                                               "intext tanext plvector hidprof datumline pointlabels tanlabels "
                                               "depthlabels bendlabels clpoints tanpoints")
                                    .split(u' ');
    const QStringList rvOrder = QStringLiteral("center arccenter endprof tanprof modprof bendprof tanline olarc olstr "
                                               "olstrid olarcid unbendx arcwire strwire arcface strface chart hidprof "
                                               "datumline pointlabels tanlabels depthlabels bendlabels clpoints "
                                               "tanpoints text")
                                    .split(u' ');
    // An unknown suffix is reported as a test failure, and the first row is returned so the list
    // can still be built.
    auto find = [&](const QString &suffix) -> const Family & {
        for (const Family &f : rows)
            if (QLatin1String(f.suffix) == suffix)
                return f;
        ADD_FAILURE() << suffix.toStdString();
        return rows[0];
    };
    for (const QString &s : avOrder) {
        const Family &f = find(s);
        out.push_back({"av_" + s, f.avColor, f.avLt, f.avId, f.all});
    }
    for (const QString &s : tvOrder) {
        const Family &f = find(s);
        out.push_back({"tv_" + s, f.tvColor, f.tvLt, f.tvId, f.all});
    }
    for (const QString &s : rvOrder) {
        const Family &f = find(s);
        out.push_back({"rv_" + s, f.rvColor, f.rvLt, f.rvId, f.all});
    }
    return out;
}

TEST(DefaultLayers, NinetyThreeLayersInOrder)
{
    TqzvglLayerControlList layers;
    layers.BuildDefaultLayers();
    const auto expected = ExpectedDefaultLayers();
    // The helper's own count is checked first, so a mistake in the expected table does not show up
    // as a layer mismatch.
    ASSERT_EQ(expected.size(), 93u);
    ASSERT_EQ(layers.ObjectCount(), 93);
    // The default layers use only negative ids, so NextId stays 0 and the first added layer gets
    // id 1.
    EXPECT_EQ(layers.NextId(), 0);
    for (int i = 0; i < 93; ++i) {
        const TqzvglLayerControl *l = layers.Objects(i);
        const ExpectedLayer &e = expected[static_cast<size_t>(i)];
        EXPECT_EQ(l->Name(), e.name) << i;
        EXPECT_EQ(l->Color(), e.color) << e.name.toStdString();
        EXPECT_EQ(l->LineType(), e.lineType) << e.name.toStdString();
        EXPECT_EQ(l->Id(), e.id) << e.name.toStdString();
        EXPECT_EQ(l->Color2(), e.allColors ? e.color : 255) << e.name.toStdString();
        EXPECT_EQ(l->Color3(), e.allColors ? e.color : 255) << e.name.toStdString();
        EXPECT_FALSE(l->Off());
    }
    // Id -18 belongs to "center", the 13th fixed layer; no layer has id 0, so that lookup gives
    // -1.
    const int center = layers.FindListIndexById(-18);
    ASSERT_GE(center, 0);
    EXPECT_EQ(layers.Objects(center)->Name(), QStringLiteral("center"));
    EXPECT_EQ(layers.FindListIndexById(0), -1);
}

TEST(Layers, LookupByNameAndRunningIds)
{
    TqzvglLayerControlList layers;
    EXPECT_EQ(layers.FindListIndexByName(QStringLiteral("0")), -1);
    layers.BuildDefaultLayers();
    // Lookup trims blanks and ignores case: av_center is at index 14, after the 13 fixed layers
    // and av_viewtrace.
    EXPECT_EQ(layers.FindListIndexByName(QStringLiteral("  AV_CENTER \t")), 14);
    // Adding a name that is already present, in any case, returns -1, while FindOrAddLayer returns
    // the existing index.
    EXPECT_EQ(layers.AddLayer(QStringLiteral("Av_Center")), -1);
    EXPECT_EQ(layers.FindOrAddLayer(QStringLiteral("av_center")), 14);
    // The name is stored as given, with its leading blank, at the end of the list, with id 1,
    // colour 255 and line type -1.
    const int added = layers.AddLayer(QStringLiteral(" custom"));
    ASSERT_EQ(added, 93);
    EXPECT_EQ(layers.Objects(added)->Name(), QStringLiteral(" custom"));
    EXPECT_EQ(layers.Objects(added)->Id(), 1);
    EXPECT_EQ(layers.Objects(added)->Color(), 255);
    EXPECT_EQ(layers.Objects(added)->LineType(), -1);
    EXPECT_EQ(layers.FindOrAddLayer(QStringLiteral("second")), 94);
    EXPECT_EQ(layers.Objects(94)->Id(), 2);
    // After ids 1 and 2 are taken, UpdateNextId gives 2, the largest id in the list.
    layers.UpdateNextId();
    EXPECT_EQ(layers.NextId(), 2);

    EXPECT_EQ(LayerNameById(layers, -20), QStringLiteral("av_center"));
    // An id with no layer falls back to the name "0".
    EXPECT_EQ(LayerNameById(layers, 12345), QStringLiteral("0"));
    // An index out of range returns a default object rather than null.
    EXPECT_EQ(layers.Objects(-1)->Name(), QStringLiteral("0")); // default layer
    layers.Clear();
    EXPECT_EQ(layers.ObjectCount(), 0);
    // Clear empties the list and also resets NextId.
    EXPECT_EQ(layers.NextId(), 0);
}

TEST(DefaultLineTypes, NamesIdsSegmentsAndPictures)
{
    TqzvglLineTypeList types;
    types.BuildDefaultLinetypes();
    struct Case {
        const char *name;
        int id;
        std::vector<double> segments;
        QChar picture;
        int pictureLength;
    } const cases[] = {
        {"continuous", -1, {}, u'_', 46},
        {"center", -2, {1.25, -0.25, 0.25, -0.25}, u'_', 46},
        {"dot", -3, {0, -0.25}, u'.', 46},
        {"phantom", -4, {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}, u'_', 45},
        {"hidden", -5, {0.25, -0.25}, u'_', 45},
    };
    ASSERT_EQ(types.ObjectCount(), 5);
    EXPECT_EQ(types.NextId(), 0);
    for (int i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        const TqzvglLineType *t = types.Objects(i);
        EXPECT_EQ(t->GetName(), QLatin1String(c.name));
        EXPECT_EQ(t->Id(), c.id);
        EXPECT_EQ(types.FindIndexById(c.id), i);
        EXPECT_EQ(LineTypeNameById(types, c.id), QLatin1String(c.name));
        // The description is a picture of the line type drawn in characters; only its first
        // character and its length are checked for each type.
        EXPECT_EQ(t->GetDescription().size(), c.pictureLength);
        EXPECT_TRUE(t->GetDescription().startsWith(c.picture));
        ASSERT_EQ(t->Segments().ObjectCount(), static_cast<int>(c.segments.size()));
        for (size_t k = 0; k < c.segments.size(); ++k)
            EXPECT_EQ(t->Segments().Objects(static_cast<int>(k))->Length(), c.segments[k]);
    }
    EXPECT_EQ(types.Objects(1)->GetDescription(), QStringLiteral("____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____"));
    EXPECT_EQ(types.Objects(0)->GetDescription(), QString(46, u'_'));
    // The name is matched after trimming and without case, so an existing line type is not added
    // again.
    EXPECT_EQ(types.AddLineType(QStringLiteral("HIDDEN ")), -1);
    EXPECT_EQ(types.FindIndexByName(QStringLiteral(" Phantom")), 3);
    // Id 0 has no table entry and is named "BYLAYER".
    EXPECT_EQ(LineTypeNameById(types, 0), QStringLiteral("BYLAYER"));
    EXPECT_EQ(types.Objects(0)->TotalLength(), 0);
    // Total length adds up the sizes of the segments, gaps included: 0.25 + 0.25 = 0.5 for hidden,
    // and 0 for continuous, which has no segments.
    EXPECT_DOUBLE_EQ(types.Objects(4)->TotalLength(), 0.5);
}

TEST(LineTypes, DashScaleThroughTheChain)
{
    TqzvglLineTypeList types;
    types.BuildDefaultLinetypes();
    double ltScale = 2;
    // The scale callback is read on every call, so changing ltScale changes the results at once.
    // Center's unscaled total is 1.25 + 0.25 + 0.25 + 0.25 = 2, which gives 4 at scale 2 and 1 at
    // scale 0.5.
    types.OnGetScale = [&] { return ltScale; };
    const TqzvglLineType *center = types.Objects(1);
    EXPECT_DOUBLE_EQ(center->TotalLength(), 4.0);
    // Scaling keeps the sign of a gap: -0.25 * 2 = -0.5.
    EXPECT_DOUBLE_EQ(center->Segments().Objects(1)->ScaledLength(), -0.5);
    ltScale = 0.5;
    EXPECT_DOUBLE_EQ(center->TotalLength(), 1.0);
    // Default items are not wired into the chain.
    EXPECT_EQ(center->Segments().Objects(99)->GetScale(), 1.0);
    EXPECT_EQ(types.Objects(99)->GetScale(), 1.0);

    TqzvglLineTypeSegmentList loose;
    loose.SetObjectCount(2);
    loose.Objects(0)->SetLength(3);
    // With no callback the scaled length equals the length; with a callback of 3, 3 becomes 9.
    EXPECT_EQ(loose.Objects(0)->ScaledLength(), 3);
    loose.OnGetScale = [] { return 3.0; };
    EXPECT_EQ(loose.Objects(0)->ScaledLength(), 9);
    // A negative count is clamped to an empty list.
    loose.SetObjectCount(-1);
    EXPECT_EQ(loose.ObjectCount(), 0);
}

TEST(TextStylesAndHandles, EmptyStyleTableAndHandleIndexes)
{
    TqzvglTextStyleList styles;
    // An empty style table still answers lookups: id -1 gives "STANDARD", and index 0 gives a
    // default style with an empty name, width factor 1 and Extra2 1.1.
    EXPECT_EQ(styles.FindIndexById(0), -1);
    EXPECT_EQ(TextStyleNameById(styles, -1), QStringLiteral("STANDARD"));
    const TqzvglTextStyle *style = styles.Objects(0);
    EXPECT_TRUE(style->Name().isEmpty());
    EXPECT_EQ(style->WidthFactor(), 1.0);
    EXPECT_EQ(style->Extra2(), 1.1);

    TqzvglEntityHandleList handles;
    const int owner = 42;
    // Add makes a blank handle at index 0 with no owner and Tag1 -1. AddHandle returns the next
    // index and stores that same number as the handle's HandleIndex.
    EXPECT_EQ(handles.Add(), 0);
    EXPECT_EQ(handles.AddHandle(1, 2, 200, &owner), 1);
    const TqzvglEntityHandle *h = handles.Objects(1);
    EXPECT_EQ(h->HandleIndex(), 1);
    EXPECT_EQ(h->Tag3(), 200);
    EXPECT_EQ(h->Owner(), &owner);
    EXPECT_EQ(handles.Objects(0)->Owner(), nullptr);
    EXPECT_EQ(handles.Objects(0)->Tag1(), -1);
    // An index out of range gives a default handle with HandleIndex -1.
    EXPECT_EQ(handles.Objects(7)->HandleIndex(), -1);
    handles.Clear();
    EXPECT_EQ(handles.ObjectCount(), 0);
}

// Handles given back are cleared where they stand, so no other index moves; the ones at the end
// of the list go.
TEST(TextStylesAndHandles, ReleasedHandlesKeepTheOtherIndexes)
{
    TqzvglEntityHandleList handles;
    // Only the addresses of these ints are used as owners; the four elements have distinct
    // addresses.
    const int owners[4] = {};
    for (const int &owner : owners)
        handles.AddHandle(1, 2, 200, &owner);
    // Indexes 99 and -1 do not match any handle. Handle 3 is last and is removed, while handle 1
    // is cleared in place, so the count falls from 4 to 3.
    handles.ReleaseHandles({1, 3, 99, -1});
    ASSERT_EQ(handles.ObjectCount(), 3);
    EXPECT_EQ(handles.Objects(1)->Owner(), nullptr);
    EXPECT_EQ(handles.Objects(1)->Tag3(), -1);
    EXPECT_EQ(handles.Objects(1)->HandleIndex(), 1);
    EXPECT_EQ(handles.Objects(2)->Owner(), &owners[2]);
    EXPECT_EQ(handles.Objects(2)->HandleIndex(), 2);
    // The new handle takes the freed end index 3; the cleared slot 1 is not reused.
    EXPECT_EQ(handles.AddHandle(1, 2, 200, &owners[3]), 3);

    // Handles 3 and 2 now sit at the end of the list, so both are removed.
    handles.ReleaseHandles({3, 2});
    ASSERT_EQ(handles.ObjectCount(), 2); // handle 1, cleared before, is not given back again
    EXPECT_EQ(handles.Objects(0)->Owner(), &owners[0]);
}

} // namespace
} // namespace lumetra
