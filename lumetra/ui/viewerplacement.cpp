/*
 * Computes the window's top-left corner in three stages: a default spot, command-line overrides
 * applied in order, and a pull onto the best screen, with command-line positions clamped so later
 * sums cannot overflow int.
 */
#include "lumetra/ui/viewerplacement.h"

#include "lumetra/util/parsing.h"
#include "lumetra/util/unitutil.h"

#include <algorithm>

namespace lumetra {

namespace {

// Far beyond any screen, and small enough that no sum of positions and sizes overflows.
constexpr long long kPositionLimit = 1 << 24;

int Bounded(long long v) { return static_cast<int>(std::clamp(v, -kPositionLimit, kPositionLimit)); }

} // namespace

QPoint DelayLoadPosition(const QSize &screen, const QSize &window)
{
    // Integer halves round toward zero: a 1920x1080 screen and an 801x600 window give (960 - 400,
    // 360 - 300) = (560, 60).
    return {screen.width() / 2 - window.width() / 2, screen.height() / 3 - window.height() / 2};
}

QPoint PlaceFromCommandLine(const QStringList &parameters, const QPoint &topLeft, const QSize &window)
{
    QPoint at = topLeft;
    // The alignment persists over the later parameters, so it acts only on an "x" or "y" that
    // follows it; it starts at the top left.
    int alignment = 0;
    for (const QString &parameter : parameters) {
        TParsingObject parser;
        parser.SetDelimiter(QStringLiteral("="));
        parser.SetStringToParse(parameter);
        QString key, value;
        parser.ParseString(key);
        parser.ParseString(value);
        // The value left by a failed reading is used as it stands: a partial number, or 0.
        int v = 0;
        auto keyIs = [&](const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (keyIs("alignment")) {
            TryTextToInt(value, alignment);
        } else if (keyIs("x")) {
            TryTextToInt(value, v);
            if (alignment == 0 || alignment == 3)
                at.setX(Bounded(v));
            else if (alignment == 1 || alignment == 2)
                at.setX(Bounded(static_cast<long long>(v) - window.width()));
        } else if (keyIs("y")) {
            TryTextToInt(value, v);
            if (alignment == 0 || alignment == 1)
                at.setY(Bounded(v));
            else if (alignment == 2 || alignment == 3)
                at.setY(Bounded(static_cast<long long>(v) - window.height()));
        }
    }
    return at;
}

QPoint KeepOnScreen(const QRect &frame, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    QRect best = screens.first();
    long long bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(frame);
        // Areas are worked out in long long; a screen the frame does not touch scores 0, so the
        // first screen stays the choice when it touches none.
        const long long area = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    // Right and bottom come first so that left and top win: a 2000-wide frame at x 100 on a screen
    // from 0 to 1919 gets min(100, -80) = -80, then max(-80, 0) = 0.
    int left = std::min(frame.left(), best.right() + 1 - frame.width());
    int top = std::min(frame.top(), best.bottom() + 1 - frame.height());
    left = std::max(left, best.left());
    top = std::max(top, best.top());
    return {left, top};
}

} // namespace lumetra
