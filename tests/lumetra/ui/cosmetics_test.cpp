// The cosmetic controls, checked on the pixels they paint: the flat key's gradient face and
// frame, the glossy button's body, gloss and glow, the banded fills.
#include "lumetra/ui/blendfill.h"
#include "lumetra/ui/jlaqua.h"
#include "lumetra/ui/paintutil.h"
#include "lumetra/ui/xpbutton.h"
#include "support/modalwatch.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumetra;

// Pixels that the widget leaves unpainted keep the magenta underlay, so a test can tell painted
// from unpainted areas.
QImage Paint(QWidget &widget, const QColor &under = Qt::magenta)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(under);
    // Empty RenderFlags draw neither the window background nor child widgets, so only the widget's
    // own paint code reaches the image.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QColor Pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

// Move events carry no button, while press, release and double click report the left button.
// `held` is the button state after the event, so releases pass Qt::NoButton. The global position
// comes from mapToGlobal, so it only matches the screen for a shown widget.
void SendMouse(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Each band is the integer share height/steps tall, and band i has start + i*(end - start)/(steps
// - 1), truncated. For 26 steps over 44 px, bands are 1 px tall and band y has (10y, 4y, 0), so
// band 25 already reaches the end colour; rows 26 to 43 take the end colour.
TEST(GradientFillRect, BandsAndTheRestInTheEndColour)
{
    QImage image(10, 44, QImage::Format_RGB32);
    auto fill = [&](TGradientDirection direction, int steps) {
        image.fill(Qt::magenta);
        QPainter painter(&image);
        GradientFillRect(painter, QRect(0, 0, 10, 44), QColor(0, 0, 0), QColor(250, 100, 0), direction, steps);
    };
    // 44 px in 26 steps: 26 bands of 1 px, then 18 px in the end colour.
    fill(TGradientDirection::TopToBottom, 26);
    for (int y = 0; y < 26; ++y)
        EXPECT_EQ(Pixel(image, 5, y), QColor(10 * y, 4 * y, 0)) << y;
    for (int y = 26; y < 44; ++y)
        EXPECT_EQ(Pixel(image, 5, y), QColor(250, 100, 0)) << y;
    // Reversed: from the end colour at the top; the rest takes the start colour.
    fill(TGradientDirection::BottomToTop, 26);
    EXPECT_EQ(Pixel(image, 5, 0), QColor(250, 100, 0));
    EXPECT_EQ(Pixel(image, 5, 25), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(image, 5, 43), QColor(0, 0, 0));
    // 4 steps: bands of 11 px.
    fill(TGradientDirection::TopToBottom, 4);
    EXPECT_EQ(Pixel(image, 5, 10), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(image, 5, 11), QColor(83, 33, 0));
    // Fewer than two steps fill with the start colour; an empty rectangle paints nothing.
    fill(TGradientDirection::TopToBottom, 1);
    EXPECT_EQ(Pixel(image, 5, 43), QColor(0, 0, 0));
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        // A zero-width rectangle paints nothing, even with 5 steps.
        GradientFillRect(painter, QRect(0, 0, 0, 44), Qt::black, Qt::white, TGradientDirection::LeftToRight, 5);
    }
    EXPECT_EQ(Pixel(image, 0, 0), QColor(Qt::magenta));
}

TEST(xpButton, FaceAndFrameColours)
{
    TxpButton button;
    button.resize(60, 40);
    button.SetCaption(QString());
    QImage image = Paint(button);
    // Column 0 is the outer edge, 1 the dark frame, 2 a light inner line and 3 the white ring that
    // turns orange when hot. Rows 2 and 37 are the top and bottom ring colours.
    EXPECT_EQ(Pixel(image, 0, 20), QColor(214, 211, 211));
    EXPECT_EQ(Pixel(image, 1, 20), QColor(0, 60, 116));
    EXPECT_EQ(Pixel(image, 2, 20), QColor(188, 212, 246));
    EXPECT_EQ(Pixel(image, 3, 20), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 30, 2), QColor(206, 231, 255));
    EXPECT_EQ(Pixel(image, 30, 37), QColor(105, 130, 238));
    // The face (32 px high) in 13 bands of 2 px from near white, the last 6 px in the end colour.
    EXPECT_EQ(Pixel(image, 30, 4), QColor(253, 253, 253));
    EXPECT_EQ(Pixel(image, 30, 5), QColor(253, 253, 253));
    EXPECT_EQ(Pixel(image, 30, 6), QColor(249, 249, 250));
    EXPECT_EQ(Pixel(image, 30, 35), QColor(205, 204, 223));

    // Hot: an orange ring inside the frame.
    QEnterEvent enter(QPointF(30, 20), QPointF(30, 20), QPointF(30, 20));
    // The enter event alone makes the button hot; only the ring at column 3 changes, and the face
    // stays as it was.
    QApplication::sendEvent(&button, &enter);
    ASSERT_TRUE(button.Hot());
    image = Paint(button);
    EXPECT_EQ(Pixel(image, 3, 20), QColor(248, 179, 48));
    EXPECT_EQ(Pixel(image, 30, 4), QColor(253, 253, 253));
    // Pressed while hot: the face turns over, in 20 bands of 1 px from the end colour.
    SendMouse(button, QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton);
    ASSERT_TRUE(button.Pressed());
    image = Paint(button);
    EXPECT_EQ(Pixel(image, 30, 4), QColor(205, 204, 223));
    EXPECT_EQ(Pixel(image, 30, 35), QColor(253, 253, 253));
    // The release ends the press, so the disabled paint below sees a button that is neither
    // pressed nor clicked.
    SendMouse(button, QEvent::MouseButtonRelease, {30, 20}, Qt::NoButton);

    // Disabled, the face becomes one flat colour and the frame turns grey.
    button.setEnabled(false);
    image = Paint(button);
    EXPECT_EQ(Pixel(image, 30, 20), QColor(241, 241, 237));
    EXPECT_EQ(Pixel(image, 1, 20), QColor(196, 195, 191));
}

TEST(xpButton, CaptionAmpersandAndClicks)
{
    TxpButton button;
    // The defaults are the caption "XP Button" and a size of 75 x 25.
    EXPECT_EQ(button.Caption(), QStringLiteral("XP Button"));
    EXPECT_EQ(button.size(), QSize(75, 25));
    // A doubled ampersand shows as one "&" and reports index 0. In "a&b" the marker is dropped and
    // index 1, the "b", is underlined.
    button.SetCaption(QStringLiteral("&&"));
    EXPECT_EQ(button.DisplayedText(), QStringLiteral("&"));
    EXPECT_EQ(button.UnderlinedIndex(), 0);
    button.SetCaption(QStringLiteral("a&b"));
    EXPECT_EQ(button.DisplayedText(), QStringLiteral("ab"));
    EXPECT_EQ(button.UnderlinedIndex(), 1);

    // The "&" shown underlined: a line in the font colour below the text's middle.
    button.resize(60, 40);
    button.SetCaption(QStringLiteral("&&"));
    const QImage image = Paint(button);
    const QFontMetrics metrics(button.font());
    // The text is centred vertically, so its box starts at (40 - h)/2 and the row just below it is
    // that plus h. For a font 16 px high that is 12 + 16 = 28.
    const int lineY = (40 - metrics.height()) / 2 + metrics.height();
    EXPECT_EQ(Pixel(image, 30, lineY), button.palette().color(QPalette::ButtonText));

    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    // A double click arrives as press, release, press, double click, release: two clicks, the
    // second on the second press.
    const struct {
        QEvent::Type Type;
        int Clicks;
    } steps[] = {{QEvent::MouseButtonPress, 0}, {QEvent::MouseButtonRelease, 1}, {QEvent::MouseButtonPress, 1},
                 {QEvent::MouseButtonDblClick, 2}, {QEvent::MouseButtonRelease, 2}};
    for (const auto &step : steps) {
        SendMouse(button, step.Type, {30, 20}, step.Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
        EXPECT_EQ(clicks, step.Clicks) << step.Type;
    }
    EXPECT_FALSE(button.Pressed());
    // Right button: nothing.
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(30, 20));
    EXPECT_EQ(clicks, 2);
    // Space and Enter press the key; it clicks when the key comes up.
    QTest::keyPress(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    QTest::keyRelease(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
}

TEST(xpButton, ModalResultComesAfterTheClickHandlers)
{
    QDialog dialog;
    auto *ok = new TxpButton(&dialog);
    ok->resize(60, 40);
    ok->SetCaption(QStringLiteral("&Go"));
    ok->SetModalResult(7);
    // The caller's handler runs first: the dialog is still open and may take another result.
    bool openInHandler = false;
    QObject::connect(ok, &QAbstractButton::clicked, [&] {
        openInHandler = dialog.isVisible() && dialog.result() == 0;
        ok->SetModalResult(3);
    });
    {
        testsupport::TModalWatch watch([ok](QDialog *) { QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(30, 20)); });
        EXPECT_EQ(dialog.exec(), 3);
    }
    EXPECT_TRUE(openInHandler);

    // The accelerator clicks the same way.
    openInHandler = false;
    // The 5 set here is overwritten by the handler's 3 before the button applies it. Alt+G is the
    // accelerator that the "&Go" caption gives.
    ok->SetModalResult(5);
    {
        testsupport::TModalWatch watch([ok](QDialog *) {
            QShortcutEvent shortcut(QKeySequence(Qt::ALT | Qt::Key_G), 0);
            QApplication::sendEvent(ok, &shortcut);
        });
        EXPECT_EQ(dialog.exec(), 3) << "the handler's result, set before the button applied it";
    }
    EXPECT_TRUE(openInHandler);

    // A disabled button neither clicks nor ends the dialog.
    ok->setEnabled(false);
    openInHandler = false;
    ok->DoClick();
    EXPECT_FALSE(openInHandler);
}

TEST(xpButton, FocusAndKeyEvents)
{
    TxpButton button;
    std::vector<std::string> seen;
    button.OnEnter = [&](TxpButton *sender) { seen.push_back(sender == &button ? "enter" : "?"); };
    button.OnExit = [&](TxpButton *) { seen.push_back("exit"); };
    // The key code is passed by reference. Setting it to 0 takes the key, so Return does not press
    // the button, while Space, left alone, still presses it.
    button.OnKeyDown = [&](TxpButton *, int &key, Qt::KeyboardModifiers) {
        seen.push_back("down " + std::to_string(key));
        if (key == Qt::Key_Return)
            key = 0; // taken here: the button does not press
    };
    button.OnKeyUp = [&](TxpButton *, int &key, Qt::KeyboardModifiers) { seen.push_back("up " + std::to_string(key)); };
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });

    // Focus in and out reach OnEnter and OnExit in that order, ahead of any key hook.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&button, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&button, &out);
    QTest::keyPress(&button, Qt::Key_A);
    QTest::keyRelease(&button, Qt::Key_A);
    QTest::keyPress(&button, Qt::Key_Return);
    EXPECT_FALSE(button.Pressed());
    QTest::keyPress(&button, Qt::Key_Space);
    EXPECT_TRUE(button.Pressed());
    QTest::keyRelease(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    // Return has only a "down" entry because no release is sent for it. Space's press and release
    // show both, and its release gives the one click.
    const std::vector<std::string> expected = {"enter",
                                               "exit",
                                               "down " + std::to_string(Qt::Key_A),
                                               "up " + std::to_string(Qt::Key_A),
                                               "down " + std::to_string(Qt::Key_Return),
                                               "down " + std::to_string(Qt::Key_Space),
                                               "up " + std::to_string(Qt::Key_Space)};
    EXPECT_EQ(seen, expected);
}

TEST(PaintUtil, LargerSmallerHeightWidth)
{
    EXPECT_EQ(IntMax(3, -7), 3);
    EXPECT_EQ(IntMax(-7, 3), 3);
    EXPECT_EQ(IntMin(3, -7), -7);
    EXPECT_EQ(IntMin(4, 4), 4);
    // EdgeRect takes edges, with height bottom - top = 20 - 3 = 17 and width right - left = 10 - 2
    // = 8. There is no +1, so equal edges give 0.
    EXPECT_EQ(RectHeight(EdgeRect(2, 3, 10, 20)), 17);
    EXPECT_EQ(RectWidth(EdgeRect(2, 3, 10, 20)), 8);
    EXPECT_EQ(RectWidth(EdgeRect(5, 0, 5, 1)), 0);
}

TEST(JLAqua, ShadesAndBodyColour)
{
    // Level 5 leaves the colour unchanged, and lower levels darken: level 0 scales by 0.85 (200 to
    // 170), level 4 by 0.94. Level 9 moves 60 % of the way to white: 200 + 0.6 × 55 = 233, 100 +
    // 0.6 × 155 = 193, 0 + 0.6 × 255 = 153.
    EXPECT_EQ(ShadeColor(QColor(200, 100, 0), 0), QColor(170, 85, 0));
    EXPECT_EQ(ShadeColor(QColor(200, 100, 0), 4), QColor(188, 94, 0));
    EXPECT_EQ(ShadeColor(QColor(200, 100, 0), 5), QColor(200, 100, 0));
    EXPECT_EQ(ShadeColor(QColor(200, 100, 0), 9), QColor(233, 193, 153));

    TJLAqua button;
    EXPECT_EQ(button.size(), QSize(75, 25));
    button.resize(100, 40);
    button.SetSmallCorners(true);
    // y2 = 37: the body shows between the gloss (to row 13) and the glow (from row 18), whose four
    // layers lighten row by row.
    button.SetButtonColor(QColor(0, 0, 254));
    QImage image = Paint(button);
    // Row 16 lies between the gloss and the glow, so it shows the body colour unshaded.
    EXPECT_EQ(Pixel(image, 50, 16), QColor(0, 0, 254));
    EXPECT_EQ(Pixel(image, 50, 6), ShadeColor(QColor(0, 0, 254), 9));
    // Glow rows 18 to 21 carry levels 6 to 9, one level per row.
    for (int level = 6; level <= 9; ++level)
        EXPECT_EQ(Pixel(image, 50, 18 + level - 6), ShadeColor(QColor(0, 0, 254), level)) << level;
    // Pure blue is painted 15 % darker.
    button.SetButtonColor(QColor(0, 0, 255));
    image = Paint(button);
    // 255 × 0.85 = 216.75, shown as 217, the same factor as level 0.
    EXPECT_EQ(Pixel(image, 50, 16), QColor(0, 0, 217));
    // A custom colour overrides the button colour.
    button.SetCustomColor(TJLCustomColor::ccOrange);
    // With a custom colour set, the body uses the orange and ignores the button colour; ccNone
    // brings back the button colour.
    EXPECT_EQ(Paint(button).pixelColor(50, 16), QColor(246, 187, 26));
    button.SetCustomColor(TJLCustomColor::ccNone);
    // Hot lightens the body to level 9, unless the caption shows only on hover.
    SendMouse(button, QEvent::MouseMove, {50, 20}, Qt::NoButton);
    ASSERT_EQ(button.State(), TJLAqua::TState::Hot);
    EXPECT_EQ(Paint(button).pixelColor(50, 16), ShadeColor(QColor(0, 0, 217), 9));
    button.SetCaptionMouseOver(true);
    EXPECT_EQ(Paint(button).pixelColor(50, 16), QColor(0, 0, 217));
}

TEST(JLAqua, ClickOnlyWhenReleasedOnTheButton)
{
    TJLAqua button;
    button.resize(100, 40);
    int clicks = 0;
    QObject::connect(&button, &TJLAqua::Clicked, [&] { ++clicks; });
    // A press makes the button Pressed; a release over it emits one Clicked and leaves it Hot,
    // because the mouse is still over it.
    SendMouse(button, QEvent::MouseButtonPress, {50, 20}, Qt::LeftButton);
    EXPECT_EQ(button.State(), TJLAqua::TState::Pressed);
    SendMouse(button, QEvent::MouseButtonRelease, {50, 20}, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.State(), TJLAqua::TState::Hot);

    SendMouse(button, QEvent::MouseButtonPress, {50, 20}, Qt::LeftButton);
    // Dragging off while held returns the button to Normal, and the release out there emits no
    // click.
    SendMouse(button, QEvent::MouseMove, {300, 300}, Qt::LeftButton);
    EXPECT_EQ(button.State(), TJLAqua::TState::Normal);
    SendMouse(button, QEvent::MouseButtonRelease, {300, 300}, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    // A press outside the rounded shape (a corner) does not press the button.
    SendMouse(button, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
    EXPECT_NE(button.State(), TJLAqua::TState::Pressed);
}

TEST(JLAqua, RepeatModeFiresWhileHeld)
{
    TJLAqua button;
    button.resize(100, 40);
    // In repeat mode a held button emits Repeated, 20 ms apart here, and no Clicked. The count is
    // still 0 right after the press.
    button.SetRepeatMode(true);
    button.SetRepeatDelay(20);
    int repeats = 0;
    int clicks = 0;
    QObject::connect(&button, &TJLAqua::Repeated, [&] { ++repeats; });
    QObject::connect(&button, &TJLAqua::Clicked, [&] { ++clicks; });
    SendMouse(button, QEvent::MouseButtonPress, {50, 20}, Qt::LeftButton);
    EXPECT_EQ(repeats, 0);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return repeats >= 3; }, std::chrono::seconds(5)));
    SendMouse(button, QEvent::MouseButtonRelease, {50, 20}, Qt::NoButton);
    const int held = repeats;
    // The condition never holds, so this call only waits the 80 ms and shows that no repeat fires
    // after the release.
    testsupport::WaitUntil([] { return false; }, std::chrono::milliseconds(80));
    EXPECT_EQ(repeats, held);
    EXPECT_EQ(clicks, 0);
}

TEST(BlendFill, MouseEventsClicksAndDoubleClick)
{
    TBlendFill fill;
    fill.resize(100, 60);
    std::vector<std::string> seen;
    auto at = [](int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); };
    fill.OnMouseDown = [&](TBlendFill *, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        seen.push_back("down" + at(x, y));
    };
    fill.OnMouseMove = [&](TBlendFill *, Qt::KeyboardModifiers, int x, int y) { seen.push_back("move" + at(x, y)); };
    fill.OnMouseUp = [&](TBlendFill *, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        seen.push_back("up" + at(x, y));
    };
    fill.OnClick = [&](TBlendFill *sender) { seen.push_back(sender == &fill ? "click" : "?"); };
    fill.OnDblClick = [&](TBlendFill *) { seen.push_back("double"); };

    SendMouse(fill, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton);
    SendMouse(fill, QEvent::MouseMove, {11, 20}, Qt::LeftButton);
    SendMouse(fill, QEvent::MouseButtonRelease, {11, 20}, Qt::NoButton);
    SendMouse(fill, QEvent::MouseButtonPress, {11, 20}, Qt::LeftButton);
    SendMouse(fill, QEvent::MouseButtonDblClick, {11, 20}, Qt::LeftButton);
    SendMouse(fill, QEvent::MouseButtonRelease, {11, 20}, Qt::NoButton);
    // Released off the fill: no click.
    SendMouse(fill, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    SendMouse(fill, QEvent::MouseButtonRelease, {200, 5}, Qt::NoButton);
    // The click is reported before the mouse-up. The second press followed by a double click gives
    // "double" but no second click. A release at x = 200, off the 100 px fill, gives the mouse-up
    // with no click. Coordinates are local to the fill.
    const std::vector<std::string> expected = {"down 10,20", "move 11,20", "click",     "up 11,20", "down 11,20",
                                               "double",     "up 11,20",   "down 5,5", "up 200,5"};
    EXPECT_EQ(seen, expected);
}

TEST(BlendFill, DragsDropOnAFillThatTakesDrops)
{
    QWidget window;
    window.resize(300, 100);
    auto *source = new TBlendFill(&window);
    source->setGeometry(0, 0, 100, 100);
    auto *target = new TBlendFill(&window);
    target->setGeometry(150, 0, 100, 100);
    // The window is shown and exposed so that mapToGlobal and mapFromGlobal give real screen
    // positions for releaseOver.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    std::vector<std::string> seen;
    auto name = [&](const TBlendFill *fill) { return fill == source ? "source" : fill == target ? "target" : "none"; };
    auto at = [](int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); };
    source->OnStartDrag = [&](TBlendFill *sender) { seen.push_back(std::string("start ") + name(sender)); };
    source->OnEndDrag = [&](TBlendFill *, TBlendFill *onto, int x, int y) {
        seen.push_back(std::string("end ") + name(onto) + at(x, y));
    };
    source->OnMouseDown = [&](TBlendFill *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        seen.push_back("down");
    };
    source->OnClick = [&](TBlendFill *) { seen.push_back("click"); };
    target->OnDragDrop = [&](TBlendFill *sender, TBlendFill *from, int x, int y) {
        seen.push_back(std::string("drop on ") + name(sender) + " from " + name(from) + at(x, y));
    };
    // The release of a drag reaches the fill it started on, wherever the mouse is.
    auto releaseOver = [&](QWidget *over, QPoint p) {
        // The release goes to the source with the point of `over` mapped into the source's
        // coordinates, as happens for a press that began on the source.
        const QPointF global = over->mapToGlobal(QPointF(p));
        QMouseEvent release(QEvent::MouseButtonRelease, source->mapFromGlobal(global), global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(source, &release);
    };

    // Automatic: the press starts the drag (no mouse-down, no click); dropped on the target.
    source->SetDragMode(TDragMode::dmAutomatic);
    // In automatic mode the press starts the drag, with no mouse-down and no click, and sets the
    // drag cursor; the release puts back the arrow cursor.
    SendMouse(*source, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    EXPECT_TRUE(source->Dragging());
    EXPECT_EQ(source->cursor().shape(), source->DragCursor());
    releaseOver(target, {20, 30});
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(source->cursor().shape(), Qt::ArrowCursor);
    // Released between the fills: dropped on nothing.
    SendMouse(*source, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    releaseOver(&window, {120, 50});
    // Manual: started from the mouse-down handler.
    source->SetDragMode(TDragMode::dmManual);
    source->OnMouseDown = [&](TBlendFill *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        seen.push_back("down");
        source->BeginDrag();
    };
    SendMouse(*source, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    releaseOver(target, {1, 2});
    // A fill without a drop handler takes no drop.
    target->OnDragDrop = nullptr;
    SendMouse(*source, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    releaseOver(target, {1, 2});

    // A drop calls the target's OnDragDrop and then the source's OnEndDrag, both with the
    // target-local point. A release over no fill that takes drops ends with "none" at 0,0. In
    // manual mode the drag starts only when the mouse-down handler calls BeginDrag.
    const std::vector<std::string> expected = {
        "start source", "drop on target from source 20,30", "end target 20,30",
        "start source", "end none 0,0",
        "down", "start source", "drop on target from source 1,2", "end target 1,2",
        "down", "start source", "end none 0,0"};
    EXPECT_EQ(seen, expected);
}

TEST(BlendFill, RampPatternsHaveAtLeastThreeBands)
{
    TBlendFill fill;
    // The default size is 300 x 200.
    EXPECT_EQ(fill.size(), QSize(300, 200));
    fill.resize(30, 30);
    fill.SetColor1(QColor(0, 0, 0));
    fill.SetColor2(QColor(90, 30, 255));
    fill.SetBlendFillType(TBlendFillType::bftHorz);
    fill.SetColBands(3);
    // bftHorz stacks the bands down the fill: three bands of 10 px on 30 px. Band i has colour1 +
    // i × (colour2 - colour1) / 3, so the last band is 2/3 of the way (90/3 × 2 = 60, 255/3 × 2 =
    // 170) and never reaches colour2 exactly.
    const QImage three = fill.Render();
    EXPECT_EQ(Pixel(three, 5, 5), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(three, 5, 15), QColor(30, 10, 85));
    EXPECT_EQ(Pixel(three, 5, 25), QColor(60, 20, 170));
    // A band count of 0, 1 or 2 renders the same image as 3.
    for (int bands : {0, 1, 2}) {
        fill.SetColBands(bands);
        EXPECT_EQ(fill.Render(), three) << bands;
    }
    fill.SetBlendFillType(TBlendFillType::bftVert);
    // bftVert lays the bands across: x = 25 falls in the third 10 px column.
    EXPECT_EQ(Pixel(fill.Render(), 25, 5), QColor(60, 20, 170));
    // Circles on the first colour: the corners stay in it.
    fill.SetBlendFillType(TBlendFillType::bftCircular);
    // The circles start on colour1, so the corner and the point (15, 3) near the top edge stay
    // black.
    EXPECT_EQ(Pixel(fill.Render(), 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(fill.Render(), 15, 3), QColor(0, 0, 0));
}

TEST(BlendFill, AngleAndQuad)
{
    TBlendFill fill;
    fill.resize(100, 60);
    fill.SetColor1(QColor(255, 0, 0));
    fill.SetColor2(QColor(0, 0, 255));
    fill.SetColBands(10);
    fill.SetBlendFillType(TBlendFillType::bftAngle);
    // The angle is clamped to the range -180 to 180.
    fill.SetAngle(200);
    EXPECT_EQ(fill.Angle(), 180);
    fill.SetAngle(-300);
    EXPECT_EQ(fill.Angle(), -180);

    TBlendFill plain;
    plain.resize(100, 60);
    plain.SetColBands(10);
    plain.SetBlendFillType(TBlendFillType::bftHorz);
    plain.SetColor1(QColor(0, 0, 255)); // swapped
    plain.SetColor2(QColor(255, 0, 0));
    // 90 degrees gives the same image as bftHorz with the colours swapped, and 180 degrees the
    // same as bftVert swapped.
    fill.SetAngle(90);
    EXPECT_EQ(fill.Render(), plain.Render());
    plain.SetBlendFillType(TBlendFillType::bftVert);
    fill.SetAngle(180);
    EXPECT_EQ(fill.Render(), plain.Render());

    // 45 degrees: the bands run from the bottom-left corner towards the top-right.
    fill.SetAngle(45);
    const QImage angled = fill.Render();
    const std::vector<QColor> ramp = fill.Ramp();
    // With 10 bands, Ramp has at least 11 entries, since index 10 is read. At 45 degrees the
    // bottom-left pixel takes ramp[1] and the top-right ramp[10].
    EXPECT_EQ(Pixel(angled, 0, 59), ramp[1]);
    EXPECT_EQ(Pixel(angled, 99, 0), ramp[10]);

    // The message dialog's frame: four corners, one band a cell.
    TBlendFill quad;
    quad.resize(251, 331);
    quad.SetBlendFillType(TBlendFillType::bftQuad);
    quad.SetColor1(Qt::white);
    quad.SetColor2(QColor(174, 175, 236));
    quad.SetColor3(QColor(128, 128, 128));
    quad.SetColor4(QColor(192, 192, 192));
    quad.SetColBands(30);
    // Cells are 251/30 = 8 px by 331/30 = 11 px. The cell at x = 8 is one thirtieth of the way
    // from white to colour2: 255 - 81/30 gives 252, and 255 - 19/30 gives 254.
    const QImage cells = quad.Render();
    EXPECT_EQ(Pixel(cells, 0, 0), QColor(Qt::white));
    EXPECT_EQ(Pixel(cells, 0, 330), QColor(194, 194, 194));
    EXPECT_EQ(Pixel(cells, 7, 10), QColor(Qt::white)) << "cells are 8 x 11 px";
    EXPECT_EQ(Pixel(cells, 8, 0), QColor(252, 252, 254));
    // With one band the whole area takes colour1, corner to corner.
    quad.SetColBands(1);
    const QImage single = quad.Render();
    EXPECT_EQ(Pixel(single, 0, 0), QColor(Qt::white));
    EXPECT_EQ(Pixel(single, 250, 330), QColor(Qt::white));

    // An elliptic region leaves the corners unpainted.
    quad.SetRegion(TRegion::rgnElliptic);
    EXPECT_EQ(Paint(quad).pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_EQ(Paint(quad).pixelColor(125, 165), QColor(Qt::white));
}

} // namespace
