// Shared pieces of the main-window tests: the window's controls found by their object names, a
// shown window with a recording message service and a settings file of its own, typing into cells
// and maintenance ticks; modal dialogs are answered through support/modalwatch.h.
#pragma once

#include "pivora/part/parttesthelpers.h"
#include "pivora/ui/calcnotify.h"
#include "pivora/ui/clipboardlist.h"
#include "pivora/ui/mainwindow.h"
#include "pivora/ui/properties.h"
#include "pivora/ui/questionform.h"
#include "pivora/ui/radiogroup.h"
#include "pivora/ui/setbendcount.h"
#include "pivora/ui/splash.h"
#include "support/recordingmessages.h"
#include "support/locale_guard.h"
#include "support/modalwatch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QDialog>
#include <QKeyEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testsupport {

// The control of Window with the object name Name. A missing one ends the test with its name and
// class (the exception is reported as the test's failure).
template <class T>
T &Control(const QObject &window, const char *name)
{
    T *control = window.findChild<T *>(QString::fromLatin1(name));
    if (control == nullptr)
        throw std::logic_error(std::string("the window has no ") + T::staticMetaObject.className() + " named " + name);
    return *control;
}

// Writes a data file of a part with Bends bends: every straight 100, every bend 90 degrees with
// radius 50, rotations of 10 degrees.
inline void WritePartFile(const QString &path, int bends)
{
    TRecordingMessages messages;
    pivora::TPartEditor part(messages);
    part.SetBendCount(bends);
    for (int row = 1; row <= bends + 1; ++row) {
        part.EditLRACell(1, row, "100");
        if (row > 1 && row <= bends)
            part.EditLRACell(2, row, "10");
        if (row <= bends) {
            part.EditLRACell(3, row, "90");
            part.EditLRACell(4, row, "50");
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(part.CurrentDataText().toLatin1());
}

// Every text of Shown is the part's text of the same cell.
inline void ExpectShows(const pivora::TCellGridWidget &shown, const platform::ICellGrid &part)
{
    ASSERT_EQ(shown.RowCount(), part.RowCount());
    ASSERT_EQ(shown.ColCount(), part.ColCount());
    for (int r = 0; r < part.RowCount(); ++r)
        for (int c = 0; c < part.ColCount(); ++c)
            EXPECT_EQ(shown.Cells(c, r), part.Cells(c, r)) << shown.objectName().toStdString() << " " << c << "," << r;
}

// Types Text into a decimal edit key by key over its selected text, as the user does, and leaves
// the text unfinished (the edit keeps the focus). False when the edit did not take every key.
inline bool TypeKeysIntoDecimalEdit(QDoubleSpinBox &edit, const QString &text)
{
    QApplication::setActiveWindow(edit.window());
    edit.setFocus();
    edit.selectAll();
    QLineEdit *line = edit.findChild<QLineEdit *>();
    if (line == nullptr)
        return false;
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line, &release);
    }
    return line->text() == text;
}

// The same, then Enter.
inline bool TypeIntoDecimalEdit(QDoubleSpinBox &edit, const QString &text)
{
    const bool typed = TypeKeysIntoDecimalEdit(edit, text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    return typed;
}

class TMainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(F_Dir.isValid());
        F_OldDataHome = qgetenv("XDG_DATA_HOME");
        F_HadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        // Folders the window creates on its first showing stay inside the test's own folder.
        qputenv("XDG_DATA_HOME", F_Dir.filePath(QStringLiteral("data")).toUtf8());
        Window = std::make_unique<pivora::TForm_Main>(&Messages, false);
        Window->SetSettingsFileName(SettingsFile());
        Window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Window.reset();
        if (F_HadDataHome)
            qputenv("XDG_DATA_HOME", F_OldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString SettingsFile() const { return F_Dir.filePath(QStringLiteral("Pivora.cfg")); }
    QString TempPath(const QString &name) const { return F_Dir.filePath(name); }

    template <class T>
    T &Control(const char *name) { return testsupport::Control<T>(*Window, name); }
    pivora::TCellGridWidget &LRA() { return Control<pivora::TCellGridWidget>("AdvStringGrid_LRAdata"); }
    pivora::TCellGridWidget &XYZ() { return Control<pivora::TCellGridWidget>("AdvStringGrid_XYZdata"); }

    // What the user's finished edit does: the text lands in the cell and the validation runs.
    void Type(int col, int row, const QString &text) { LRA().CommitCellText(col, row, text); }
    // A command of the LRA grid's popup menu, chosen as the user does: the menu opens (its items
    // take their states) and the item is triggered.
    void PopupCommand(const char *action)
    {
        emit Control<QMenu>("PopupMenu_GridLRA").aboutToShow();
        Control<QAction>(action).trigger();
    }
    void Tick() { Window->MaintenanceTick(); }

    // Opens the cell editor on (Col, Row) of the LRA grid as the user does (the window active, the
    // grid focused, the cell current) and types Text into it; null when no editor opened.
    QLineEdit *OpenCellEditor(int col, int row, const QString &text)
    {
        Window->activateWindow();
        QApplication::setActiveWindow(Window.get());
        LRA().setFocus();
        LRA().SetCurrentGridCell(col, row);
        LRA().editItem(LRA().item(row - 1, col - 1));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (editor)
            editor->setText(text);
        return editor;
    }

    // The window shows the part: the LRA grid one row per bend row, both grids the part's texts,
    // and the window takes input.
    void ExpectShowsPart()
    {
        const pivora::TPartEditor &part = Window->Part();
        EXPECT_EQ(LRA().RowCount(), part.LRAdata().ObjectCount() + 1);
        ExpectShows(LRA(), part.LRACells());
        ExpectShows(XYZ(), part.XYZCells());
        EXPECT_TRUE(Window->isEnabled());
    }

    // A part of rows given as (L, R, A, CLR) texts in display form, typed into the grid.
    void TypeRows(const std::vector<std::array<QString, 4>> &rows)
    {
        TypePart(Window->Part(), rows, [this](int col, int row, const QString &text) { Type(col, row, text); });
    }

    // Numbers show with "." unless a test picks another locale.
    TScopedDefaultLocale CLocaleScope{QLocale::c()};
    TRecordingMessages Messages;
    std::unique_ptr<pivora::TForm_Main> Window;

private:
    QTemporaryDir F_Dir;
    QByteArray F_OldDataHome;
    bool F_HadDataHome = false;
};

} // namespace testsupport
