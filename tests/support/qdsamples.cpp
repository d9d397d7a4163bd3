/*
 * Builds a "$pvar" text of distinct zero-padded variable names sized to a byte budget.
 */
#include "support/qdsamples.h"

namespace testsupport {

QString DistinctVariableName(int index) { return QStringLiteral("V%1").arg(index, 7, 10, QLatin1Char('0')); }

TDistinctVariables DistinctVariableNames(int bytes, const QString &lineEnd)
{
    TDistinctVariables sample;
    // Each line is an 8-character name, " 1" and the line end, so 100 bytes with "\n" give 100 /
    // 11 = 9 names.
    const qsizetype lineLength = 10 + lineEnd.size();
    sample.Count = static_cast<int>(bytes / lineLength);
    sample.Text = QStringLiteral("$pvar %1").arg(sample.Count) + lineEnd;
    sample.Text.reserve(sample.Count * lineLength + 16);
    for (int i = 0; i < sample.Count; ++i)
        sample.Text += DistinctVariableName(i) + QStringLiteral(" 1") + lineEnd;
    return sample;
}

} // namespace testsupport
