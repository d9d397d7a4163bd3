// The stacking Pivora reads to keep another program's window above its own: the managed windows a
// window manager lists, in the order the X server stacks them, which is what the user sees. A
// window manager's list can disagree with the server (IceWM's kept a window it had laid over
// another one under it), and a list taken as it stands then hid a program the user had activated
// under a box. On a display of its own without a window manager: the test lists the windows
// itself, in an order the server does not have, and frames one of them as a window manager does.
#include "pivora/ui/x11.h"
#include "support/xwindows.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

class XStacking : public testsupport::TXDisplayTest {
protected:
    void SetUp() override
    {
        TXDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        F_Connection = pivora::XConnection();
        ASSERT_TRUE(F_Connection);
        F_Root = xcb_setup_roots_iterator(xcb_get_setup(F_Connection)).data->root;
        F_List = pivora::Atom(F_Connection, "_NET_CLIENT_LIST_STACKING");
    }

    void TearDown() override
    {
        if (!F_Connection)
            return;
        xcb_delete_property(F_Connection, F_Root, F_List);
        for (const xcb_window_t window : F_Made)
            xcb_destroy_window(F_Connection, window);
        xcb_flush(F_Connection);
    }

    // A mapped window, a child of Parent (the root when none).
    xcb_window_t Window(xcb_window_t parent = XCB_NONE)
    {
        const xcb_window_t window = xcb_generate_id(F_Connection);
        xcb_create_window(F_Connection, XCB_COPY_FROM_PARENT, window, parent == XCB_NONE ? F_Root : parent, 10, 10,
                          100, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(F_Connection, window);
        if (parent == XCB_NONE)
            F_Made.push_back(window);
        return window;
    }

    void Raise(xcb_window_t window)
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(F_Connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }

    // The list a window manager publishes on the root, bottom first.
    void List(const std::vector<xcb_window_t> &windows)
    {
        xcb_change_property(F_Connection, XCB_PROP_MODE_REPLACE, F_Root, F_List, XCB_ATOM_WINDOW, 32,
                            static_cast<uint32_t>(windows.size()), windows.data());
        Sync();
    }

    void Sync()
    {
        std::free(xcb_get_input_focus_reply(F_Connection, xcb_get_input_focus(F_Connection), nullptr));
    }

    xcb_connection_t *F_Connection = nullptr;
    xcb_window_t F_Root = XCB_NONE;
    xcb_atom_t F_List = XCB_ATOM_NONE;
    std::vector<xcb_window_t> F_Made;
};

TEST_F(XStacking, TheServersOrderHoldsOverTheWindowManagersList)
{
    // A framed window (its frame a child of the root, as a window manager reparents it), and two
    // of the root's own; then the first one raised: the server stacks frame, second, first.
    const xcb_window_t first = Window();
    const xcb_window_t frame = Window();
    const xcb_window_t framed = Window(frame);
    const xcb_window_t second = Window();
    Raise(first);
    // And one the list still names that is gone.
    const xcb_window_t gone = Window();
    xcb_destroy_window(F_Connection, gone);
    F_Made.pop_back();

    // The list has them the other way round.
    List({second, first, gone, framed});
    EXPECT_EQ(pivora::XClientStacking(F_Connection), (std::vector<xcb_window_t>{framed, second, first}));

    // The server's order changes, the list not: what is read follows the server.
    Raise(frame);
    Sync();
    EXPECT_EQ(pivora::XClientStacking(F_Connection), (std::vector<xcb_window_t>{second, first, framed}));

    // No list, nothing managed.
    xcb_delete_property(F_Connection, F_Root, F_List);
    Sync();
    EXPECT_TRUE(pivora::XClientStacking(F_Connection).empty());
}

} // namespace

int main(int argc, char **argv) { return testsupport::RunXDisplayTests(argc, argv); }
