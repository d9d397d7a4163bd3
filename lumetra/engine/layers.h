// The layer table. Entities refer to layers by numeric id; the default layers carry fixed
// negative ids, and layers added later get running ids from 1.
#pragma once

#include "platform/ownedlist.h"

#include <QString>

namespace lumetra {

class TqzvglLayerControl {
public:
    const QString &Name() const { return F_Name; }
    void SetName(const QString &v) { F_Name = v; }
    // The colour a by-layer entity takes.
    int Color() const { return F_Color; }
    void SetColor(int v) { F_Color = v; }
    int Color2() const { return F_Color2; }
    void SetColor2(int v) { F_Color2 = v; }
    int Color3() const { return F_Color3; }
    void SetColor3(int v) { F_Color3 = v; }
    // Line type id; negative ids are the default line types.
    int LineType() const { return F_LineType; }
    void SetLineType(int v) { F_LineType = v; }
    // An off layer is not replayed on screen.
    bool Off() const { return F_Off; }
    void SetOff(bool v) { F_Off = v; }
    bool SecondFlag() const { return F_SecondFlag; }
    void SetSecondFlag(bool v) { F_SecondFlag = v; }
    int Id() const { return F_Id; }
    void SetId(int v) { F_Id = v; }

    void Clear() { *this = TqzvglLayerControl(); }
    void AssignFrom(const TqzvglLayerControl &source) { *this = source; }

private:
    QString F_Name = QStringLiteral("0");
    int F_Color = 255;
    int F_Color2 = 255;
    int F_Color3 = 255;
    int F_LineType = -1;
    bool F_Off = false;
    bool F_SecondFlag = false;
    int F_Id = 0;
};

class TqzvglLayerControlList : private platform::TOwnedList<TqzvglLayerControl> {
    using Base = platform::TOwnedList<TqzvglLayerControl>;

public:
    using Base::ObjectCount;
    using Base::Objects;

    // The last running id handed out by Add.
    int NextId() const { return F_NextId; }

    void Clear();
    // Appends a cleared layer with the next running id; returns its index.
    int Add();
    // Index of the first layer whose trimmed, lower-cased name equals name trimmed and
    // lower-cased; -1 when none.
    int FindListIndexByName(const QString &name) const;
    int FindListIndexById(int id) const;
    // NextId := the largest id in the table, at least 0; nothing for an empty table.
    void UpdateNextId();
    // -1 when the name is present; else a new layer with the name as given.
    int AddLayer(const QString &name);
    int FindOrAddLayer(const QString &name);
    // The 93 default layers of the viewer.
    void BuildDefaultLayers();

private:
    int F_NextId = 0;
};

// The layer's name, "0" when no layer has the id.
QString LayerNameById(const TqzvglLayerControlList &layers, int id);

// Lookup key of table names: trimmed of blanks and lower-cased.
QString TableNameKey(const QString &name);

} // namespace lumetra
