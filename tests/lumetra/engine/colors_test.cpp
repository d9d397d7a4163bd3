// ACI colour table, colour value conversions and the two text routines beside them.
#include "lumetra/engine/colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumetra {
namespace {

// Holds a colour as three 0..255 integers, so the table below can list each entry as the bytes it
// stands for rather than as floats.
struct Rgb {
    int r, g, b;
};

Rgb Bytes(const TqzvglColor3 &c)
{
    return {static_cast<int>(std::lround(c[0] * 255)), static_cast<int>(std::lround(c[1] * 255)),
            static_cast<int>(std::lround(c[2] * 255))};
}

// Each case pairs a colour number with the bytes AciToRgb must produce. The target starts at -1 in
// every channel, so a number that writes nothing reads back as -255 rather than passing by chance.
TEST(AciToRgb, TableAndPaletteRule)
{
    struct Case {
        int aci;
        Rgb rgb;
    } const cases[] = {
        {1, {255, 0, 0}},      {2, {255, 255, 0}},    {3, {0, 255, 0}},      {4, {0, 255, 255}},
        {5, {0, 0, 255}},      {6, {255, 0, 255}},    {7, {255, 255, 255}},  {8, {128, 128, 128}},
        {9, {192, 192, 192}},  {10, {255, 0, 0}},     {11, {255, 127, 127}}, {13, {204, 102, 102}},
        {15, {153, 76, 76}},   {17, {127, 63, 63}},   {18, {76, 0, 0}},      {19, {76, 38, 38}},
        {20, {255, 63, 0}},    {21, {255, 159, 127}}, {29, {76, 47, 38}},    {40, {255, 191, 0}},
        {50, {255, 255, 0}},   {90, {0, 255, 0}},     {130, {0, 255, 255}},  {141, {127, 223, 255}},
        {145, {76, 133, 153}}, {170, {0, 0, 255}},    {210, {255, 0, 255}},  {249, {76, 38, 47}},
        {250, {51, 51, 51}},   {251, {91, 91, 91}},   {252, {132, 132, 132}}, {253, {173, 173, 173}},
        {254, {214, 214, 214}}, {255, {255, 255, 255}},
    };
    const TqzvglColorsList colors;
    for (const Case &c : cases) {
        TqzvglColor3 rgb{-1, -1, -1};
        // No background callback is set in this test, so colour 7 reads white even though the
        // third argument is true.
        colors.AciToRgb(c.aci, rgb, true);
        const Rgb got = Bytes(rgb);
        EXPECT_EQ(got.r, c.rgb.r) << c.aci;
        EXPECT_EQ(got.g, c.rgb.g) << c.aci;
        EXPECT_EQ(got.b, c.rgb.b) << c.aci;
        // Red is also compared exactly with the byte divided by 255 in double and then narrowed to
        // float. This makes the table hold byte/255 values, not values that only round to the
        // right byte.
        EXPECT_EQ(rgb[0], static_cast<float>(c.rgb.r / 255.0)) << c.aci;
    }
}

TEST(AciToRgb, LogicalAndOutOfRangeNumbersWriteNothing)
{
    const TqzvglColorsList colors;
    for (int aci : {0, 256, 300, -1}) {
        TqzvglColor3 rgb{0.25f, 0.5f, 0.75f};
        colors.AciToRgb(aci, rgb, true);
        EXPECT_EQ(rgb[0], 0.25f) << aci;
        EXPECT_EQ(rgb[2], 0.75f) << aci;
    }
}

TEST(AciToRgb, Colour7FollowsAWhiteBackground)
{
    TqzvglColorsList colors;
    TqzvglColor3 rgb{};
    // Without a callback the list reports -1 as its background.
    EXPECT_EQ(colors.GetBackgroundColor(), -1);
    colors.AciToRgb(7, rgb, true);
    EXPECT_EQ(rgb[0], 1.0f); // no callback: white

    int background = kWhiteColorValue;
    // The lambda captures background by reference, so assigning to it later changes what the next
    // AciToRgb call sees without setting the callback again.
    colors.OnGetBackgroundColor = [&] { return background; };
    colors.AciToRgb(7, rgb, true);
    EXPECT_EQ(rgb[0], 0.0f);
    EXPECT_EQ(rgb[1], 0.0f);
    EXPECT_EQ(rgb[2], 0.0f);
    // With the third argument false, colour 7 stays white even on the white background.
    colors.AciToRgb(7, rgb, false);
    EXPECT_EQ(rgb[0], 1.0f);
    // On a black background, colour 7 is white again with the flag true.
    background = 0x000000;
    colors.AciToRgb(7, rgb, true);
    EXPECT_EQ(rgb[1], 1.0f);
}

TEST(Materials, WriteColourWithTheTablesAlpha)
{
    TqzvglColorsList colors;
    colors.SetMaterialAll(1, nullptr, true); // no light: nothing
    TqzvglLightDefine light;
    // SetMaterialAmbient writes only the ambient colour: colour 5 gives blue with alpha 0 here.
    // Diffuse keeps black with alpha 1.
    colors.SetMaterialAmbient(5, &light, true);
    EXPECT_EQ(light.Ambient()[2], 1.0f);
    EXPECT_EQ(light.Ambient()[3], 0.0f);
    EXPECT_EQ(light.Diffuse()[2], 0.0f);
    EXPECT_EQ(light.Diffuse()[3], 1.0f);
    colors.SetMaterialAll(1, &light, true);
    // SetMaterialAll writes colour 1 (red) into ambient, specular and diffuse alike. Each takes
    // the list's Alpha() as its fourth component.
    for (const TqzvglColor4 *c : {&light.Ambient(), &light.Specular(), &light.Diffuse()}) {
        EXPECT_EQ((*c)[0], 1.0f);
        EXPECT_EQ((*c)[1], 0.0f);
        EXPECT_EQ((*c)[3], colors.Alpha());
    }
    // Clear puts specular back to black with alpha 1.
    light.Clear();
    EXPECT_EQ(light.Specular()[0], 0.0f);
    EXPECT_EQ(light.Specular()[3], 1.0f);
}

// The integer is read with red in the low byte. So 0x336699 gives red 0x99 = 153, green 0x66 = 102
// and blue 0x33 = 51.
TEST(ColorValues, BytesToFloatsAndBack)
{
    float r = 0, g = 0, b = 0;
    TColorToRGBFloats(0x336699, r, g, b);
    EXPECT_EQ(r, static_cast<float>(153 / 255.0));
    EXPECT_EQ(g, static_cast<float>(102 / 255.0));
    EXPECT_EQ(b, static_cast<float>(51 / 255.0));
    // -1, with every bit set, gives white.
    TColorToRGBFloats(-1, r, g, b);
    EXPECT_EQ(r, 1.0f);

    // Packing runs the other way with red in the low byte, so pure red is 0x0000FF and pure blue
    // 0xFF0000.
    EXPECT_EQ(RGBFloatsToTColor(1, 0, 0), 0x0000FF);
    EXPECT_EQ(RGBFloatsToTColor(0, 0, 1), 0xFF0000);
    EXPECT_EQ(RGBFloatsToTColor(153 / 255.0, 102 / 255.0, 51 / 255.0), 0x336699);
    EXPECT_EQ(RGBFloatsToTColor(0.5, 0.5, 0.5), 0x808080); // 127.5 rounds to even
    // Out-of-range channels are clamped instead of spilling into their neighbours.
    EXPECT_EQ(RGBFloatsToTColor(1.5, -0.2, 2), 0xFF00FF);
    // NaN red becomes 0 and infinite blue clamps to 255, giving 0xFF0000.
    EXPECT_EQ(RGBFloatsToTColor(std::numeric_limits<double>::quiet_NaN(), 0, std::numeric_limits<double>::infinity()),
              0xFF0000);
}

// The directory is dropped with either separator, and only the last extension goes.
// "Dejavu.Sans.ttf" keeps its inner dot, and a bare name comes back unchanged.
TEST(TextRoutines, FontFileBaseName)
{
    EXPECT_EQ(FontFileBaseName(QStringLiteral("C:\\Windows\\Fonts\\arial.ttf")), QStringLiteral("arial"));
    EXPECT_EQ(FontFileBaseName(QStringLiteral("/usr/share/fonts/Dejavu.Sans.ttf")), QStringLiteral("Dejavu.Sans"));
    EXPECT_EQ(FontFileBaseName(QStringLiteral("plain")), QStringLiteral("plain"));
}

// Matches are case-insensitive. An empty old text leaves the source as it is. A match lying wholly
// inside the new text ("b" to "bb", "B" to "[b]") is not replaced again.
TEST(TextRoutines, ReplaceAllNoCase)
{
    struct Case {
        const char16_t *oldText, *newText, *source, *result;
    } const cases[] = {
        {u"%%B", u"3", u"Bend %%b", u"Bend 3"},
        {u"aa", u"a", u"aaaa", u"a"},
        {u"", u"x", u"abc", u"abc"},
        {u"x", u"y", u"XxX", u"yyy"},
        {u"b", u"bb", u"abcb", u"abbcbb"}, // new text holds the old one: one pass
        {u"B", u"[b]", u"bb", u"[b][b]"},
    };
    for (const Case &c : cases) {
        QString result;
        ReplaceAllNoCase(QString::fromUtf16(c.oldText), QString::fromUtf16(c.newText), QString::fromUtf16(c.source),
                         result);
        EXPECT_EQ(result, QString::fromUtf16(c.result)) << QString::fromUtf16(c.source).toStdString();
    }
    // A growing replacement that keeps making new occurrences at its seams still ends.
    QString result;
    // Here the test only requires that the call returns and grows the text; the exact result is
    // not pinned.
    ReplaceAllNoCase(QStringLiteral("ab"), QStringLiteral("bbaa"), QStringLiteral("aab"), result);
    EXPECT_GT(result.size(), 3);
    // Every occurrence of a long text is replaced, however many there are.
    ReplaceAllNoCase(QStringLiteral("X"), QStringLiteral("yz"), QString(6000, u'x'), result);
    EXPECT_EQ(result, QStringLiteral("yz").repeated(6000));
    // New occurrences made at a seam, reaching back before it, are found again.
    ReplaceAllNoCase(QStringLiteral("ab"), QStringLiteral("B"), QStringLiteral("aaabbb"), result);
    // Tracing "aaabbb": the match at index 2 gives "aaBbb". The new "aB" at index 1 gives "aBbb",
    // and the "aB" at index 0 then gives "Bbb".
    EXPECT_EQ(result, QStringLiteral("Bbb"));
}

} // namespace
} // namespace lumetra
