// Version information of a program file, read from the version block that cmake/Version.cmake
// compiles into each program: a marker followed by "query=value" lines, answering the same
// queries as a version resource ("\" for the fixed record, "\VarFileInfo\Translation",
// "\StringFileInfo\<translation>\<name>"). A file without such a block has no version information.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

// Raised by the loading routines when a block cannot be read.
class EVerInfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fixed version record: thirteen 32-bit words, 52 bytes.
struct TFixedFileInfo {
    std::uint32_t dwSignature = 0;
    std::uint32_t dwStrucVersion = 0;
    std::uint32_t dwFileVersionMS = 0;
    std::uint32_t dwFileVersionLS = 0;
    std::uint32_t dwProductVersionMS = 0;
    std::uint32_t dwProductVersionLS = 0;
    std::uint32_t dwFileFlagsMask = 0;
    std::uint32_t dwFileFlags = 0;
    std::uint32_t dwFileOS = 0;
    std::uint32_t dwFileType = 0;
    std::uint32_t dwFileSubtype = 0;
    std::uint32_t dwFileDateMS = 0;
    std::uint32_t dwFileDateLS = 0;
};
static_assert(sizeof(TFixedFileInfo) == 52);

// The standard string names of a version block.
inline const QStringList kVersionStringNames = {
    QStringLiteral("Comments"),        QStringLiteral("CompanyName"),     QStringLiteral("FileDescription"),
    QStringLiteral("FileVersion"),     QStringLiteral("InternalName"),    QStringLiteral("LegalCopyright"),
    QStringLiteral("LegalTrademarks"), QStringLiteral("OriginalFilename"), QStringLiteral("PrivateBuild"),
    QStringLiteral("ProductName"),     QStringLiteral("ProductVersion"),  QStringLiteral("SpecialBuild"),
};

// The bytes that open a version block (assembled at run time, so that this reader's own code
// never holds them).
QByteArray VersionBlockMarker();

// Size of the file's version block, marker and final NUL included; 0 when it has none.
int GetVersionInfoSize(const QString &fileName);
// Reads the block of the given size; raises "Can't load version information" on failure.
void LoadVersionInfo(const QString &fileName, int size, QByteArray &buffer);
// The value of one query; false when the block does not answer it.
bool QueryVersionValue(const QByteArray &block, const QString &subBlock, QString &value);
// Raises "Can't read fixed file information" when the block has no fixed record and
// "Fixed file information record wrong size" when it is not 52 bytes.
void GetFixedFileInfo(const QByteArray &block, TFixedFileInfo &info);
void GetTranslations(const QByteArray &block, std::vector<std::uint32_t> &table);
// The string, or empty when the block does not hold it.
QString GetVersionString(const QByteArray &block, const QString &translation, const QString &name);

class TVerInfo {
public:
    // Reads the file's block when it has one; a malformed block raises EVerInfoError.
    explicit TVerInfo(const QString &fileName);

    const TFixedFileInfo &FixedFileInfo() const { return fFixedFileInfo; }
    int TranslationCount() const { return static_cast<int>(fTransTable.size()); }
    bool HasVerInfo() const { return fHasVerInfo; }

    // Entry Index as 8 lower-case hexadecimal digits, language then code page ("040904b0");
    // empty without version information or outside the table.
    QString GetTranslation(int index) const;
    // Empty without version information.
    QString GetString(const QString &translation, const QString &name) const;

private:
    TFixedFileInfo fFixedFileInfo;
    std::vector<std::uint32_t> fTransTable;
    bool fHasVerInfo = false;
    QByteArray fVerInfo;
};

// The texts of the version window for a program file: "1.2.3.4" (or "Missing version"), the
// comment (or "Missing comment") and the legal copyright (or "Missing legal copyright").
QString GetVersionText(const QString &fileName);
QString GetCommentText(const QString &fileName);
QString GetCopyrightText(const QString &fileName);
// "Version: " + version + ", " + comment + ", " + copyright.
QString VersionLabelText(const QString &fileName);

} // namespace platform
