// The hourglass shown during long operations, as an RAII guard so every exit restores it.
#pragma once

namespace platform {

class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// Shows the wait cursor over the whole application (needs a QGuiApplication).
class TWaitCursorIndicator final : public IBusyIndicator {
public:
    void BeginBusy() override;
    void EndBusy() override;
};

// Begins on construction, ends on destruction; a null indicator does nothing.
class TBusyGuard {
public:
    explicit TBusyGuard(IBusyIndicator *indicator) : F_Indicator(indicator)
    {
        if (F_Indicator)
            F_Indicator->BeginBusy();
    }
    ~TBusyGuard()
    {
        if (F_Indicator)
            F_Indicator->EndBusy();
    }
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;

private:
    IBusyIndicator *F_Indicator;
};

} // namespace platform
