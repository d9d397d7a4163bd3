// ACI colour numbers to red/green/blue intensities, conversions between 32-bit colour values
// ($00BBGGRR) and 0..1 intensities, and two small text routines that live beside them.
#pragma once

#include "lumetra/engine/entityattrib.h"

#include <QString>
#include <array>
#include <functional>

namespace lumetra {

// Red, green, blue, each 0..1.
using TqzvglColor3 = std::array<float, 3>;

inline constexpr int kWhiteColorValue = 0xFFFFFF;

class TqzvglColorsList {
public:
    // Answers the owner's current background colour value ($00BBGGRR).
    std::function<int()> OnGetBackgroundColor;
    // The callback's answer, or -1 when it is not assigned.
    int GetBackgroundColor() const;

    // Writes the intensities of colour number aci into rgb. 0, 256 and numbers outside 0..255
    // write nothing. Colour 7 is black when useBackground is set and the background is white,
    // else white.
    void AciToRgb(int aci, TqzvglColor3 &rgb, bool useBackground) const;

    // The colour into the ambient, specular and diffuse colours of light (alpha from Alpha).
    void SetMaterialAll(int aci, TqzvglLightDefine *light, bool useBackground);
    // The same into the ambient colour only.
    void SetMaterialAmbient(int aci, TqzvglLightDefine *light, bool useBackground);

    float Alpha() const { return F_Alpha; }
    void Clear() {}

private:
    TqzvglColor3 F_Scratch{0, 0, 0};
    float F_Alpha = 0;
};

// Lowest byte / 255 to r, the second to g, the third to b.
void TColorToRGBFloats(int color, float &r, float &g, float &b);
// $00BBGGRR from three intensities; each channel is rounded (half to even) and clamped to 0..255.
int RGBFloatsToTColor(double r, double g, double b);

// The file name without its folder and its extension ("\" and "/" both separate folders).
QString FontFileBaseName(const QString &fileName);

// Replaces every occurrence of oldText in source, compared in lower case, by newText, searching
// again from the start after each replacement. When newText itself contains oldText the
// replacement is made in one pass from left to right instead, so it always ends; a replacement
// that keeps making new occurrences at its seams ends 4096 rounds after the source's length.
void ReplaceAllNoCase(const QString &oldText, const QString &newText, const QString &source, QString &result);

} // namespace lumetra
