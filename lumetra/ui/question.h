// The viewer's message dialog as its callers see it (the keyboard's and the calculator's
// messages), so tests can answer it.
#pragma once

#include <QString>

namespace lumetra {

class IQuestion {
public:
    static constexpr int kOK = 1;
    static constexpr int kCancel = 2;
    static constexpr int kAlreadyShowing = -1;

    virtual ~IQuestion() = default;
    // Whether the next showing offers Cancel besides OK (every showing starts with both).
    virtual void SetShowCancel(bool show) = 0;
    virtual void SetMessage(const QString &text) = 0;
    // Shows the message modally: kOK or kCancel, or kAlreadyShowing when a message is open.
    virtual int ShowQuestion() = 0;
};

} // namespace lumetra
