// Sets the default QLocale for one scope and restores the previous one.
#pragma once

#include <QLocale>

namespace testsupport {

class TScopedDefaultLocale {
public:
    explicit TScopedDefaultLocale(const QLocale &locale) : F_Previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~TScopedDefaultLocale() { QLocale::setDefault(F_Previous); }
    TScopedDefaultLocale(const TScopedDefaultLocale &) = delete;
    TScopedDefaultLocale &operator=(const TScopedDefaultLocale &) = delete;

private:
    QLocale F_Previous;
};

inline QLocale GermanLocale() { return QLocale(QLocale::German, QLocale::Germany); }
inline QLocale CLocale() { return QLocale::c(); }

} // namespace testsupport
