/*
 * Maps the special folders onto QStandardPaths locations, builds folder paths that end in "/", and
 * creates and copies folders with Qt's file classes. Compose and WithSeparator give returned paths
 * their final separator, and ResolvedFolder lets CopyFolder compare source and destination as
 * absolute paths before it walks the tree.
 */
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString WithSeparator(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// An empty base yields only subFolder: Compose("/data", "App") is "/data/App/", Compose("", "App")
// is "App/"; a base already ending in "/" gets no second one.
QString Compose(const QString &base, const QString &subFolder)
{
    QString path = base;
    if (!path.isEmpty())
        path = WithSeparator(path);
    return WithSeparator(path + subFolder);
}

// The absolute, cleaned form of an existing or planned folder, with symbolic links resolved
// as far as the folder exists.
QString ResolvedFolder(const QString &path)
{
    // canonicalFilePath is empty for a path that does not exist, so a planned destination falls
    // back to its cleaned absolute form.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return WithSeparator(canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical);
}

} // namespace

QString GetSpecialFolderPath(TSpecialFolder folder)
{
    switch (folder) {
    case TSpecialFolder::AppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case TSpecialFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The common folder has no single location, so this gives an empty string.
    case TSpecialFolder::CommonAppData:
        break;
    }
    return QString();
}

QString UserAppDataFolder(const QString &subFolder)
{
    return Compose(GetSpecialFolderPath(TSpecialFolder::AppData), subFolder);
}

QString UserDocumentsFolder(const QString &subFolder)
{
    return Compose(GetSpecialFolderPath(TSpecialFolder::Documents), subFolder);
}

QString CommonAppDataFolder(const QString &subFolder)
{
    const QString user = QDir::cleanPath(GetSpecialFolderPath(TSpecialFolder::AppData));
    // The user's own location also appears in this list and is skipped, so only the other entries
    // are searched, in the list's order.
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QDir::cleanPath(dir) == user)
            continue;
        const QString candidate = Compose(dir, subFolder);
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return QString();
}

int CreateFolderPath(const QString &path)
{
    if (path.isEmpty())
        return -1;
    // mkpath's result is ignored; whether the folder exists afterwards decides, so an existing
    // folder gives 0.
    QDir().mkpath(path);
    return QFileInfo(path).isDir() ? 0 : -1;
}

void CopyFolder(const QString &source, const QString &destination, bool resetAttributes)
{
    if (source.isEmpty() || destination.isEmpty() || !QFileInfo(source).isDir())
        return;
    const QString from = ResolvedFolder(source);
    const QString to = ResolvedFolder(destination);
    // Both paths end in "/", so "/a/b/" does not match a destination "/a/bc/"; a destination equal
    // to the source is refused as well.
    if (to.startsWith(from))
        return; // the copy would copy itself

    QDir().mkpath(destination);
    const QDir dir(source);
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString target = WithSeparator(destination) + entry.fileName();
        if (entry.isDir()) {
            QDir().mkpath(target);
            CopyFolder(WithSeparator(entry.filePath()), WithSeparator(target), resetAttributes);
            continue;
        }
        const QFileInfo existing(target);
        // isSymLink also catches a dangling link, for which exists() is false, so no link at the
        // target is written through.
        if (existing.exists() || existing.isSymLink())
            continue;
        // A failed copy is skipped; the reset permissions are read-write for the owner and
        // read-only for group and others.
        if (QFile::copy(entry.filePath(), target) && resetAttributes)
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                              | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace platform
