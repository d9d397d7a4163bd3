// The viewer's reduced QD model: a read-only variant that loads the hand-over file and keeps at
// most 52 points with their radii and 50 bender rows, the tube diameter, length and square-section
// flag, the unit, the part number and the P, M and E variable lists.
#pragma once

#include "platform/namedlist.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumetra {

inline constexpr int kQDViewMaxPoints = 52;
inline constexpr int kQDViewMaxRows = 50;
inline constexpr int kQDViewMaxBends = kQDViewMaxRows - 1;

class TqzvQDvar : public platform::TNamedItem {
public:
    QString Value() const { return F_Value; }
    void SetValue(const QString &value) { F_Value = value; }
    void Clear()
    {
        SetName(QString());
        F_Value.clear();
    }
    void AssignFrom(const TqzvQDvar &outside)
    {
        SetName(outside.Name());
        F_Value = outside.F_Value;
    }

private:
    QString F_Value;
};

// FindListIndexByName: the first variable whose trimmed name equals the trimmed name, ignoring
// case; -1 when none. Looked up through the list's hash index.
class TqzvQDvarList : public platform::TNamedList<TqzvQDvar> {
public:
    // Name + " " + value; empty outside the list.
    QString GetFormatted(int index) const;
};

class TQDdata {
public:
    TQDdata();
    TQDdata(const TQDdata &) = delete;
    TQDdata &operator=(const TQDdata &) = delete;

    // Unit "M", no part number, length and diameter 0, bend count 1, rows, points, point count,
    // square flag and lists cleared.
    void Clear();

    QString DataFile() const { return F_DataFile; }
    void SetDataFile(const QString &value) { F_DataFile = value; }

    // False when DataFile is missing or unreadable, the file is empty or a word does not read;
    // what was stored before the failing line stays.
    bool LoadDataFromQDFile();
    bool ExtractFileData(const QStringList &fileData);

    QString Units() const { return F_Units; }
    QString PartNumber() const { return F_PartNumber; }
    long double TubeLength() const { return F_TubeLength; }
    long double Diameter() const { return F_Diameter; }
    bool Square() const { return F_Square; }
    int Bends() const { return F_Bends; }
    // The point rows read: the declared count held to 0..52 (a negative count stands for 52),
    // lowered to the rows that were there and read in full.
    int Points() const { return F_Points; }
    // The points the file holds: the rows read into the model and, when all 52 were read, the
    // rows after them that read as points, up to the count the file declares. Never below Points;
    // above it only when the file holds more points than the model keeps.
    int PointsInFile() const { return F_PointsInFile; }

    // Rows 1..50 and points 1..52: an index below 1 throws std::out_of_range, one above the
    // capacity addresses the last row or point.
    long double GetLength(int cRow) const { return F_Len[Row(cRow)]; }
    long double GetRotate(int cRow) const { return F_Rot[Row(cRow)]; }
    long double GetAngle(int cRow) const { return F_Ang[Row(cRow)]; }
    long double GetRadius(int cRow) const { return F_Rad[Row(cRow)]; }
    int GetVelL(int cRow) const { return F_VelL[Row(cRow)]; }
    int GetVelR(int cRow) const { return F_VelR[Row(cRow)]; }
    int GetVelA(int cRow) const { return F_VelA[Row(cRow)]; }
    long double GetX(int cPoint) const { return F_X[Point(cPoint)]; }
    long double GetY(int cPoint) const { return F_Y[Point(cPoint)]; }
    long double GetZ(int cPoint) const { return F_Z[Point(cPoint)]; }
    long double GetXYZrad(int cPoint) const { return F_PRad[Point(cPoint)]; }

    const TqzvQDvarList &PVarList() const { return F_PvarList; }
    const TqzvQDvarList &MVarList() const { return F_MvarList; }
    const QStringList &EVarList() const { return F_EvarList; }

private:
    static int Row(int cRow);
    static int Point(int cPoint);

    void SetUnits(const QString &value);
    void SetTubeLength(long double value);
    void SetDiameter(long double value);
    void SetSquare(bool value);
    bool ReadVariableSection(const QStringList &fileData, int &i, int count, bool processSection);
    bool ReadBenderRow(const QString &lineText, int j, bool lastRow);
    bool ReadPointRow(const QString &lineText, int j);
    bool ReadPointSection(const QStringList &fileData, int &i, int declared);

    QString F_DataFile;
    QString F_Units;
    QString F_PartNumber;
    long double F_TubeLength = 0;
    long double F_Diameter = 0;
    bool F_Square = false;
    int F_Bends = 0;
    int F_Points = 0;
    int F_PointsInFile = 0;
    std::vector<long double> F_Len, F_Rot, F_Ang, F_Rad;
    std::vector<int> F_VelL, F_VelR, F_VelA;
    std::vector<long double> F_X, F_Y, F_Z, F_PRad;
    TqzvQDvarList F_PvarList;
    TqzvQDvarList F_MvarList;
    QStringList F_EvarList;
};

} // namespace lumetra
