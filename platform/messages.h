// The message service: every place that shows the user a message box or asks a question goes
// through it, so the behaviour is testable without windows. The real one lives with the windows.
#pragma once

#include <QString>

namespace platform {

// The button the user pressed.
enum class TAnswer { Yes, No, Ok, Cancel };

// The buttons a question offers.
enum class TButtons { YesNo, YesNoCancel, YesCancel, OkCancel };

// The button of a set that goes ahead: OK where the set has it, else Yes.
constexpr TAnswer AcceptingAnswer(TButtons buttons)
{
    return buttons == TButtons::OkCancel ? TAnswer::Ok : TAnswer::Yes;
}

// Whether the set offers the button.
constexpr bool Offers(TButtons buttons, TAnswer answer)
{
    switch (answer) {
    case TAnswer::Yes:
        return buttons != TButtons::OkCancel;
    case TAnswer::No:
        return buttons == TButtons::YesNo || buttons == TButtons::YesNoCancel;
    case TAnswer::Ok:
        return buttons == TButtons::OkCancel;
    case TAnswer::Cancel:
        return buttons != TButtons::YesNo;
    }
    return false;
}

class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual void Inform(const QString &title, const QString &text) = 0;
    virtual void Warn(const QString &title, const QString &text) = 0;
    // A question with the given buttons; the answer is one of them.
    virtual TAnswer Ask(const QString &title, const QString &text, TButtons buttons) = 0;
};

} // namespace platform
