#include "lumetra/engine/primitives.h"

namespace lumetra {

void TqzvglPrimativeAttrib::Clear()
{
    F_LightColor = {0, 0, 0};
    F_LightingIndex = -1;
    F_Attrib.Clear();
    F_Owner = nullptr;
}

void TqzvglLinePrimative::Clear()
{
    F_Start.Clear();
    F_End.Clear();
    F_Attrib.Clear();
}

void TqzvglTrianglePrimative::Clear()
{
    for (auto &v : F_Corners)
        v.Clear();
    for (auto &v : F_Normals)
        v.Clear();
    F_HasNormals = false;
    F_Attrib.Clear();
}

void TqzvglTextPrimative::Clear()
{
    F_FontName.clear();
    F_Text.clear();
    F_Scale = F_Width = F_Rotation = 0;
    F_InsertionPoint.Clear();
    for (auto &v : F_Box)
        v.Clear();
    F_Attrib.Clear();
}

void TqzvglPointPrimative::Clear()
{
    F_Vertex.Clear();
    F_Attrib.Clear();
}

int TqzvglSelectionList::AddUnique(int handle)
{
    if (handle < 0)
        return -1;
    for (const TqzvglSelection &s : *this)
        if (s.EntityHandle() == handle)
            return -1;
    const int index = Add();
    Objects(index)->SetEntityHandle(handle);
    return index;
}

} // namespace lumetra
