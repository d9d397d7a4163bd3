// The LRA grid's cell editor, ended with Enter after the grid changed under it while it was open
// (the part refreshed the grid: rows went or came, texts were rewritten). The editor's text is
// taken once, the current cell moves down one row, and the view never hears of an editor it has
// already let go (Qt warns of a commit or close "with an editor that does not belong to this view").
#include "pivora/ui/cellgridwidget.h"
#include "support/randomactions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

struct TChange {
    const char *Name;
    std::function<void(pivora::TCellGridWidget &)> Apply;
};

void PrintTo(const TChange &change, std::ostream *os) { *os << change.Name; }

// What the part's refresh does to the grid while the editor is open on (2, 3) of a grid of the
// title row and 6 rows. Any removal of rows makes the view forget that it is editing.
const TChange kChanges[] = {
    {"OneRowBelowRemoved", [](pivora::TCellGridWidget &g) { g.SetRowCount(6); }},
    {"RowsBelowRemovedAndAdded",
     [](pivora::TCellGridWidget &g) {
         g.SetRowCount(5);
         g.SetRowCount(9);
     }},
};

class CellEditorEnter : public ::testing::TestWithParam<std::tuple<TChange, int>> {};

TEST_P(CellEditorEnter, TakesTheTextOnceAndMovesDownOneRow)
{
    const auto &[change, key] = GetParam();
    testsupport::TQtWarnings warnings;
    pivora::TCellGridWidget grid(5, 7);
    std::vector<std::pair<int, int>> validated;
    std::vector<QString> texts;
    QObject::connect(&grid, &pivora::TCellGridWidget::CellValidate, &grid, [&](int col, int row, const QString &text) {
        validated.emplace_back(col, row);
        texts.push_back(text);
    });
    grid.show();
    grid.activateWindow();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.SetCurrentGridCell(2, 3);
    grid.edit(grid.currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("45"));

    change.Apply(grid);
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();

    EXPECT_EQ(warnings.Take(), "");
    EXPECT_EQ(validated, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("45")});
    EXPECT_EQ(grid.Cells(2, 3), "45");
    EXPECT_EQ(grid.CurrentGridCol(), 2);
    EXPECT_EQ(grid.CurrentGridRow(), 4);
    for (const QLineEdit *open : grid.findChildren<QLineEdit *>())
        EXPECT_FALSE(open->isVisible()) << "an editor stays open on " << open->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grid, CellEditorEnter,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(int(Qt::Key_Return), int(Qt::Key_Enter))),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) == Qt::Key_Return ? "_Return" : "_Enter");
                         });

} // namespace
