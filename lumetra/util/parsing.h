// A tokenizer that hands out the pieces of a text between delimiters, one at a time; a run of
// delimiters counts as one separator.
#pragma once

#include <QString>

namespace lumetra {

class TParsingObject {
public:
    const QString &StringToParse() const { return F_String; }
    // Stores the text and starts again at position 1.
    void SetStringToParse(const QString &s)
    {
        F_String = s;
        F_CurPos = 1;
    }
    const QString &Delimiter() const { return F_Dlmter; }
    void SetDelimiter(const QString &d) { F_Dlmter = d; }
    // 1-based position where the next token starts (0 counts as 1).
    int CurentPos() const { return F_CurPos; }
    void SetCurentPos(int p) { F_CurPos = p; }

    // The next token; empty when the text is used up. Delimiters at the start of the remaining
    // text are passed over.
    void ParseString(QString &token);

private:
    QString F_String;
    QString F_Dlmter;
    int F_CurPos = 0;
};

} // namespace lumetra
