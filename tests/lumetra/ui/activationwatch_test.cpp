// Which activations of the viewer's window count, from the X focus events its window got before:
// a window manager's move or resize and a combo box's popup only grab the keyboard, a click on
// another window takes the focus.
#include "lumetra/ui/activationwatch.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <vector>

using lumetra::TActivationFilter;

namespace {

// One focus-out event to feed the filter: the mode and detail X gives, and whether it is addressed
// to the second window instead of the watched one.
struct TFocusOut {
    uint8_t Mode;
    uint8_t Detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    bool OtherWindow = false;
};

// Whether an activation counts follows the focus-out events before it: a keyboard grab cancels an
// earlier normal focus-out, and a later normal or while-grabbed one restores it. A grab whose
// detail is pointer or inferior, or one addressed to another window, changes nothing.
TEST(ActivationFilter, AnActivationCountsWhenTheFocusLastLeftForAnotherWindow)
{
    const struct {
        const char *What;
        std::vector<TFocusOut> Events;
        bool Counts;
    } cases[] = {
        {"the first activation", {}, true},
        {"another window clicked", {{XCB_NOTIFY_MODE_NORMAL}}, true},
        {"a dialog of the program shown", {{XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL}}, true},
        {"moved or resized by the window manager, or a popup shown", {{XCB_NOTIFY_MODE_GRAB}}, false},
        {"a grab after another window had the focus", {{XCB_NOTIFY_MODE_NORMAL}, {XCB_NOTIFY_MODE_GRAB}}, false},
        {"another window chosen during a grab", {{XCB_NOTIFY_MODE_GRAB}, {XCB_NOTIFY_MODE_WHILE_GRABBED}}, true},
        {"another window clicked after a grab", {{XCB_NOTIFY_MODE_GRAB}, {XCB_NOTIFY_MODE_NORMAL}}, true},
        {"a grab the window held ends with the focus elsewhere", {{XCB_NOTIFY_MODE_UNGRAB}}, true},
        {"only the pointer's focus", {{XCB_NOTIFY_MODE_NORMAL}, {XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_POINTER}}, true},
        {"the focus moved inside the window", {{XCB_NOTIFY_MODE_NORMAL}, {XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_INFERIOR}}, true},
        {"another window's grab", {{XCB_NOTIFY_MODE_NORMAL}, {XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_NONLINEAR, true}}, true},
    };
    QWidget window;
    QWidget other;
    // Two real windows with different ids, so an event can be addressed to the one that is not
    // watched.
    ASSERT_NE(window.winId(), other.winId());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // A new filter for each case, so no event from an earlier case carries over.
        TActivationFilter filter(&window);
        for (const TFocusOut &e : c.Events) {
            xcb_focus_out_event_t event{};
            event.response_type = XCB_FOCUS_OUT;
            event.event = static_cast<xcb_window_t>(e.OtherWindow ? other.winId() : window.winId());
            event.mode = e.Mode;
            event.detail = e.Detail;
            // The filter returns false for every event, so Qt still receives it.
            EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", &event, nullptr)) << "the event is Qt's too";
        }
        EXPECT_EQ(filter.Activated(), c.Counts);
    }
}

} // namespace
