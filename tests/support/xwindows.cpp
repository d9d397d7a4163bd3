/*
 * Lets tests ask the X display about windows and act on it. Most helpers run xdotool, xprop or
 * xwininfo through Run and parse their text. Run gives nothing when a tool crashes or times out,
 * and the helpers turn that into an empty string, 0 or false. Other questions go over a
 * short-lived xcb connection that TXConnection opens for each call. AskXWindowState sends from
 * Qt's own connection instead. RunXDisplayTests sets TXDisplayTest::NoDisplay once, before any
 * test runs.
 */
#include "support/xwindows.h"

#include "support/ondisplay.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace testsupport {

namespace {

// A connection of its own to the display in DISPLAY, so that the questions asked here do not mix
// with the program's own requests on Qt's connection.
class TXConnection {
public:
    // F_ScreenNumber is declared before F_Connection, so its default of 0 is set first and
    // xcb_connect then overwrites it with the screen named in DISPLAY. Swapping the two
    // declarations would reset the number to 0 after the connect.
    TXConnection() : F_Connection(xcb_connect(nullptr, &F_ScreenNumber)) {}
    ~TXConnection() { xcb_disconnect(F_Connection); }
    TXConnection(const TXConnection &) = delete;
    TXConnection &operator=(const TXConnection &) = delete;

    xcb_connection_t *Get() const { return F_Connection; }
    // The root window of the display's default screen; none when the display did not open.
    xcb_window_t Root() const
    {
        // A display that could not be opened still gives a connection object, so this check is the
        // only place that failure is seen.
        if (xcb_connection_has_error(F_Connection))
            return XCB_NONE;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(F_Connection));
        // Steps over the screens before the chosen one. For example, DISPLAY ":0.1" gives screen
        // 1, one step past the first. A number past the last screen ends with rem at 0 and gives
        // none.
        for (int i = 0; it.rem && i < F_ScreenNumber; ++i)
            xcb_screen_next(&it);
        return it.rem ? it.data->root : XCB_NONE;
    }

private:
    int F_ScreenNumber = 0;
    xcb_connection_t *F_Connection;
};

// xcb replies are allocated with malloc, so they are released with free when the holder goes out
// of scope.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> TReply<T> Reply(T *reply) { return TReply<T>(reply, &std::free); }

// The window's parent and children, the bottom child first; nothing when the window is gone.
struct TXTree {
    xcb_window_t Parent = XCB_NONE;
    std::vector<xcb_window_t> Children;
};
std::optional<TXTree> QueryTree(xcb_connection_t *c, xcb_window_t window)
{
    // With no error pointer, a failed request, for example on a window that was already destroyed,
    // shows up only as a null reply.
    const auto reply = Reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!reply)
        return std::nullopt;
    const xcb_window_t *children = xcb_query_tree_children(reply.get());
    return TXTree{reply->parent, std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(reply.get()))};
}

// The tool's output whatever its exit status; nothing when it crashed or did not end within 10 s.
std::optional<QString> Run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // texts as UTF-8, not escaped
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    // Waits at most 10 s. A tool still running then is killed and waited on briefly, so the
    // QProcess is not destroyed while its child runs.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    // Only a crash counts as failure. A non-zero exit still returns the output; xdotool search
    // that finds nothing ends with status 1 and gives an empty string here.
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What xprop prints for one property of the window; empty when it could not.
QString XProperty(quint64 window, const QString &property)
{
    // A property that is not set gives xprop's own message, not an empty string. Callers find
    // their value with a pattern, so that message simply does not match.
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), property}).value_or(QString());
}

} // namespace

const char *MissingXTools()
{
    // Checks the tools in a fixed order and names the first one missing from PATH. It returns a
    // string literal, or nullptr when all three are found.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "xdotool is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        return "xprop (x11-utils) is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        return "xwininfo (x11-utils) is not installed";
    return nullptr;
}

std::vector<TShownWindow> ShownWindows(qint64 pid)
{
    // (xdotool ends with status 1 when it finds none.)
    const QString ids = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--pid"), QString::number(pid)})
                            .value_or(QString());
    std::vector<TShownWindow> shown;
    // xdotool prints one decimal id per line; a line that does not parse is skipped. Each window
    // found costs one more xprop run for its title.
    for (const QString &line : ids.split(u'\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 id = line.trimmed().toULongLong(&ok);
        if (ok)
            shown.push_back({id, XWindowTitle(id)});
    }
    return shown;
}

quint64 XShownWindowTitled(const QString &title)
{
    // The escaped title between ^ and $ matches the whole title literally. "a.b" finds only a
    // window titled "a.b", not "axb" or "a.bc".
    const QString found = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                          QStringLiteral("--name"),
                                                          QLatin1Char('^') + QRegularExpression::escape(title) +
                                                              QLatin1Char('$')})
                              .value_or(QString());
    // Takes the first id only. With no match, or if the tool failed, the line is empty and
    // toULongLong gives 0.
    return found.split(QLatin1Char('\n')).value(0).trimmed().toULongLong();
}

QString XWindowTitle(quint64 window)
{
    // _NET_WM_NAME(UTF8_STRING) = "text", with " and \ escaped by a backslash.
    const QString out = XProperty(window, QStringLiteral("_NET_WM_NAME"));
    // The capture allows backslash escapes inside the quotes. Traced example: xprop's = "say
    // \"hi\"" captures say \"hi\", and the replace below drops each escaping backslash to give say
    // "hi".
    static const QRegularExpression value(QStringLiteral("= \"((?:[^\"\\\\]|\\\\.)*)\""));
    const QRegularExpressionMatch match = value.match(out);
    if (!match.hasMatch())
        return QString();
    QString title = match.captured(1);
    title.replace(QRegularExpression(QStringLiteral("\\\\(.)")), QStringLiteral("\\1"));
    return title;
}

// True only means xdotool ran and ended normally, not that the click reached a window.
bool ClickAt(const QPoint &point)
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                          QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

bool XPointerFree()
{
    const TXConnection x;
    const xcb_window_t root = x.Root();
    if (root == XCB_NONE)
        return false;
    // A grab on the root succeeds only when no other client holds the pointer. That success is the
    // answer, and the grab is released right away.
    const auto grab = Reply(xcb_grab_pointer_reply(
        x.Get(),
        xcb_grab_pointer(x.Get(), 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr));
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS)
        return false;
    xcb_ungrab_pointer(x.Get(), XCB_CURRENT_TIME);
    // The flush sends the ungrab before the connection is closed at the end of the scope.
    xcb_flush(x.Get());
    return true;
}

std::optional<TXPlacement> XPlacement(quint64 window)
{
    const QString id = QString::number(window);
    const std::optional<QString> info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info)
        return std::nullopt;
    // Finds "Name: number" in xwininfo's text. For example, "Width: 640" sets 640. Without a
    // match, or with a number that does not parse, it returns false and leaves the value as it
    // was.
    const auto field = [&info](const char *name, int &value) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        const QRegularExpressionMatch m = pattern.match(*info);
        bool ok = false;
        if (m.hasMatch())
            value = m.captured(1).toInt(&ok);
        return ok;
    };
    int x = 0, y = 0, w = 0, h = 0;
    // All four numbers are needed; if any is missing there is no placement.
    if (!field("Absolute upper-left X", x) || !field("Absolute upper-left Y", y) || !field("Width", w) ||
        !field("Height", h))
        return std::nullopt;
    TXPlacement placement;
    placement.Inside = QRect(x, y, w, h);
    // The match is case-sensitive, so an "IsUnviewable" state does not count as viewable.
    placement.Viewable = info->contains(QStringLiteral("IsViewable"));
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString extents = XProperty(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    static const QRegularExpression four(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    // The property lists left, right, top, bottom, but QMargins takes left, top, right, bottom,
    // hence captures 1, 3, 2, 4. For example, "= 2, 2, 28, 2" gives a top margin of 28.
    if (const QRegularExpressionMatch m = four.match(extents); m.hasMatch()) {
        placement.Frame = QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                                   m.captured(4).toInt());
        // Without the property, Framed stays false and Frame keeps its default.
        placement.Framed = true;
    }
    return placement;
}

std::optional<TXPlacement> XFramedPlacement(quint64 window)
{
    std::optional<TXPlacement> placement = XPlacement(window);
    // A placement is kept only when the window is both framed and viewable.
    if (placement && !(placement->Framed && placement->Viewable))
        placement.reset();
    return placement;
}

quint64 XTopLevelOf(quint64 window)
{
    const TXConnection x;
    const xcb_window_t root = x.Root();
    // The root has no top-level of its own, so it gives 0 like an unknown window.
    if (root == XCB_NONE || window == root)
        return 0;
    auto w = static_cast<xcb_window_t>(window);
    // Climbs parent by parent until the window whose parent is the root, which is the top-level
    // that holds it. It gives up with 0 after 64 levels, or as soon as a window is gone.
    for (int depth = 0; depth < 64; ++depth) {
        const std::optional<TXTree> tree = QueryTree(x.Get(), w);
        if (!tree || tree->Parent == XCB_NONE)
            return 0;
        if (tree->Parent == root)
            return w;
        w = tree->Parent;
    }
    return 0;
}

quint64 XTopWindowAt(const QPoint &point)
{
    const TXConnection x;
    const xcb_window_t root = x.Root();
    const std::optional<TXTree> tree = root == XCB_NONE ? std::nullopt : QueryTree(x.Get(), root);
    if (!tree)
        return 0;
    // All questions sent first, the answers read from the top of the stack down.
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> asked;
    for (const xcb_window_t child : tree->Children)
        asked.emplace_back(xcb_get_window_attributes(x.Get(), child), xcb_get_geometry(x.Get(), child));
    quint64 top = 0;
    // Counts down because the children come bottom first, so the first hit is the topmost window.
    for (size_t i = asked.size(); i-- > 0;) {
        const auto attributes = Reply(xcb_get_window_attributes_reply(x.Get(), asked[i].first, nullptr));
        const auto geometry = Reply(xcb_get_geometry_reply(x.Get(), asked[i].second, nullptr));
        // Unmapped and InputOnly windows are passed over, so an invisible window does not hide the
        // one under it.
        if (top || !attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        // The geometry leaves out the border, which lies on each side. For example, 100×50 with
        // border 1 covers 102×52 from its x, y, in root coordinates.
        const int border = 2 * geometry->border_width;
        if (QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border).contains(point))
            top = tree->Children[i]; // the replies below it are still read, and freed
    }
    return top;
}

bool XStackedAbove(quint64 upper, quint64 lower)
{
    // Both windows are taken to their top-levels first, since only root children appear in the
    // stacking order read below.
    const quint64 up = XTopLevelOf(upper);
    const quint64 down = XTopLevelOf(lower);
    const TXConnection x;
    const xcb_window_t root = x.Root();
    const std::optional<TXTree> tree = root == XCB_NONE ? std::nullopt : QueryTree(x.Get(), root);
    if (!tree || !up || !down)
        return false;
    // Either may have gone between the two questions: a window not found lies above nothing.
    const auto at = [&tree](quint64 w) { return std::find(tree->Children.begin(), tree->Children.end(), w); };
    const auto above = at(up);
    // Both iterators point into one bottom-first list, so the later position is the higher window.
    // If lower has gone, at(down) is end, and no found position is greater, so the answer is
    // false.
    return above != tree->Children.end() && above > at(down);
}

bool XMaximized(quint64 window)
{
    const QString state = XProperty(window, QStringLiteral("_NET_WM_STATE"));
    // Both directions are needed; a window maximized only vertically or only horizontally does not
    // count.
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

QStringList XAtomNames(quint64 window, const QString &property)
{
    // NAME(ATOM) = FIRST, SECOND
    const QString out = XProperty(window, property);
    const qsizetype at = out.indexOf(QStringLiteral("(ATOM) = "));
    if (at < 0)
        return {};
    // 9 is the length of "(ATOM) = ". For example, "X(ATOM) = A, B" gives the two names "A" and
    // "B".
    QStringList names = out.mid(at + 9).trimmed().split(u',', Qt::SkipEmptyParts);
    for (QString &name : names)
        name = name.trimmed();
    return names;
}

QString XWmState(quint64 window)
{
    // WM_STATE(WM_STATE): ... window state: Normal
    const QString out = XProperty(window, QStringLiteral("WM_STATE"));
    // Takes the word xprop prints after "window state:", such as Normal or Iconic; without one,
    // the result is empty.
    static const QRegularExpression state(QStringLiteral("window state: (\\w+)"));
    const QRegularExpressionMatch match = state.match(out);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool MinimizeXWindow(quint64 window)
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)}).has_value();
}

bool AskXWindowState(quint64 window, const QString &state, const QString &second)
{
    // Uses the application's own connection, so the request comes from this process. It is null
    // when Qt does not run on xcb, and then nothing is sent.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // Interns the name, creating the atom if the server lacks it. An empty name gives
    // XCB_ATOM_NONE, so an empty second leaves that slot at 0.
    const auto atom = [connection](const QString &name) -> xcb_atom_t {
        if (name.isEmpty())
            return XCB_ATOM_NONE;
        const QByteArray latin = name.toLatin1();
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(latin.size()), latin.constData()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = atom(QStringLiteral("_NET_WM_STATE"));
    message.data.data32[0] = 1; // add
    message.data.data32[1] = atom(state);
    message.data.data32[2] = atom(second);
    message.data.data32[3] = 2; // from a pager: the user's request
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The message is sent to the root with the substructure masks, which is how a window manager
    // receives _NET_WM_STATE requests.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Once the server answers, it has passed the message on: a request another program makes
    // afterwards reaches the window manager after it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // The result only says that both atoms could be interned, not that the window manager changed
    // the state.
    return message.type != XCB_ATOM_NONE && message.data.data32[1] != XCB_ATOM_NONE;
}

bool ActivateXWindow(quint64 window)
{
    // --sync makes xdotool wait until the window is active before it returns.
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)})
        .has_value();
}

quint64 XActiveWindow()
{
    const QString text = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                             .value_or(QString());
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(text);
    // xprop prints the id in hex, hence base 16. With no active window, or no output, the result
    // is 0.
    return id.hasMatch() ? id.captured(1).toULongLong(nullptr, 16) : 0;
}

bool PressKeys(const QString &keys)
{
    // --clearmodifiers lifts any held modifier keys while the keys are typed, so they are not
    // combined with them.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}).has_value();
}

// xprop -spy keeps running and prints a line each time the root's _NET_ACTIVE_WINDOW changes; Take
// collects those lines.
TXActiveWindowSpy::TXActiveWindowSpy() : F_Xprop(std::make_unique<QProcess>())
{
    F_Xprop->start(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("-spy"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    // The start result is not checked here; Started reports it.
    F_Xprop->waitForStarted(10000);
}

TXActiveWindowSpy::~TXActiveWindowSpy()
{
    // Killed and then waited on, so the child is gone before the QProcess is destroyed.
    F_Xprop->kill();
    F_Xprop->waitForFinished(10000);
}

bool TXActiveWindowSpy::Started() const { return F_Xprop->state() == QProcess::Running; }

std::vector<quint64> TXActiveWindowSpy::Take()
{
    // A zero timeout lets QProcess read what the pipe already holds, without an event loop and
    // without blocking.
    F_Xprop->waitForReadyRead(0);
    F_Pending += F_Xprop->readAllStandardOutput();
    std::vector<quint64> made;
    const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    // Only whole lines are used. A partial line stays in F_Pending and is finished by a later
    // Take.
    for (qsizetype end = F_Pending.indexOf('\n'); end >= 0; end = F_Pending.indexOf('\n')) {
        const QString line = QString::fromLatin1(F_Pending.left(end));
        F_Pending.remove(0, end + 1);
        const QRegularExpressionMatch match = id.match(line);
        if (match.hasMatch())
            made.push_back(match.captured(1).toULongLong(nullptr, 16));
    }
    return made;
}

bool AskToActivateXWindow(quint64 window)
{
    // No --sync, so this returns once xdotool has sent the request; the window may not be active
    // yet.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)}).has_value();
}

bool FocusXWindow(quint64 window)
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QString::number(window)}).has_value();
}

quint64 XInputFocus()
{
    // Failure or empty output gives 0.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")})
        .value_or(QString())
        .trimmed()
        .toULongLong();
}

bool PressKeysIn(quint64 window, const QString &keys)
{
    // A single xdotool run activates the window, waits for it, and only then sends the keys to it.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                          QString::number(window), QStringLiteral("key"),
                                          QStringLiteral("--clearmodifiers"), keys})
        .has_value();
}

bool DoubleClickAt(const QPoint &point)
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                          QString::number(point.y()), QStringLiteral("click"),
                                          QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")})
        .has_value();
}

bool PressMouseAt(const QPoint &point)
{
    // The button stays down: MoveMouseTo and then ReleaseMouse finish a drag begun here.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                          QString::number(point.y()), QStringLiteral("mousedown"), QStringLiteral("1")})
        .has_value();
}

bool MoveMouseTo(const QPoint &point)
{
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())})
        .has_value();
}

bool ReleaseMouse()
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")}).has_value();
}

bool MoveXWindow(quint64 window, const QPoint &to)
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window),
                                          QString::number(to.x()), QString::number(to.y())})
        .has_value();
}

int RunXDisplayTests(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Chosen before QApplication is built, because Qt picks its platform at construction. A
    // non-null result is the reason there is no display.
    const char *noDisplay = ChooseDisplayPlatform();
    // argc and argv no longer hold the options InitGoogleTest has already taken out.
    QApplication app(argc, argv);
    // If Qt came up on any platform other than xcb, the tests treat the display as missing.
    if (!noDisplay && QGuiApplication::platformName() != QLatin1String("xcb"))
        noDisplay = "the display could not be opened";
    // Set before RUN_ALL_TESTS so every display test sees it from its first line.
    TXDisplayTest::NoDisplay = noDisplay;
    return RUN_ALL_TESTS();
}

} // namespace testsupport

namespace testsupport {

TXSizeHints XSizeHints(quint64 window)
{
    // WM_SIZE_HINTS: flags, x, y, width, height, minimum width and height, maximum width and
    // height, ... (ICCCM 4.1.2.3); the flags say which are given.
    constexpr uint32_t kMinimumGiven = 1u << 4;
    constexpr uint32_t kMaximumGiven = 1u << 5;
    const TXConnection x;
    TXSizeHints hints;
    if (x.Root() == XCB_NONE)
        return hints;
    // Asks for up to 18 32-bit words of the property, enough for the whole WM_SIZE_HINTS layout.
    const auto reply = Reply(xcb_get_property_reply(
        x.Get(),
        xcb_get_property(x.Get(), 0, static_cast<xcb_window_t>(window), XCB_ATOM_WM_NORMAL_HINTS,
                         XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr));
    // The length is in bytes. 9 words cover indexes 0 to 8: the flags, x, y, width, height,
    // minimum width and height at 5 and 6, and maximum width and height at 7 and 8.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 9 * 4)
        return hints;
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const auto size = [values](int at) {
        return QSize(static_cast<int>(values[at]), static_cast<int>(values[at + 1]));
    };
    // A size whose flag is not set keeps its default in hints.
    if (values[0] & kMinimumGiven)
        hints.Minimum = size(5);
    if (values[0] & kMaximumGiven)
        hints.Maximum = size(7);
    return hints;
}

} // namespace testsupport

#include <poll.h>

#include <chrono>

namespace testsupport {

// Keeps a window state asked for over the given time. It asks once, and asks again each time the
// window loses the state. It also records when some client sent a request to remove a state of
// that window. Asked counts the requests sent; Removed holds the times, measured from the start.
TXStateBurst AskXWindowStateAgainAndAgain(quint64 window, const QString &state, const QString &second,
                                          std::chrono::milliseconds duration)
{
    TXStateBurst burst;
    const TXConnection x;
    const xcb_window_t root = x.Root();
    if (root == XCB_NONE)
        return burst;
    xcb_connection_t *c = x.Get();
    const auto atom = [c](const QString &name) -> xcb_atom_t {
        if (name.isEmpty())
            return XCB_ATOM_NONE;
        const QByteArray latin = name.toLatin1();
        const auto reply = Reply(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(latin.size()), latin.constData()), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    const xcb_atom_t netWmState = atom(QStringLiteral("_NET_WM_STATE"));
    const xcb_atom_t wanted = atom(state);
    const xcb_atom_t also = atom(second);
    const auto id = static_cast<xcb_window_t>(window);
    const uint32_t windowEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &windowEvents);
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selecting substructure events on the root also brings in the client messages other programs
    // send there with that mask, which is how the remove requests are seen.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    const auto shown = [&] {
        const auto reply = Reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, netWmState, XCB_ATOM_ATOM, 0, 64), nullptr));
        if (!reply || reply->format != 32)
            return false;
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        // The length is in bytes, so dividing by 4 gives the number of atoms; at most 64 are read.
        return std::find(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4, wanted) !=
               atoms + xcb_get_property_value_length(reply.get()) / 4;
    };
    const auto ask = [&] {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = netWmState;
        message.data.data32[0] = 1; // add
        message.data.data32[1] = wanted;
        message.data.data32[2] = also;
        message.data.data32[3] = 2; // from a pager: the user's request
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(c);
        ++burst.Asked;
    };
    const auto start = std::chrono::steady_clock::now();
    const auto since = [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    };
    // Asked once at the start, then whenever the window no longer shows the state it showed.
    bool look = true;
    // Starting with true means the first look asks whenever the state is not yet shown. After
    // that, only a change from shown to not shown asks again.
    bool was = true;
    while (since() < duration && !xcb_connection_has_error(c)) {
        if (look) {
            const bool now = shown();
            if (was && !now)
                ask();
            was = now;
        }
        look = false;
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        // Waits at most 50 ms, so the deadline is checked again even when no events arrive.
        poll(&readable, 1, 50);
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            // The mask drops the bit that marks events sent by clients, so those events count too.
            const int type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY) {
                const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                // Only marks that a look is needed; the property is read once, on the next pass
                // through the loop.
                look |= property->window == id && property->atom == netWmState;
            } else if (type == XCB_CLIENT_MESSAGE) {
                // (The window manager gets the pager's own requests too: those add.)
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
                // A first word of 0 means remove.
                if (message->window == id && message->type == netWmState && message->data.data32[0] == 0)
                    burst.Removed.push_back(since());
            }
            std::free(event);
        }
    }
    return burst;
}

} // namespace testsupport

namespace testsupport {

bool TurnOffXKeyRepeat()
{
    const TXConnection x;
    if (x.Root() == XCB_NONE)
        return false;
    const uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
    // A checked request: xcb_request_check gives an error reply or null, and null means the change
    // was made. Auto-repeat is a setting of the X server, so it stays off after this connection
    // closes and affects every client on the display.
    return !Reply(xcb_request_check(x.Get(), xcb_change_keyboard_control_checked(x.Get(), XCB_KB_AUTO_REPEAT_MODE, &off)));
}

} // namespace testsupport
