// Entry point of every test program: a QApplication (offscreen in CTest) so locale, clipboard and
// widgets behave as in the programs, then GoogleTest. Built with PV_TEST_NO_WIDGETS it starts a
// QGuiApplication instead, for the programs that must not link QtWidgets.
#ifdef PV_TEST_NO_WIDGETS
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#else
#include <QApplication>
using TTestApplication = QApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Headless unless a test run asks for a real display (the GL tests run under Xvfb with xcb).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
