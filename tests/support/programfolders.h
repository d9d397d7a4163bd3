// The user's and the machine's folders inside a temporary folder for a test's lifetime: HOME and
// the XDG variables, set before anything asks for a folder and restored afterwards.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace testsupport {

class TScopedProgramFolders {
public:
    TScopedProgramFolders()
    {
        for (const char *name : kNames)
            F_Saved.emplace_back(qEnvironmentVariableIsSet(name), qgetenv(name));
        QDir().mkpath(Path("home"));
        qputenv("HOME", Path("home").toUtf8());
        qputenv("XDG_DATA_HOME", Path("home/.local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", Path("home/.config").toUtf8());
        qputenv("XDG_DATA_DIRS", Path("common").toUtf8());
    }
    ~TScopedProgramFolders()
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (F_Saved[i].first)
                qputenv(kNames[i], F_Saved[i].second);
            else
                qunsetenv(kNames[i]);
        }
    }
    TScopedProgramFolders(const TScopedProgramFolders &) = delete;
    TScopedProgramFolders &operator=(const TScopedProgramFolders &) = delete;

    QString Path(const QString &relative) const { return F_Dir.filePath(relative); }
    // The user's application-data folder Pivora, the documents folder Pivora and the machine's one.
    QString AppData() const { return Path("home/.local/share/Pivora/"); }
    QString Documents() const { return Path("home/Documents/Pivora/"); }
    QString Common() const { return Path("common/Pivora/"); }

    // Writes Bytes to the relative path, creating its folders.
    QString WriteFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    static constexpr const char *kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"};
    QTemporaryDir F_Dir;
    std::vector<std::pair<bool, QByteArray>> F_Saved;
};

} // namespace testsupport
