// The mesh and outline records and their lists: defaults, what AssignFrom copies, lookups.
#include "lumetra/tube/tubemesh.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

// Each record starts from fixed defaults, and AssignFrom copies only some fields: the handle of a
// vector record and the spares of a vertex record keep the copy's own -1, while a profile copy
// takes its ring, the faces in it and its diameter.
TEST(TubeMesh, RecordDefaultsAndPartialCopies)
{
    TqzvglProfilePointer profile;
    EXPECT_EQ(profile.Scale(), 1.0);
    EXPECT_EQ(profile.Diameter(), 0);
    EXPECT_EQ(profile.Drawn(), 1);
    EXPECT_EQ(profile.Centre(), -1);
    EXPECT_EQ(profile.UpPoint(), -1);

    TqzvglVectorPointer vector;
    vector.SetStartIndex(3);
    vector.SetHandle(7);
    TqzvglVectorPointer copy;
    copy.AssignFrom(vector);
    EXPECT_EQ(copy.StartIndex(), 3);
    // The source's handle was 7, but AssignFrom leaves the copy's handle at its default -1.
    EXPECT_EQ(copy.Handle(), -1);

    TqzvglVertexPointer vp;
    vp.SetSequence(4);
    vp.SetSpare(1, 9);
    TqzvglVertexPointer vpCopy;
    vpCopy.AssignFrom(vp);
    EXPECT_EQ(vpCopy.Sequence(), 4);
    // Spare 1 was set to 9 in the source; the copy still reads -1.
    EXPECT_EQ(vpCopy.Spare(1), -1);

    // SetObjectCount(3) makes three ring records, so Objects(2) can be reached; the copy must show
    // the same count and the face added to the third record.
    profile.Ring().SetObjectCount(3);
    profile.Ring().Objects(2)->AddFaceIndex(11);
    profile.SetDiameter(20);
    TqzvglProfilePointer profileCopy;
    profileCopy.AssignFrom(profile);
    EXPECT_EQ(profileCopy.Ring().ObjectCount(), 3);
    EXPECT_EQ(profileCopy.Ring().Objects(2)->Face(0), 11);
    EXPECT_EQ(profileCopy.Diameter(), 20);
    // Clear empties the ring and also puts the scale back to 1.
    profileCopy.Clear();
    EXPECT_EQ(profileCopy.Ring().ObjectCount(), 0);
    EXPECT_EQ(profileCopy.Scale(), 1.0);

    TqzvglOutlineNode node;
    EXPECT_EQ(node.Flag(0), 1);
    EXPECT_EQ(node.Flag(2), 0);
    EXPECT_EQ(node.Value(3), -1);
    EXPECT_TRUE(node.Point(1).IsZero());
}

// AddFaceIndex skips a face already held, Face answers -1 past the count, and SetFace or
// SetFaceCount with an index past the list or a negative count leaves the count as it is.
TEST(TubeMesh, SurfPointFaces)
{
    TqzvglSurfPoint point;
    point.AddFaceIndex(5);
    point.AddFaceIndex(5);
    EXPECT_EQ(point.FaceCount(), 1);
    point.AddFaceIndex(6);
    EXPECT_EQ(point.Face(1), 6);
    EXPECT_EQ(point.Face(3), -1);
    // Index 3 lies past the two faces held, so the count stays 2.
    point.SetFace(3, 99);
    EXPECT_EQ(point.FaceCount(), 2);
    point.SetFaceCount(-1);
    EXPECT_EQ(point.FaceCount(), 2);
    point.SetFaceCount(0);
    EXPECT_EQ(point.FaceCount(), 0);

    // Six faces are kept in place, more go on beyond them: the same list either way.
    for (const int f : {1, 2, 3, 4, 5, 6, 7, 8, 7, 3, 9})
        point.AddFaceIndex(f);
    // Eleven faces go in, but 7 and 3 repeat, so nine remain in the order 1 to 9, running past the
    // six kept in place.
    ASSERT_EQ(point.FaceCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(point.Face(i), i + 1);
    point.SetFace(7, 80);
    EXPECT_EQ(point.Face(7), 80);
    // Shrinking to 4 drops faces 5 to 9; growing back to 8 keeps the first four and fills places 4
    // to 7 with -1.
    point.SetFaceCount(4);
    EXPECT_EQ(point.Face(4), -1);
    point.SetFaceCount(8);
    EXPECT_EQ(point.Face(3), 4);
    EXPECT_EQ(point.Face(7), -1) << "places added by a larger count hold -1";
    TqzvglSurfPoint copy;
    copy.AssignFrom(point);
    EXPECT_EQ(copy.FaceCount(), 8);
    // Clear empties the faces and also sets the vertex index back to -1.
    copy.Clear();
    EXPECT_EQ(copy.FaceCount(), 0);
    EXPECT_EQ(copy.VertexIndex(), -1);
}

TEST(TubeMesh, ListsReuseTheirRecordsCleared)
{
    // Emptied and filled again, a list gives cleared records, and the default record outside it.
    TqzvglProfilePointerList profiles;
    profiles.Objects(profiles.Add())->Ring().SetObjectCount(12);
    profiles.Objects(0)->Ring().Objects(5)->AddFaceIndex(3);
    profiles.Objects(0)->SetKind(42);
    // Clear sets the count to 0 and keeps the records; Add then hands back record 0 cleared, so
    // kind 42 and the ring of 12 are gone.
    profiles.Clear();
    EXPECT_EQ(profiles.ObjectCount(), 0);
    EXPECT_EQ(profiles.Add(), 0);
    EXPECT_EQ(profiles.Objects(0)->Kind(), -1);
    EXPECT_EQ(profiles.Objects(0)->Ring().ObjectCount(), 0);
    profiles.Objects(0)->Ring().SetObjectCount(6);
    // Ring record 5 held face 3 before the clear; taken up again, it holds none.
    EXPECT_EQ(profiles.Objects(0)->Ring().Objects(5)->FaceCount(), 0);
    // Objects(1) lies past the count of 1 and gives a default record, with kind -1.
    EXPECT_EQ(profiles.Objects(1)->Kind(), -1);

    TqzvglVertexObjectList points;
    for (int i = 0; i < 4; ++i)
        *points.Objects(points.Add()) = TqzvglVertexObject(i, 0, 0);
    // Delete(1) shifts the later records down, so the point with X 2 now sits at index 1.
    points.Delete(1);
    ASSERT_EQ(points.ObjectCount(), 3);
    EXPECT_EQ(points.Objects(1)->X(), 2);
    // Index 3 held a point before the delete; once taken up again by the larger count, it reads as
    // zero, like index 4.
    points.SetObjectCount(5);
    EXPECT_TRUE(points.Objects(3)->IsZero() && points.Objects(4)->IsZero()) << "a record taken up again is cleared";
    points.SetObjectCount(-3);
    EXPECT_EQ(points.ObjectCount(), 0);
    const TqzvglVertexObject p(7, 8, 9);
    // Add with a pointer copies the given point into the new record and returns its index.
    EXPECT_EQ(*points.Objects(points.Add(&p)), p);
}

TEST(TubeMesh, Lookups)
{
    TqzvglProfilePointerList profiles;
    // On an empty list, FindProfile gives -1 and MaxDiameter gives 0.
    EXPECT_EQ(profiles.FindProfile(110, 1, 42, 0), -1);
    EXPECT_EQ(profiles.MaxDiameter(0, 0), 0);
    const double diameters[] = {10, 30, 20, 25};
    for (double d : diameters)
        profiles.Objects(profiles.Add())->SetDiameter(d);
    profiles.Objects(2)->SetTag(110);
    profiles.Objects(2)->SetBendNumber(1);
    profiles.Objects(2)->SetKind(42);
    profiles.Objects(2)->SetSequence(0);
    profiles.Objects(3)->SetCentre(8);
    // Tag, bend number, kind and sequence all match only profile 2.
    EXPECT_EQ(profiles.FindProfile(110, 1, 42, 0), 2);
    EXPECT_EQ(profiles.ProfileCentre(3), 8);
    // Index 4 is past the four profiles, so the centre reads -1.
    EXPECT_EQ(profiles.ProfileCentre(4), -1);
    EXPECT_EQ(profiles.MaxDiameter(2, 1), 20);
    EXPECT_EQ(profiles.MaxDiameter(-1, 3), 0);
    EXPECT_EQ(profiles.MaxDiameter(0, 3), 30);
    EXPECT_EQ(profiles.MaxDiameter(2, 3), 25);

    TqzvglVertexPointerList vertices;
    EXPECT_EQ(vertices.FindVertex(1, 1, 1, 1), -1);
    TqzvglVertexPointer *vp = vertices.Objects(vertices.Add());
    vp->SetVertexIndex(12);
    vp->SetKind(1);
    vp->SetBendNumber(2);
    vp->SetMarker(3);
    vp->SetSequence(4);
    // The result is the stored vertex index 12, not the list position 0; a different sequence
    // finds nothing.
    EXPECT_EQ(vertices.FindVertex(1, 2, 3, 4), 12);
    EXPECT_EQ(vertices.FindVertex(1, 2, 3, 5), -1);

    TqzvglIndexMarkerList markers;
    TqzvglIndexMarker *m = markers.Objects(markers.Add());
    m->SetFirst(4);
    m->SetLast(9);
    m->SetNumber(2);
    int first = 0, last = 77;
    // No marker has number 3, so first becomes -1 and last keeps its 77.
    markers.FindMarker(3, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, 77);
    markers.FindMarker(2, first, last);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 9);
    last = 55;
    // MarkerRange goes by position: position 1 is past the single marker, so first is -1 and last
    // keeps 55.
    markers.MarkerRange(1, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, 55);
    markers.MarkerRange(0, first, last);
    EXPECT_EQ(last, 9);

    TqzvglODModList mods;
    EXPECT_EQ(mods.FindNodeList(0), -1);
    mods.SetObjectCount(2);
    mods.Objects(0)->SetNumber(5);
    mods.Objects(1)->SetNumber(5);
    mods.Objects(1)->Add();
    // Both entries are numbered 5, and the answer is 1, the entry that holds a node.
    EXPECT_EQ(mods.FindNodeList(5), 1);
    TqzvglODModList modsCopy;
    modsCopy.AssignFrom(mods);
    EXPECT_EQ(modsCopy.Objects(1)->Number(), 5);
    EXPECT_EQ(modsCopy.Objects(1)->ObjectCount(), 1);
    // AssignFrom copies each entry's number and nodes; the node made by Add has mode 4.
    EXPECT_EQ(modsCopy.Objects(1)->Objects(0)->Mode(), 4);
}

} // namespace
} // namespace lumetra
