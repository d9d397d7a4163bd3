// Finds the texts of a shown window that need more room than their widgets give them: labels,
// check boxes, radio buttons, push and tool buttons, group-box titles and tab captions, each
// measured with its own font against the area its style draws it in; and the controls that lie
// over one another: any two shown controls of one parent (texts, buttons, groups, edits, lists,
// grids, tab bars) whose visible parts overlap. Every page of the window's tab widgets and stacked
// widgets is brought to the front in turn, so hidden pages are measured too; widgets hidden for
// another reason are left out.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

struct TTextFitProblem {
    QString Widget; // "window / objectName "text"", the class in place of a missing name
    QString Text;
    QSize Needed;   // the widget's size that would show the whole text
    QSize Had;      // its visible size; for an overlap, the size of the part the two share
    QString Overlapped; // the sibling the widget lies over ("objectName "text""), or empty
};

// A control that draws its caption itself, or a fixed text the caller wants measured: its text
// and the rectangle (in the control's own coordinates) the text is drawn in, or nothing for a
// widget the function does not know.
struct TCaptionArea {
    QString Text;
    QRect Area;
};
using TCustomCaption = std::function<std::optional<TCaptionArea>(const QWidget &)>;

// The problems of the shown window Window, named after WindowName. The current page of every tab
// or stacked widget is the same afterwards.
std::vector<TTextFitProblem> TextFitProblems(QWidget &window, const QString &windowName,
                                             const TCustomCaption &custom = {});

// A window as the user first sees it: Show brings it into that state and returns it.
struct TWindowCase {
    QString Name;
    std::function<QWidget &()> Show;
};

// Each window in turn shown, measured and hidden again; a window that does not show fails the test.
std::vector<TTextFitProblem> TextFitProblems(const std::vector<TWindowCase> &cases,
                                             const TCustomCaption &custom = {});

// The failure message: the families the window system gives for the families the code asks for
// (the fontconfig substitutes the measures were made with), then one line per problem:
// "window / name "text": needs WxH, has WxH" or "window / name "text" overlaps name "text" by WxH".
std::string DescribeTextFit(const std::vector<TTextFitProblem> &problems, const QStringList &askedFamilies);

} // namespace testsupport
