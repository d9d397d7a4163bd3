// A test fixture whose HOME and XDG folders (data, config, two system data folders "system1" and
// "system2") lie in a temporary folder for the test's lifetime, with small file helpers.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace testsupport {

class TFolderEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(F_Root.isValid());
        Set("HOME", Path("home"));
        Set("XDG_DATA_HOME", Path("home/.local/share"));
        Set("XDG_CONFIG_HOME", Path("home/.config"));
        Set("XDG_DATA_DIRS", Path("system1") + u':' + Path("system2"));
        QDir().mkpath(Path("home"));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : F_Saved) {
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }
    QString Path(const QString &relative) const { return F_Root.filePath(relative); }
    // Sets an environment variable until the test ends.
    void Set(const char *name, const QString &value)
    {
        if (!F_Saved.count(name))
            F_Saved[name] = qgetenv(name);
        qputenv(name, QFile::encodeName(value));
    }

    static void WriteFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir F_Root;
    std::map<std::string, QByteArray> F_Saved;
};

} // namespace testsupport
