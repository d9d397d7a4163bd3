// An event filter on the whole application for as long as it lives: the base of the watchers that
// see every window's events (the input block, the dialogs' stay-on-top layer).
#pragma once

#include <QCoreApplication>
#include <QObject>

namespace pivora {

class TApplicationFilter : public QObject {
public:
    explicit TApplicationFilter(QObject *parent = nullptr) : QObject(parent)
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~TApplicationFilter() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    TApplicationFilter(const TApplicationFilter &) = delete;
    TApplicationFilter &operator=(const TApplicationFilter &) = delete;
};

} // namespace pivora
