// The viewer's side of the hand-over: where it finds "lumetra.dat", how the file's points become
// tube 0's XYZ and bender rows, which layer draws each element of the tube, and which layers each
// display mode shows. The viewer only reads the file.
#pragma once

#include <QString>
#include <QStringList>

namespace lumetra {

class TqzvglLayerControlList;
class TqzvglTubeData;

// Where the file is looked for, in this order: the calculator's hand-over folder (the user's
// application-data folder "Pivora"), then ProgramFolder.
QStringList HandOverFileCandidates(const QString &programFolder);
// The first candidate that is a file; empty when none is.
QString FindHandOverFile(const QString &programFolder);

struct THandOverLoad {
    bool Loaded = false;
    // Points taken into the tube, and the points the file holds (more when it holds more than the
    // viewer keeps; a count the file declares but whose rows are not there does not count).
    int Points = 0;
    int FilePoints = 0;
    bool Truncated() const { return Loaded && FilePoints > Points; }
};

// Reads Path with the viewer's reduced reader. With at least two points the tube gets them as its
// XYZ rows (X, Y, Z and radius), its bender rows are calculated from them, and the file's
// diameter (when above 0), square-section flag and a shaded arc step of 5 are set; with fewer,
// or no file, the tube keeps what it had. A read that fails part-way uses the points read before.
THandOverLoad LoadHandOverFile(const QString &path, TqzvglTubeData &tube);

// Gives each drawing attribute slot of the tube its default layer and switches off the elements
// the viewer does not show (tangent points, extensions, plane vector, bend profiles, tangent
// lines, tangent, bend and depth labels). Slots 4, 5 and 28 are left as they are.
void AssignTubeLayers(TqzvglTubeData &tube);

// The display modes of the window's list, by index.
inline const QStringList kDisplayModeNames = {QStringLiteral("Shaded Smooth"), QStringLiteral("Shaded Flat"),
                                              QStringLiteral("Outline"), QStringLiteral("Wire Mesh"),
                                              QStringLiteral("Shaded Mesh")};

// Sets the tube's render mode for display mode Index and switches the profile, wire and face
// layers of Layers on or off for it (a layer missing from the table is skipped). False, with
// nothing changed, for an index outside 0..4.
bool ApplyDisplayModeFlags(int index, TqzvglTubeData &tube, TqzvglLayerControlList &layers);

} // namespace lumetra
