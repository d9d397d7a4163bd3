// The message service: every place that shows the user a message box or asks a question goes
// through it, so the behaviour is testable without windows. The real one lives with the windows.
#pragma once

#include <QString>

namespace platform {

enum class TAnswer { Yes, No, Cancel };

class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual void Inform(const QString &title, const QString &text) = 0;
    virtual void Warn(const QString &title, const QString &text) = 0;
    // Yes/No/Cancel question; withCancel false offers Yes and No only.
    virtual TAnswer Ask(const QString &title, const QString &text, bool withCancel) = 0;
};

} // namespace platform
