/*
 * Cuts the text into tokens at the delimiter, one call at a time, keeping the 1-based F_CurPos
 * just past each token's trailing run of delimiters.
 */
#include "lumetra/util/parsing.h"

namespace lumetra {

void TParsingObject::ParseString(QString &token)
{
    token.clear();
    if (F_CurPos < 1)
        F_CurPos = 1;
    const qsizetype length = F_String.size();
    if (length == 0 || F_CurPos > length)
        return;

    // 0-based cursor from here on.
    qsizetype start = F_CurPos - 1;
    const qsizetype dl = F_Dlmter.size();
    // An empty delimiter matches nowhere, so the whole remainder becomes one token.
    auto delimiterAt = [&](qsizetype i) { return dl > 0 && QStringView(F_String).mid(i).startsWith(F_Dlmter); };
    // A remainder that begins with delimiters: skip the run.
    while (start < length && delimiterAt(start))
        start += dl;
    if (start >= length) {
        F_CurPos = static_cast<int>(length + 1);
        return;
    }
    const qsizetype p = dl > 0 ? F_String.indexOf(F_Dlmter, start) : -1;
    if (p < 0) {
        token = F_String.mid(start);
        F_CurPos = static_cast<int>(length + 1);
        return;
    }
    // With "a,,b" and ",", the first call gives "a" and moves F_CurPos to 4. The next gives "b"
    // and sets 5, so a third call returns empty.
    token = F_String.mid(start, p - start);
    qsizetype next = p + dl;
    while (next < length && delimiterAt(next))
        next += dl;
    F_CurPos = static_cast<int>(next + 1);
}

} // namespace lumetra
