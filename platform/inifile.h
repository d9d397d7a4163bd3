// An INI file kept as its lines, read and updated in place the way the Windows profile functions
// do it: sections and keys are found without regard to case, a write replaces the value of the
// first matching key where it stands (or appends the key to its section, or the section to the
// file), and every line the program does not touch is kept. A section that appears twice is
// merged into its first appearance when the file is read.
//
// Values are trimmed of blanks on reading and lose one pair of enclosing quotes ("..." or '...');
// the writer adds such quotes when a value would otherwise not read back as written. CR and LF
// inside a written value become blanks. Numbers are written with "." and read with "." or the
// locale's decimal separator. Lines end with CR LF; the file is Windows-1252 text, or UTF-8 with
// a byte-order mark when a text holds characters outside that code page.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace platform {

// Text as file bytes: Windows-1252 when every character fits, otherwise UTF-8 with a byte-order
// mark (so nothing is lost; DecodeTextFile reads both).
QByteArray EncodeTextFile(QStringView text);
// Splits file text into lines at CR LF, LF or CR; a final line break adds no empty line.
QStringList SplitTextLines(QStringView text);

class TIniFile {
public:
    TIniFile() = default;
    // Reads the file when it exists; a missing or unreadable file gives an empty INI.
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return F_FileName; }
    void SetFileName(const QString &fileName) { F_FileName = fileName; }

    // Replaces the contents with the lines of Text.
    void SetText(QStringView text);
    // The lines, each followed by CR LF.
    QString Text() const;
    // Writes Text to FileName atomically; false when it could not be written.
    bool UpdateFile() const;

    bool SectionExists(QStringView section) const;
    bool ValueExists(QStringView section, QStringView ident) const;
    // Section names, and the key names of one section, in file order (first spelling kept).
    QStringList ReadSections() const;
    QStringList ReadSection(QStringView section) const;

    QString ReadString(QStringView section, QStringView ident, const QString &defaultValue) const;
    // Decimal integer; Default when missing or not an integer.
    int ReadInteger(QStringView section, QStringView ident, int defaultValue) const;
    // True when the integer read is not 0.
    bool ReadBool(QStringView section, QStringView ident, bool defaultValue) const;
    // Plain decimal number with "." or the locale's separator; Default when it does not read.
    double ReadFloat(QStringView section, QStringView ident, double defaultValue) const;
    long double ReadExtended(QStringView section, QStringView ident, long double defaultValue) const;

    void WriteString(QStringView section, QStringView ident, QStringView value);
    void WriteInteger(QStringView section, QStringView ident, int value);
    void WriteBool(QStringView section, QStringView ident, bool value);
    // Shortest text that reads back to the same value, with ".".
    void WriteFloat(QStringView section, QStringView ident, double value);
    void WriteExtended(QStringView section, QStringView ident, long double value);

    void DeleteKey(QStringView section, QStringView ident);
    void EraseSection(QStringView section);

private:
    struct TLine {
        QString Text;  // the line as it is written
        QString Key;   // trimmed key of a key=value line; empty for any other line
        bool IsEntry = false;
    };
    struct TSection {
        QString Name;       // empty for the lines before the first section
        QString Header;     // the header line as read or written
        std::vector<TLine> Lines;
        QHash<QString, int> Index; // folded key -> line of its first appearance
        void Reindex();
    };

    int FindSection(QStringView section) const;
    const TLine *FindEntry(QStringView section, QStringView ident) const;
    void AddRawLine(const QString &line, int &current);

    QString F_FileName;
    std::vector<TSection> F_Sections; // F_Sections[0] holds the lines before any section
    QHash<QString, int> F_SectionIndex;
};

} // namespace platform
