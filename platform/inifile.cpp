/*
 * Keeps an INI file as raw lines grouped into sections, so reads and writes change only the lines
 * they touch and comments, blank lines and spacing survive. Section 0 holds the lines before the
 * first header and has no name; F_SectionIndex maps each case-folded section name to its position,
 * and each section's Index maps each case-folded key to the first line holding it. Every edit must
 * keep both maps in step with the vectors, either by shifting stored positions or by rebuilding
 * them. Text joins the lines with CR LF, and UpdateFile encodes them and replaces the file in one
 * step.
 */
#include "platform/inifile.h"

#include "platform/codepage.h"
#include "platform/numberreaders.h"
#include "platform/numbers.h"
#include "platform/textutil.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

QString Fold(QStringView text) { return text.toString().toCaseFolded(); }

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

// The value of a key=value line as the profile functions give it: trimmed, one pair of
// enclosing quotes removed.
QString ValueOfLine(const QString &line)
{
    // Only a matching pair at both ends is removed: k = "a b" gives a b, while k='x" keeps both
    // quotes.
    const qsizetype eq = line.indexOf(u'=');
    QString value = Trim(QStringView(line).mid(eq + 1));
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The text written for Value so that ValueOfLine gives it back.
QString EncodeValue(QStringView value)
{
    QString text = value.toString();
    // A value cannot span lines, so line breaks become spaces. Quotes are added when trimming
    // would change the text or when it already starts and ends with the same quote, so that " x "
    // and "y" read back unchanged.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    const bool needsQuotes = Trim(text) != text
                             || (text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front());
    if (needsQuotes)
        text = u'"' + text + u'"';
    return text;
}

QString KeyOfLine(QStringView line)
{
    // Everything before the first "=", trimmed; AddRawLine calls it only for lines that contain
    // one.
    const qsizetype eq = line.indexOf(u'=');
    return Trim(line.left(eq));
}

template <typename T>
QString IntegerText(T value)
{
    // to_chars writes without any locale, and 32 bytes hold the digits and sign of a 64-bit
    // integer.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

QByteArray EncodeTextFile(QStringView text)
{
    // Windows-1252 is kept when it round-trips; any character it would turn into "?" makes the
    // whole file UTF-8 with a byte-order mark, which DecodeTextFile recognises on reading.
    const QByteArray ansi = EncodeWindows1252(text);
    if (DecodeWindows1252(ansi) == text)
        return ansi;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QStringList SplitTextLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // CR, LF and CR LF each end one line: "a\r\n\r\nb" gives "a", "", "b", and a break at the very
    // end adds no empty last line.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels, so the existing file is left as it was; only commit replaces it.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void TIniFile::TSection::Reindex()
{
    Index.clear();
    for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
        const TLine &line = Lines[static_cast<size_t>(i)];
        // Only a key's first line is indexed, as in AddRawLine, so later duplicates stay in Text
        // but are never read.
        if (line.IsEntry && !Index.contains(Fold(line.Key)))
            Index.insert(Fold(line.Key), i);
    }
}

TIniFile::TIniFile(const QString &fileName) : F_FileName(fileName)
{
    QFile file(fileName);
    // A missing or unreadable file gives an empty section 0; the name is kept so UpdateFile can
    // create the file.
    if (file.open(QIODevice::ReadOnly))
        SetText(DecodeTextFile(file.readAll()));
    else
        SetText(QString());
}

void TIniFile::AddRawLine(const QString &line, int &current)
{
    const QString trimmed = Trim(line);
    // A header needs "[" first and a "]" after it, so "[]" names an empty section and a line
    // "[abc" is an ordinary line.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            const QString name = Trim(QStringView(trimmed).mid(1, close - 1));
            const int found = FindSection(name);
            // The repeated header line itself is dropped: Text writes the lines that follow it
            // after the first section's lines, under that header.
            if (found >= 0) {
                current = found; // a repeated section continues the first one
            } else {
                TSection section;
                section.Name = name;
                // The raw line is kept as the header, so Text reproduces its spacing and any text
                // after "]".
                section.Header = line;
                F_Sections.push_back(std::move(section));
                current = static_cast<int>(F_Sections.size()) - 1;
                F_SectionIndex.insert(Fold(name), current);
            }
            return;
        }
    }
    TLine entry;
    entry.Text = line;
    // Lines of section 0, lines starting with ";" and lines without "=" stay plain text that is
    // never read as a key.
    if (current > 0 && !trimmed.startsWith(u';') && line.contains(u'=')) {
        entry.IsEntry = true;
        entry.Key = KeyOfLine(line);
    }
    TSection &section = F_Sections[static_cast<size_t>(current)];
    section.Lines.push_back(std::move(entry));
    const TLine &added = section.Lines.back();
    if (added.IsEntry && !section.Index.contains(Fold(added.Key)))
        section.Index.insert(Fold(added.Key), static_cast<int>(section.Lines.size()) - 1);
}

// Section 0 always exists afterwards, which AddRawLine relies on when it appends with current = 0.
void TIniFile::SetText(QStringView text)
{
    F_Sections.clear();
    F_SectionIndex.clear();
    F_Sections.emplace_back();
    int current = 0;
    for (const QString &line : SplitTextLines(text))
        AddRawLine(line, current);
}

QString TIniFile::Text() const
{
    QString text;
    for (size_t s = 0; s < F_Sections.size(); ++s) {
        const TSection &section = F_Sections[s];
        // Section 0 has no header; every line, the last included, gets CR LF.
        if (s > 0)
            text += section.Header + kLineBreak;
        for (const TLine &line : section.Lines)
            text += line.Text + kLineBreak;
    }
    return text;
}

bool TIniFile::UpdateFile() const { return WriteFileAtomically(F_FileName, EncodeTextFile(Text())); }

// Names are looked up case-folded but not trimmed; section 0 is never in the map, so it can be
// neither found nor written by name.
int TIniFile::FindSection(QStringView section) const { return F_SectionIndex.value(Fold(section), -1); }

const TIniFile::TLine *TIniFile::FindEntry(QStringView section, QStringView ident) const
{
    const int s = FindSection(section);
    if (s < 0)
        return nullptr;
    const TSection &sec = F_Sections[static_cast<size_t>(s)];
    // The key is trimmed and case-folded, so "Size" and " size " find the same entry.
    const int i = sec.Index.value(Fold(Trim(ident)), -1);
    return i < 0 ? nullptr : &sec.Lines[static_cast<size_t>(i)];
}

bool TIniFile::SectionExists(QStringView section) const { return FindSection(section) >= 0; }

bool TIniFile::ValueExists(QStringView section, QStringView ident) const
{
    return FindEntry(section, ident) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    // Starts at 1 to leave out the unnamed section 0; names keep the case of their first header.
    for (size_t s = 1; s < F_Sections.size(); ++s)
        names.append(F_Sections[s].Name);
    return names;
}

QStringList TIniFile::ReadSection(QStringView section) const
{
    QStringList keys;
    const int s = FindSection(section);
    if (s < 0)
        return keys;
    const TSection &sec = F_Sections[static_cast<size_t>(s)];
    for (int i = 0; i < static_cast<int>(sec.Lines.size()); ++i) {
        const TLine &line = sec.Lines[static_cast<size_t>(i)];
        // A key is listed only at its indexed first line, so duplicates appear once, in file order
        // and original case.
        if (line.IsEntry && sec.Index.value(Fold(line.Key), -1) == i)
            keys.append(line.Key);
    }
    return keys;
}

QString TIniFile::ReadString(QStringView section, QStringView ident, const QString &defaultValue) const
{
    const TLine *line = FindEntry(section, ident);
    return line ? ValueOfLine(line->Text) : defaultValue;
}

int TIniFile::ReadInteger(QStringView section, QStringView ident, int defaultValue) const
{
    const TLine *line = FindEntry(section, ident);
    int value = 0;
    // A missing key or text TryReadInt rejects gives defaultValue.
    if (line && TryReadInt(ValueOfLine(line->Text), value))
        return value;
    return defaultValue;
}

bool TIniFile::ReadBool(QStringView section, QStringView ident, bool defaultValue) const
{
    // Any non-zero integer reads as true; text that is not an integer gives defaultValue.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(QStringView section, QStringView ident, double defaultValue) const
{
    const TLine *line = FindEntry(section, ident);
    long double value = 0;
    if (line && TryReadFloat(ValueOfLine(line->Text), value)) {
        const auto d = static_cast<double>(value);
        // A result that is not finite as a double gives defaultValue instead.
        if (std::isfinite(d))
            return d;
    }
    return defaultValue;
}

long double TIniFile::ReadExtended(QStringView section, QStringView ident, long double defaultValue) const
{
    const TLine *line = FindEntry(section, ident);
    long double value = 0;
    // Returned without ReadFloat's finiteness check.
    if (line && TryReadFloat(ValueOfLine(line->Text), value))
        return value;
    return defaultValue;
}

void TIniFile::WriteString(QStringView section, QStringView ident, QStringView value)
{
    // Guarantees section 0, which the new-section branch treats as the last section of an empty
    // file.
    if (F_Sections.empty())
        F_Sections.emplace_back();
    const QString key = Trim(ident);
    int s = FindSection(section);
    if (s < 0) {
        // A new section goes to the end of the file, after a blank line.
        TSection &last = F_Sections.back();
        // The blank line goes to the previous last section, so erasing the new section later
        // leaves it behind; an empty file gets none.
        const bool hasContent = F_Sections.size() > 1 || !last.Lines.empty();
        const bool endsBlank = !last.Lines.empty() && Trim(last.Lines.back().Text).isEmpty();
        if (hasContent && !endsBlank)
            last.Lines.push_back(TLine{});
        TSection added;
        added.Name = Trim(section);
        added.Header = u'[' + added.Name + u']';
        F_Sections.push_back(std::move(added));
        s = static_cast<int>(F_Sections.size()) - 1;
        F_SectionIndex.insert(Fold(F_Sections.back().Name), s);
    }
    TSection &sec = F_Sections[static_cast<size_t>(s)];
    const int existing = sec.Index.value(Fold(key), -1);
    if (existing >= 0) {
        TLine &line = sec.Lines[static_cast<size_t>(existing)];
        // Only the first line of a duplicated key is rewritten; it keeps its original key
        // spelling, but any spacing around "=" becomes plain key=value.
        line.Text = line.Key + u'=' + EncodeValue(value);
        return;
    }
    // A new key follows the last key of its section.
    size_t at = 0;
    // at stays 0 when the section has no entry, so the key becomes its first line; with entries at
    // 0 and 1 and a comment at 2, at is 2 and the comment moves to 3.
    for (size_t i = 0; i < sec.Lines.size(); ++i)
        if (sec.Lines[i].IsEntry)
            at = i + 1;
    TLine line;
    line.Key = key;
    line.IsEntry = true;
    line.Text = key + u'=' + EncodeValue(value);
    sec.Lines.insert(sec.Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    // Every indexed position at or after at moves down one before the new key is indexed, keeping
    // Index in step with Lines.
    for (auto it = sec.Index.begin(); it != sec.Index.end(); ++it)
        if (it.value() >= static_cast<int>(at))
            ++it.value();
    sec.Index.insert(Fold(key), static_cast<int>(at));
}

void TIniFile::WriteInteger(QStringView section, QStringView ident, int value)
{
    WriteString(section, ident, IntegerText(value));
}

void TIniFile::WriteBool(QStringView section, QStringView ident, bool value)
{
    // Written as 1 or 0, which ReadBool reads back through ReadInteger.
    WriteString(section, ident, value ? u"1" : u"0");
}

void TIniFile::WriteFloat(QStringView section, QStringView ident, double value)
{
    WriteString(section, ident, DoubleToFileText(value));
}

void TIniFile::WriteExtended(QStringView section, QStringView ident, long double value)
{
    WriteString(section, ident, FloatToFileText(value));
}

void TIniFile::DeleteKey(QStringView section, QStringView ident)
{
    const int s = FindSection(section);
    if (s < 0)
        return;
    TSection &sec = F_Sections[static_cast<size_t>(s)];
    const QString folded = Fold(Trim(ident));
    // Every line with the key goes, duplicates included; positions shift, so Index is rebuilt
    // rather than patched.
    std::erase_if(sec.Lines, [&](const TLine &line) { return line.IsEntry && Fold(line.Key) == folded; });
    sec.Reindex();
}

void TIniFile::EraseSection(QStringView section)
{
    const int s = FindSection(section);
    if (s < 0)
        return;
    // Repeated headers were merged on reading, so this removes all of the section's lines; later
    // sections move down one, hence the map is rebuilt from section 1.
    F_Sections.erase(F_Sections.begin() + s);
    F_SectionIndex.clear();
    for (int i = 1; i < static_cast<int>(F_Sections.size()); ++i)
        F_SectionIndex.insert(Fold(F_Sections[static_cast<size_t>(i)].Name), i);
}

} // namespace platform
