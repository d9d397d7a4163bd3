/*
 * Finds a block that opens with a marker in a program file, ends at the first NUL within 64 KiB,
 * and answers version-resource-style queries from its "query=value" lines. The free functions
 * size, copy and query a block. TVerInfo finds the block in one pass over the file, then parses
 * the fixed record and the translation table. The version-window texts build on TVerInfo and turn
 * EVerInfoError into their "Missing ..." texts.
 */
#include "platform/verinfo.h"

#include <QFile>
#include <QStringView>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The marker XOR 0x5A: "\x7F" "PV-VERSION-BLOCK" "\x7F".
constexpr std::array<unsigned char, 18> kMarkerCode = {0x25, 0x0A, 0x0C, 0x77, 0x0C, 0x1F, 0x08, 0x09, 0x13,
                                                       0x15, 0x14, 0x77, 0x18, 0x16, 0x15, 0x19, 0x11, 0x25};
// The block may not run longer than this.
constexpr qsizetype kMaxBlockSize = 64 * 1024;

const char *const kCantLoad = "Can't load version information";

// Offset and size of the file's block in Bytes; size 0 when there is none.
std::pair<qsizetype, qsizetype> LocateBlock(QByteArrayView bytes)
{
    const QByteArray marker = VersionBlockMarker();
    // Only the first marker in the file counts.
    const qsizetype start = bytes.indexOf(marker);
    if (start < 0)
        return {0, 0};
    // The NUL must lie within kMaxBlockSize bytes of the marker's start, otherwise there is no
    // block.
    const qsizetype limit = std::min(bytes.size(), start + kMaxBlockSize);
    // The search starts after the marker, so a NUL inside the marker bytes is never taken as the
    // end.
    for (qsizetype i = start + marker.size(); i < limit; ++i)
        if (bytes[i] == '\0')
            return {start, i - start + 1};
    return {0, 0};
}

// Calls Use with the file's bytes (mapped when possible); false when the file cannot be read.
template <typename F>
bool WithFileBytes(const QString &fileName, F use)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // An empty file still reaches Use, with an empty view, and LocateBlock then finds nothing.
    if (size <= 0) {
        use(QByteArrayView());
        return true;
    }
    if (uchar *map = file.map(0, size)) {
        use(QByteArrayView(reinterpret_cast<const char *>(map), static_cast<qsizetype>(size)));
        // The view is valid only inside Use, so every caller copies what it keeps with toByteArray
        // before the unmap.
        file.unmap(map);
        return true;
    }
    // Used when mapping fails; Use gets the same bytes, read into memory.
    const QByteArray all = file.readAll();
    use(QByteArrayView(all));
    return true;
}

bool ReadHexWords(const QString &text, std::vector<std::uint32_t> &words)
{
    words.clear();
    bool allRead = true;
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A "0x" or "0X" prefix is optional; a word that is only "0x" is empty afterwards and
        // counts as unread.
        if (word.startsWith(u"0x", Qt::CaseInsensitive))
            word = word.mid(2);
        bool ok = false;
        const uint value = word.toUInt(&ok, 16);
        // A word that does not read as hexadecimal is skipped, and the result turns false while
        // the later words are still collected.
        if (ok && !word.isEmpty())
            words.push_back(value);
        else
            allRead = false;
    }
    return allRead;
}

} // namespace

QByteArray VersionBlockMarker()
{
    volatile unsigned char key = 0x5A; // read at run time, so the plain marker is never a constant
    QByteArray marker;
    for (unsigned char c : kMarkerCode)
        marker.append(static_cast<char>(c ^ key));
    return marker;
}

int GetVersionInfoSize(const QString &fileName)
{
    qsizetype size = 0;
    WithFileBytes(fileName, [&](QByteArrayView bytes) { size = LocateBlock(bytes).second; });
    return static_cast<int>(size);
}

void LoadVersionInfo(const QString &fileName, int size, QByteArray &buffer)
{
    bool loaded = false;
    WithFileBytes(fileName, [&](QByteArrayView bytes) {
        const auto [start, found] = LocateBlock(bytes);
        // The block must still have exactly the size measured before, so a file that changed in
        // between raises an error.
        if (found > 0 && found == size) {
            buffer = bytes.sliced(start, found).toByteArray();
            loaded = true;
        }
    });
    if (!loaded)
        throw EVerInfoError(kCantLoad);
}

bool QueryVersionValue(const QByteArray &block, const QString &subBlock, QString &value)
{
    const qsizetype markerSize = VersionBlockMarker().size();
    // A block no longer than the marker holds no lines.
    if (block.size() <= markerSize)
        return false;
    QByteArrayView body = QByteArrayView(block).sliced(markerSize);
    // Text after the first NUL following the marker is not read.
    const qsizetype nul = body.indexOf('\0');
    if (nul >= 0)
        body = body.first(nul);
    const QString text = QString::fromUtf8(body);
    for (QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        // The key is everything before the first "=", compared without case; the value keeps any
        // later "=" signs. The first matching line wins.
        if (eq >= 0 && line.left(eq).compare(subBlock, Qt::CaseInsensitive) == 0) {
            value = line.mid(eq + 1).toString();
            return true;
        }
    }
    return false;
}

void GetFixedFileInfo(const QByteArray &block, TFixedFileInfo &info)
{
    QString text;
    if (!QueryVersionValue(block, QStringLiteral("\\"), text))
        throw EVerInfoError("Can't read fixed file information");
    std::vector<std::uint32_t> words;
    // Exactly 13 words, 13 × 4 = 52 bytes, are accepted; any unread word also rejects the record.
    if (!ReadHexWords(text, words) || words.size() * sizeof(std::uint32_t) != sizeof(TFixedFileInfo))
        throw EVerInfoError("Fixed file information record wrong size");
    info = TFixedFileInfo{words[0], words[1], words[2],  words[3],  words[4],  words[5], words[6],
                          words[7], words[8], words[9], words[10], words[11], words[12]};
}

void GetTranslations(const QByteArray &block, std::vector<std::uint32_t> &table)
{
    table.clear();
    QString text;
    // The table is optional. Words that do not read are dropped while the rest are kept, and a
    // block without the query leaves the table empty.
    if (QueryVersionValue(block, QStringLiteral("\\VarFileInfo\\Translation"), text))
        ReadHexWords(text, table);
}

QString GetVersionString(const QByteArray &block, const QString &translation, const QString &name)
{
    QString value;
    if (QueryVersionValue(block, QStringLiteral("\\StringFileInfo\\") + translation + u'\\' + name, value))
        return value;
    return QString();
}

TVerInfo::TVerInfo(const QString &fileName)
{
    // Sizes and loads the block in one pass over the file (GetVersionInfoSize and LoadVersionInfo
    // would each read it).
    WithFileBytes(fileName, [this](QByteArrayView bytes) {
        const auto [start, size] = LocateBlock(bytes);
        // A file without a block leaves fVerInfo empty, which is what sets fHasVerInfo below.
        if (size > 0)
            fVerInfo = bytes.sliced(start, size).toByteArray();
    });
    fHasVerInfo = !fVerInfo.isEmpty();
    if (!fHasVerInfo)
        return;
    // Throws for a block without a valid fixed record, so constructing TVerInfo can raise
    // EVerInfoError.
    GetFixedFileInfo(fVerInfo, fFixedFileInfo);
    GetTranslations(fVerInfo, fTransTable);
}

QString TVerInfo::GetTranslation(int index) const
{
    if (!fHasVerInfo || index < 0 || index >= TranslationCount())
        return QString();
    const std::uint32_t entry = fTransTable[static_cast<size_t>(index)];
    // The low half comes first: an entry of 0x04B00409 gives "0409" then "04b0", so "040904b0".
    return QStringLiteral("%1%2")
        .arg(entry & 0xFFFFu, 4, 16, QLatin1Char('0'))
        .arg(entry >> 16, 4, 16, QLatin1Char('0'));
}

QString TVerInfo::GetString(const QString &translation, const QString &name) const
{
    return fHasVerInfo ? GetVersionString(fVerInfo, translation, name) : QString();
}

namespace {

// The string of the first translation, or Missing without version information (or without a
// translation entry, or with a block that does not read).
QString FirstTranslationString(const QString &fileName, const QString &name, const QString &missing)
{
    try {
        const TVerInfo info(fileName);
        if (!info.HasVerInfo() || info.TranslationCount() == 0)
            return missing;
        // A translation that is present but lacks Name gives an empty text, not Missing.
        return info.GetString(info.GetTranslation(0), name);
    } catch (const EVerInfoError &) {
        return missing;
    }
}

} // namespace

QString GetVersionText(const QString &fileName)
{
    try {
        const TVerInfo info(fileName);
        if (!info.HasVerInfo())
            return QStringLiteral("Missing version");
        const TFixedFileInfo &f = info.FixedFileInfo();
        return QStringLiteral("%1.%2.%3.%4")
            .arg(f.dwFileVersionMS >> 16)
            .arg(f.dwFileVersionMS & 0xFFFFu)
            .arg(f.dwFileVersionLS >> 16)
            .arg(f.dwFileVersionLS & 0xFFFFu);
    } catch (const EVerInfoError &) {
        return QStringLiteral("Missing version");
    }
}

QString GetCommentText(const QString &fileName)
{
    return FirstTranslationString(fileName, QStringLiteral("Comments"), QStringLiteral("Missing comment"));
}

QString GetCopyrightText(const QString &fileName)
{
    return FirstTranslationString(fileName, QStringLiteral("LegalCopyright"),
                                  QStringLiteral("Missing legal copyright"));
}

QString VersionLabelText(const QString &fileName)
{
    // Each of the three calls builds its own TVerInfo, so the file is read three times.
    return QStringLiteral("Version: ") + GetVersionText(fileName) + QStringLiteral(", ") + GetCommentText(fileName)
           + QStringLiteral(", ") + GetCopyrightText(fileName);
}

} // namespace platform
