#include "lumetra/engine/colors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumetra {

namespace {

struct TRgb8 {
    int R, G, B;
};

// The palette rule for 10..249: hue 15 degrees per group of ten, value and saturation by the
// position inside the group; components truncated.
TRgb8 PaletteColor(int aci)
{
    static constexpr double kValues[5] = {255, 204, 153, 127, 76};
    const int group = (aci - 10) / 10;
    const int k = (aci - 10) % 10;
    const double v = kValues[k / 2];
    const double s = (k % 2 == 0) ? 1.0 : 0.5;
    const double hue = 15.0 * group;
    const int sector = static_cast<int>(hue / 60.0);
    const double f = hue / 60.0 - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

int ChannelByte(double intensity)
{
    const double v = std::nearbyint(intensity * 255.0);
    if (!(v > 0))
        return 0; // also NaN
    return v >= 255 ? 255 : static_cast<int>(v);
}

QChar LowerChar(QChar c) { return c.toLower(); }

QString LowerText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = LowerChar(c);
    return out;
}

} // namespace

int TqzvglColorsList::GetBackgroundColor() const
{
    return OnGetBackgroundColor ? OnGetBackgroundColor() : -1;
}

void TqzvglColorsList::AciToRgb(int aci, TqzvglColor3 &rgb, bool useBackground) const
{
    static constexpr TRgb8 kFirst[9] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                                        {0, 255, 255}, {0, 0, 255},   {255, 0, 255},
                                        {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    static constexpr int kGreys[6] = {51, 91, 132, 173, 214, 255};
    if (aci <= 0 || aci > 255)
        return;
    TRgb8 c{0, 0, 0};
    if (aci == 7 && useBackground && GetBackgroundColor() == kWhiteColorValue)
        c = {0, 0, 0};
    else if (aci <= 9)
        c = kFirst[aci - 1];
    else if (aci <= 249)
        c = PaletteColor(aci);
    else
        c = {kGreys[aci - 250], kGreys[aci - 250], kGreys[aci - 250]};
    rgb[0] = static_cast<float>(c.R / 255.0);
    rgb[1] = static_cast<float>(c.G / 255.0);
    rgb[2] = static_cast<float>(c.B / 255.0);
}

void TqzvglColorsList::SetMaterialAll(int aci, TqzvglLightDefine *light, bool useBackground)
{
    if (!light)
        return;
    AciToRgb(aci, F_Scratch, useBackground);
    const TqzvglColor4 c{F_Scratch[0], F_Scratch[1], F_Scratch[2], F_Alpha};
    light->Ambient() = c;
    light->Specular() = c;
    light->Diffuse() = c;
}

void TqzvglColorsList::SetMaterialAmbient(int aci, TqzvglLightDefine *light, bool useBackground)
{
    if (!light)
        return;
    AciToRgb(aci, F_Scratch, useBackground);
    light->Ambient() = {F_Scratch[0], F_Scratch[1], F_Scratch[2], F_Alpha};
}

void TColorToRGBFloats(int color, float &r, float &g, float &b)
{
    const auto bits = static_cast<std::uint32_t>(color);
    r = static_cast<float>((bits & 0xFFu) / 255.0);
    g = static_cast<float>(((bits >> 8) & 0xFFu) / 255.0);
    b = static_cast<float>(((bits >> 16) & 0xFFu) / 255.0);
}

int RGBFloatsToTColor(double r, double g, double b)
{
    return (ChannelByte(b) << 16) | (ChannelByte(g) << 8) | ChannelByte(r);
}

QString FontFileBaseName(const QString &fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/'));
    QString name = fileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

void ReplaceAllNoCase(const QString &oldText, const QString &newText, const QString &source, QString &result)
{
    result = source;
    if (oldText.isEmpty())
        return;
    const QString oldLower = LowerText(oldText);
    const QString newLower = LowerText(newText);
    QString lower = LowerText(result);
    // Restarting from the front would find new text that holds the old one again: such a
    // replacement is made in one pass from left to right instead.
    const bool feedsItself = newLower.contains(oldLower);
    // Every occurrence the text holds is replaced within as many rounds as it has characters; a
    // replacement that keeps making new occurrences at its seams stops this many rounds later.
    constexpr qsizetype kRoundsBeyondText = 4096;
    const qsizetype limit = source.size() + kRoundsBeyondText;
    qsizetype from = 0;
    for (qsizetype round = 0; round < limit; ++round) {
        const qsizetype at = lower.indexOf(oldLower, from);
        if (at < 0)
            return;
        result.replace(at, oldText.size(), newText);
        lower.replace(at, oldLower.size(), newLower);
        // Searching from the front again: the text before the replacement held no occurrence, so
        // the next one begins at most one character short of a whole old text before it.
        from = feedsItself ? at + newText.size() : std::max<qsizetype>(0, at - oldText.size() + 1);
    }
}

} // namespace lumetra
