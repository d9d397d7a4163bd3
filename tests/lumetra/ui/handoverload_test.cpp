// The viewer's hand-over load: where the file is found, how its points become the tube's rows,
// the tube's layers and the display modes' layer switches.
#include "lumetra/engine/layers.h"
#include "lumetra/tube/tubedata.h"
#include "lumetra/ui/handoverload.h"
#include "support/locale_guard.h"
#include "viewerfakes.h"

#include <gtest/gtest.h>

using namespace lumetra;
using uitest::HandOverText;
using uitest::TScopedViewerFolders;
using uitest::WriteHandOver;

namespace {

TEST(HandOverFile, FoundInTheCalculatorsFolderFirstThenTheProgramsOwn)
{
    TScopedViewerFolders folders;
    // The candidates are lumetra.dat in the hand-over folder, then in the program folder;
    // cleanPath keeps separator differences out of the comparisons.
    const QStringList candidates = HandOverFileCandidates(folders.ProgramFolder());
    ASSERT_EQ(candidates.size(), 2);
    EXPECT_EQ(QDir::cleanPath(candidates[0]), QDir::cleanPath(folders.HandOver() + "/lumetra.dat"));
    EXPECT_EQ(QDir::cleanPath(candidates[1]), QDir::cleanPath(folders.ProgramFolder() + "/lumetra.dat"));

    // FindHandOverFile returns the first candidate that exists: none yet, then only the program
    // folder's, then the hand-over folder's once it has one too.
    EXPECT_TRUE(FindHandOverFile(folders.ProgramFolder()).isEmpty()) << "no file anywhere";
    ASSERT_TRUE(WriteHandOver(folders.ProgramFolder(), HandOverText(3)));
    EXPECT_EQ(QDir::cleanPath(FindHandOverFile(folders.ProgramFolder())), QDir::cleanPath(candidates[1]));
    ASSERT_TRUE(WriteHandOver(folders.HandOver(), HandOverText(4)));
    EXPECT_EQ(QDir::cleanPath(FindHandOverFile(folders.ProgramFolder())), QDir::cleanPath(candidates[0]));
}

// Runs each load test under every locale given in the instantiation below.
class HandOverLoad : public ::testing::TestWithParam<QLocale> {};

TEST_P(HandOverLoad, FivePointsBecomeFiveXYZRowsAndThreeBends)
{
    // The guard sets the default locale for this test only; the points must read the same under
    // each locale.
    const testsupport::TScopedDefaultLocale locale(GetParam());
    QTemporaryDir dir;
    // The 25.4 and true arguments surface below as the tube's diameter and its square section.
    ASSERT_TRUE(WriteHandOver(dir.path(), HandOverText(5, 25.4, true)));
    TqzvglTubeData tube;
    const THandOverLoad load = LoadHandOverFile(dir.filePath("lumetra.dat"), tube);

    EXPECT_TRUE(load.Loaded);
    EXPECT_EQ(load.Points, 5);
    EXPECT_FALSE(load.Truncated());
    const TqzvglXYZDataRowList &rows = tube.ShapeData().XYZRows();
    ASSERT_EQ(rows.ObjectCount(), 5);
    for (int k = 0; k < 5; ++k) {
        const auto p = uitest::TestPoint(k);
        EXPECT_DOUBLE_EQ(rows.Objects(k)->X(), p[0]) << k;
        EXPECT_DOUBLE_EQ(rows.Objects(k)->Y(), p[1]) << k;
        EXPECT_DOUBLE_EQ(rows.Objects(k)->Z(), p[2]) << k;
        // The end points carry radius 0 and each inner point 10.
        EXPECT_DOUBLE_EQ(rows.Objects(k)->Radius(), k == 0 || k == 4 ? 0 : 10) << k;
    }
    // One bender row per bend, besides the first and last straight.
    EXPECT_EQ(tube.ShapeData().FRBRows().ObjectCount(), 3);
    EXPECT_NEAR(tube.ShapeData().FRBRows().Objects(0)->Radius(), 10, 1e-3);
    EXPECT_DOUBLE_EQ(tube.ShapeData().Diameter(), 25.4);
    EXPECT_TRUE(tube.SquareSection());
    EXPECT_EQ(tube.ShadedArcStep(), 5);
}

// C and German, so a comma separator is covered as well as a point.
INSTANTIATE_TEST_SUITE_P(Locales, HandOverLoad, ::testing::Values(testsupport::CLocale(), testsupport::GermanLocale()));

TEST(HandOverLoad, FewerThanTwoPointsOrNoFileKeepTheTube)
{
    QTemporaryDir dir;
    TqzvglTubeData tube;
    ASSERT_TRUE(WriteHandOver(dir.path(), HandOverText(4)));
    // A good four-point load first, so the failures below can be seen to leave those four rows.
    ASSERT_TRUE(LoadHandOverFile(dir.filePath("lumetra.dat"), tube).Loaded);

    // A missing file and a file with a single point both report not loaded.
    EXPECT_FALSE(LoadHandOverFile(dir.filePath("missing.dat"), tube).Loaded);
    ASSERT_TRUE(WriteHandOver(dir.path(), HandOverText(1)));
    EXPECT_FALSE(LoadHandOverFile(dir.filePath("lumetra.dat"), tube).Loaded);
    EXPECT_EQ(tube.ShapeData().XYZRows().ObjectCount(), 4);
}

TEST(HandOverLoad, MorePointsThanTheViewerKeepsAreCounted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteHandOver(dir.path(), HandOverText(102)));
    TqzvglTubeData tube;
    const THandOverLoad load = LoadHandOverFile(dir.filePath("lumetra.dat"), tube);
    // Of 102 points the first 52 are kept, giving 50 bender rows, while FilePoints keeps the
    // file's 102 and Truncated reports the cut.
    EXPECT_EQ(load.Points, 52);
    EXPECT_EQ(load.FilePoints, 102);
    EXPECT_TRUE(load.Truncated());
    EXPECT_EQ(tube.ShapeData().XYZRows().ObjectCount(), 52);
    EXPECT_EQ(tube.ShapeData().FRBRows().ObjectCount(), 50);
}

TEST(HandOverLoad, AFileCutShortShowsThePointsReadBeforeTheFault)
{
    QTemporaryDir dir;
    QByteArray text = HandOverText(6);
    // The fifth point row does not read.
    const int fifth = text.indexOf("400.00000000");
    ASSERT_GT(fifth, 0);
    // An x before the number spoils that row; the load still succeeds, and Points matches the rows
    // actually added.
    text.insert(fifth, "x");
    ASSERT_TRUE(WriteHandOver(dir.path(), text));
    TqzvglTubeData tube;
    const THandOverLoad load = LoadHandOverFile(dir.filePath("lumetra.dat"), tube);
    EXPECT_TRUE(load.Loaded);
    EXPECT_EQ(tube.ShapeData().XYZRows().ObjectCount(), load.Points);
}

TEST(TubeLayers, EachSlotGetsItsDefaultLayerAndHiddenSlotsAreOff)
{
    TqzvglTubeData tube;
    // Slot 4's layer is set before the call and still reads -99 after it.
    tube.Attribs(4).SetLayer(-99);
    AssignTubeLayers(tube);
    struct {
        int slot, layer;
        bool enabled;
    } const expected[] = {{0, -18, true},  {1, -21, true},  {2, -29, true},  {3, -28, true},  {4, -99, true},
                          {6, -43, true},  {7, -44, false}, {11, -63, false}, {12, -22, true}, {13, -24, false},
                          {18, -35, true}, {19, -27, false}, {20, -34, true}, {23, -31, true}, {24, -39, true},
                          {25, -40, false}, {27, -41, false}};
    for (const auto &e : expected) {
        EXPECT_EQ(tube.Attribs(e.slot).Layer(), e.layer) << e.slot;
        EXPECT_EQ(tube.Attribs(e.slot).Enabled(), e.enabled) << e.slot;
    }
}

TEST(DisplayModes, SetTheRenderModeAndSwitchTheProfileWireAndFaceLayers)
{
    TqzvglLayerControlList layers;
    layers.BuildDefaultLayers();
    TqzvglTubeData tube;
    // Reads the Off flag of the layer with the given name.
    auto off = [&](const char *name) { return layers.Objects(layers.FindListIndexByName(name))->Off(); };
    // Each row pairs a combo index with its render mode and the Off flags; tanprof follows
    // endprof, strwire follows arcwire, and arcface follows strface.
    struct {
        int index, renderMode;
        bool endprof, bendprof, arcwire, strface;
    } const modes[] = {{0, 1, true, true, true, false},
                       {1, 2, true, true, true, false},
                       {2, 3, false, true, true, true},
                       {3, 4, false, false, false, true},
                       {4, 0, true, true, true, false}};
    for (const auto &m : modes) {
        ASSERT_TRUE(ApplyDisplayModeFlags(m.index, tube, layers));
        EXPECT_EQ(tube.RenderMode(), m.renderMode) << m.index;
        EXPECT_EQ(off("av_endprof"), m.endprof) << m.index;
        EXPECT_EQ(off("av_tanprof"), m.endprof) << m.index;
        EXPECT_EQ(off("av_bendprof"), m.bendprof) << m.index;
        EXPECT_EQ(off("av_arcwire"), m.arcwire) << m.index;
        EXPECT_EQ(off("av_strwire"), m.arcwire) << m.index;
        EXPECT_EQ(off("av_strface"), m.strface) << m.index;
        EXPECT_EQ(off("av_arcface"), m.strface) << m.index;
    }
    // Index 5 is not a mode: the call fails and the render mode stays 0 from index 4.
    EXPECT_FALSE(ApplyDisplayModeFlags(5, tube, layers));
    EXPECT_EQ(tube.RenderMode(), 0) << "an unknown mode changes nothing";

    TqzvglLayerControlList empty;
    // With no layers to switch, the call still succeeds and sets render mode 3 for index 2.
    EXPECT_TRUE(ApplyDisplayModeFlags(2, tube, empty)) << "missing layers are skipped";
    EXPECT_EQ(tube.RenderMode(), 3);
}

} // namespace
