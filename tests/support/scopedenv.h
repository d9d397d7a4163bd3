// An environment variable set for a scope (and so for the programs started in it), restored after.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

class TScopedEnv {
public:
    TScopedEnv(const char *name, const QByteArray &value)
        : F_Name(name), F_Was(qEnvironmentVariableIsSet(name)), F_Old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~TScopedEnv() { F_Was ? qputenv(F_Name, F_Old) : qunsetenv(F_Name); }
    TScopedEnv(const TScopedEnv &) = delete;
    TScopedEnv &operator=(const TScopedEnv &) = delete;

private:
    const char *F_Name;
    bool F_Was;
    QByteArray F_Old;
};

} // namespace testsupport
