// The dialogs' stay-on-top layer as the windows ask the window system for it when they are first
// shown: every modal dialog (boxes and file dialogs Qt builds, the program's own, one whose flags
// were set anew after it was built) while the watcher lives, no other window, and nothing once the
// watcher is gone; every dialog, modal or not, only while the program is the active one.
// How a window manager stacks them is the end-to-end test's (dialogsabove_test).
#include "pivora/ui/dialogsontop.h"

#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// What the window system is asked for, once the window is made.
bool ShownOnTop(const QWidget &w)
{
    return w.windowHandle() && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

std::unique_ptr<QWidget> OwnDialog(QWidget *parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    return dialog;
}

// OnTop: the window asks for the layer once shown; Built: it has the flag already when built,
// before its window is made.
struct TWindowCase {
    const char *Name;
    std::function<std::unique_ptr<QWidget>(QWidget *parent)> Make;
    bool OnTop;
    bool Built;
};

const TWindowCase kWindows[] = {
    {"message box",
     [](QWidget *parent) {
         return std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Pivora"), QStringLiteral("Sure?"),
                                              QMessageBox::Ok | QMessageBox::Cancel, parent);
     },
     true, true},
    {"file dialog",
     [](QWidget *parent) {
         auto dialog = std::make_unique<QFileDialog>(parent);
         dialog->setOption(QFileDialog::DontUseNativeDialog);
         return dialog;
     },
     true, true},
    {"own dialog", OwnDialog, true, true},
    {"dialog whose flags are set anew after it was built",
     [](QWidget *parent) {
         std::unique_ptr<QWidget> dialog = OwnDialog(parent);
         dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
         return dialog;
     },
     true, false},
    {"window that is no dialog",
     [](QWidget *parent) {
         auto window = std::make_unique<QWidget>(parent, Qt::Window);
         new QPushButton(QStringLiteral("Exit"), window.get());
         return window;
     },
     false, false},
    {"main window", [](QWidget *) { return std::make_unique<QMainWindow>(); }, false, false},
};

TEST(DialogsOnTop, EveryDialogAndNoOtherWindowAsksForTheStayOnTopLayer)
{
    QMainWindow main;
    main.show();
    std::optional<pivora::TDialogsOnTop> watcher(std::in_place);
    watcher->ApplicationStateChanged(Qt::ApplicationActive);
    for (const TWindowCase &c : kWindows) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<QWidget> window = c.Make(&main);
        ASSERT_FALSE(window->testAttribute(Qt::WA_WState_Created));
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.Built);
        // As exec() shows it.
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        EXPECT_EQ(ShownOnTop(*window), c.OnTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.OnTop);
    }

    // Once the watcher is gone, a dialog is made as it asks to be.
    watcher.reset();
    const std::unique_ptr<QWidget> dialog = OwnDialog(&main);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    EXPECT_FALSE(ShownOnTop(*dialog));
}

TEST(DialogsOnTop, ADialogIsOnTopOnlyWhileTheProgramIsActive)
{
    QMainWindow main;
    main.show();
    pivora::TDialogsOnTop watcher;
    for (const Qt::WindowModality modality : {Qt::NonModal, Qt::ApplicationModal}) {
        SCOPED_TRACE(modality == Qt::NonModal ? "shown without being modal" : "modal");
        const std::unique_ptr<QWidget> dialog = OwnDialog(&main);
        dialog->setWindowModality(modality);

        watcher.ApplicationStateChanged(Qt::ApplicationActive);
        dialog->show();
        EXPECT_TRUE(ShownOnTop(*dialog)) << "shown while the program is active";
        watcher.ApplicationStateChanged(Qt::ApplicationInactive);
        EXPECT_FALSE(ShownOnTop(*dialog)) << "another program became active";
        watcher.ApplicationStateChanged(Qt::ApplicationActive);
        EXPECT_TRUE(ShownOnTop(*dialog)) << "the program active again";
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // Shown again while another program is active.
        dialog->hide();
        watcher.ApplicationStateChanged(Qt::ApplicationInactive);
        dialog->show();
        EXPECT_FALSE(ShownOnTop(*dialog));
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        dialog->hide();
    }
}

} // namespace
