// QD file texts for the readers' tests.
#pragma once

#include <QString>

namespace testsupport {

// A "$pvar" section of about Bytes bytes whose every line names another variable ("V0000000 1",
// "V0000001 1", ...), lines ended by LineEnd; Count is the number of names.
struct TDistinctVariables {
    QString Text;
    int Count = 0;
};
TDistinctVariables DistinctVariableNames(int bytes, const QString &lineEnd);

// The name of variable Index in such a section.
QString DistinctVariableName(int index);

} // namespace testsupport
