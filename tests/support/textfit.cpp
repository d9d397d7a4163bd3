#include "support/textfit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace testsupport {

namespace {

struct TMeasure {
    QString Text;
    QSize TextSize; // what the text takes
    QRect Area;     // where the widget draws it, in its own coordinates
};

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// The part of W's rectangle that its parents up to the window leave visible, in W's coordinates.
QRect VisibleRect(const QWidget &w)
{
    QRect visible = w.rect();
    QPoint offset(0, 0);
    for (const QWidget *child = &w; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        offset += child->pos();
        visible &= child->parentWidget()->rect().translated(-offset);
    }
    return visible;
}

QSize TextSize(const QWidget &w, const QString &text) { return w.fontMetrics().size(Qt::TextShowMnemonic, text); }

// Text and icon side by side with the styles' 4 pixels between them.
QSize WithIcon(QSize text, const QIcon &icon, QSize iconSize)
{
    if (icon.isNull())
        return text;
    const QSize shown = icon.actualSize(iconSize);
    return {shown.width() + (text.width() > 0 ? text.width() + 4 : 0), std::max(text.height(), shown.height())};
}

std::optional<TMeasure> MeasureLabel(const QLabel &label)
{
    if (label.text().isEmpty())
        return std::nullopt; // a picture, or nothing shown yet
    // The label's hints are its text's size with frame, margin and indent; a wrapped label needs its
    // widest word across and the wrapped lines' height at its own width.
    QSize needed = label.sizeHint();
    if (label.wordWrap()) {
        const int frame = label.width() - label.contentsRect().width();
        const int unwrapped = label.fontMetrics().size(0, label.text()).width() + frame;
        needed = QSize(std::max(label.minimumSizeHint().width(), std::min(label.width(), unwrapped)),
                       label.heightForWidth(label.width()));
    }
    return TMeasure{label.text(), needed, label.rect()};
}

QStyleOptionButton ButtonOption(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (const auto *push = qobject_cast<const QPushButton *>(&button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    return option;
}

std::optional<TMeasure> MeasureButton(const QAbstractButton &button, QStyle::SubElement contents)
{
    if (button.text().isEmpty())
        return std::nullopt;
    const QStyleOptionButton option = ButtonOption(button);
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    return TMeasure{button.text(), WithIcon(TextSize(button, button.text()), button.icon(), button.iconSize()), area};
}

std::optional<TMeasure> MeasureToolButton(const QToolButton &button)
{
    if (button.text().isEmpty())
        return std::nullopt;
    Qt::ToolButtonStyle shown = button.toolButtonStyle();
    if (shown == Qt::ToolButtonFollowStyle)
        shown = static_cast<Qt::ToolButtonStyle>(button.style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, &button));
    const bool picture = !button.icon().isNull() || button.arrowType() != Qt::NoArrow;
    if (shown == Qt::ToolButtonIconOnly && picture)
        return std::nullopt; // the text is only its hint
    if (shown == Qt::ToolButtonTextOnly || !picture) {
        QStyleOptionToolButton option;
        option.initFrom(&button);
        const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
        return TMeasure{button.text(), TextSize(button, button.text()),
                        button.rect().adjusted(frame, frame, -frame, -frame)};
    }
    // Text beside or under a picture: the button's own hint holds both.
    return TMeasure{button.text(), button.sizeHint(), button.rect()};
}

std::optional<TMeasure> MeasureGroupTitle(const QGroupBox &box)
{
    if (box.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The title must lie within the box from its left edge to its right edge.
    const int needed = label.width() + std::max(0, label.left());
    return TMeasure{box.title(), QSize(needed, label.height()),
                    QRect(0, label.top(), box.width(), label.height())};
}

std::optional<TMeasure> Measure(const QWidget &w, const TCustomCaption &custom)
{
    if (custom) {
        if (const std::optional<TCaptionArea> caption = custom(w)) {
            if (caption->Text.isEmpty())
                return std::nullopt;
            return TMeasure{caption->Text, w.fontMetrics().size(0, caption->Text), caption->Area};
        }
    }
    if (const auto *label = qobject_cast<const QLabel *>(&w))
        return MeasureLabel(*label);
    if (const auto *check = qobject_cast<const QCheckBox *>(&w))
        return MeasureButton(*check, QStyle::SE_CheckBoxContents);
    if (const auto *radio = qobject_cast<const QRadioButton *>(&w))
        return MeasureButton(*radio, QStyle::SE_RadioButtonContents);
    if (const auto *push = qobject_cast<const QPushButton *>(&w))
        return MeasureButton(*push, QStyle::SE_PushButtonContents);
    if (const auto *tool = qobject_cast<const QToolButton *>(&w))
        return MeasureToolButton(*tool);
    if (const auto *box = qobject_cast<const QGroupBox *>(&w))
        return MeasureGroupTitle(*box);
    return std::nullopt;
}

// A text in quotes on one line, its start only when it is long.
QString Quoted(const QString &text)
{
    QString shown = QString(text).replace(u'\n', u' ');
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A widget the user reads or works: a text, button, group, edit, list or grid. Panels, frames and
// fills that other widgets are laid on are not controls.
bool IsControl(const QWidget &w)
{
    return qobject_cast<const QLabel *>(&w) || qobject_cast<const QAbstractButton *>(&w) ||
           qobject_cast<const QGroupBox *>(&w) || qobject_cast<const QLineEdit *>(&w) ||
           qobject_cast<const QAbstractSpinBox *>(&w) || qobject_cast<const QComboBox *>(&w) ||
           qobject_cast<const QAbstractItemView *>(&w) || qobject_cast<const QPlainTextEdit *>(&w) ||
           qobject_cast<const QTextEdit *>(&w) || qobject_cast<const QTabBar *>(&w);
}

// The widget's object name, or its class when it has none.
QString WidgetName(const QWidget &w)
{
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

QString NameOf(const QWidget &w, const QString &text) { return WidgetName(w) + QLatin1Char(' ') + Quoted(text); }

class TCollector {
public:
    TCollector(QWidget &window, const QString &windowName, const TCustomCaption &custom)
        : F_Window(window), F_Prefix(windowName + QStringLiteral(" / ")), F_Custom(custom)
    {
    }

    void Collect()
    {
        CollectOverlaps(F_Window);
        for (QWidget *w : F_Window.findChildren<QWidget *>()) {
            if (w->window() != &F_Window || !w->isVisibleTo(&F_Window))
                continue;
            CollectOverlaps(*w);
            if (const auto *bar = qobject_cast<const QTabBar *>(w))
                CollectTabs(*bar);
            else if (const std::optional<TMeasure> m = Measure(*w, F_Custom))
                Check(w, 0, F_Prefix + NameOf(*w, m->Text), m->Text, m->TextSize, m->Area, VisibleRect(*w));
        }
    }

    std::vector<TTextFitProblem> Found;

private:
    // The shown controls among the children of Parent must not lie over one another where Parent
    // shows them. Each pair once.
    void CollectOverlaps(const QWidget &parent)
    {
        std::vector<std::pair<const QWidget *, QRect>> shown;
        const QRect visible = VisibleRect(parent);
        for (const QObject *child : parent.children()) {
            const auto *w = qobject_cast<const QWidget *>(child);
            if (w == nullptr || w->isWindow() || !w->isVisibleTo(&F_Window) || !IsControl(*w))
                continue;
            const QRect area = w->geometry() & visible;
            if (!area.isEmpty())
                shown.emplace_back(w, area);
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const QRect shared = shown[i].second & shown[j].second;
                if (shared.isEmpty() || !F_SeenPairs.insert({shown[i].first, shown[j].first}).second)
                    continue;
                Found.push_back({F_Prefix + Named(*shown[i].first), Caption(*shown[i].first),
                                 shown[i].second.size(), shared.size(), Named(*shown[j].first)});
            }
    }

    // The text a widget shows, and its name with that text.
    QString Caption(const QWidget &w) const
    {
        const std::optional<TMeasure> m = Measure(w, F_Custom);
        return m ? m->Text : QString();
    }
    QString Named(const QWidget &w) const
    {
        const QString text = Caption(w);
        return text.isEmpty() ? WidgetName(w) : NameOf(w, text);
    }

    // The tabs of a bar along its top or bottom edge must lie side by side wholly on the bar (no
    // scrolling to reach one), each wide enough for its text with the style's space around it (not
    // elided): tab I needs the bar as wide as the tabs before it and itself.
    void CollectTabs(const QTabBar &bar)
    {
        switch (bar.shape()) {
        case QTabBar::RoundedWest:
        case QTabBar::RoundedEast:
        case QTabBar::TriangularWest:
        case QTabBar::TriangularEast:
            return; // no window has tabs along a side
        default:
            break;
        }
        const QWidget *owner = bar.parentWidget() ? bar.parentWidget() : &bar;
        const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
        int before = 0;
        for (int i = 0; i < bar.count(); ++i) {
            if (!bar.isTabVisible(i))
                continue;
            const QRect tab = bar.tabRect(i);
            const int icon = bar.tabIcon(i).isNull() ? 0 : bar.iconSize().width() + 4;
            const int needed = std::max(tab.width(), TextSize(bar, bar.tabText(i)).width() + space + icon);
            const QString name = F_Prefix + WidgetName(*owner) + QStringLiteral(" tab ") + Quoted(bar.tabText(i));
            Check(&bar, i + 1, name, bar.tabText(i), QSize(before + needed, tab.height()),
                  QRect(0, tab.top(), bar.width(), tab.height()), VisibleRect(bar));
            before += tab.width();
        }
    }

    // A text of TextSize drawn in Area of a widget of which Visible shows: when it lacks room, the
    // widget needs its visible size plus what the text lacks. Each widget (and each tab) once.
    void Check(const QWidget *w, int part, const QString &name, const QString &text, QSize textSize, QRect area,
               QRect visible)
    {
        const QRect shown = area & visible;
        const QSize lack(std::max(0, textSize.width() - shown.width()),
                         std::max(0, textSize.height() - shown.height()));
        if (lack.isNull() || !F_Seen.insert({w, part}).second)
            return;
        Found.push_back({name, text, visible.size() + lack, visible.size()});
    }

    QWidget &F_Window;
    QString F_Prefix;
    const TCustomCaption &F_Custom;
    std::set<std::pair<const QWidget *, int>> F_Seen;
    std::set<std::pair<const QWidget *, const QWidget *>> F_SeenPairs;
};

// Brings each page of every tab or stacked widget of the window to the front in turn and collects;
// each keeps its current page. Skip names the pages left out.
template <class TPaged>
void EachPage(QWidget &window, TCollector &collector, bool (*skip)(const TPaged &, int))
{
    for (TPaged *paged : window.findChildren<TPaged *>()) {
        if (paged->window() != &window || !paged->isVisibleTo(&window))
            continue;
        const int current = paged->currentIndex();
        for (int i = 0; i < paged->count(); ++i) {
            if (i == current || skip(*paged, i))
                continue;
            paged->setCurrentIndex(i);
            Settle();
            collector.Collect();
        }
        paged->setCurrentIndex(current);
        Settle();
    }
}

} // namespace

std::vector<TTextFitProblem> TextFitProblems(QWidget &window, const QString &windowName, const TCustomCaption &custom)
{
    Settle();
    TCollector collector(window, windowName, custom);
    collector.Collect();
    EachPage<QTabWidget>(window, collector, [](const QTabWidget &tabs, int i) { return !tabs.isTabVisible(i); });
    // The page stack inside a tab widget was served above.
    EachPage<QStackedWidget>(window, collector, [](const QStackedWidget &stack, int) {
        return qobject_cast<QTabWidget *>(stack.parentWidget()) != nullptr;
    });
    return collector.Found;
}

std::vector<TTextFitProblem> TextFitProblems(const std::vector<TWindowCase> &cases, const TCustomCaption &custom)
{
    std::vector<TTextFitProblem> problems;
    for (const TWindowCase &c : cases) {
        QWidget &window = c.Show();
        window.show();
        QApplication::processEvents();
        if (!window.isVisible()) {
            ADD_FAILURE() << c.Name.toStdString() << " did not show";
            continue;
        }
        const std::vector<TTextFitProblem> found = TextFitProblems(window, c.Name, custom);
        problems.insert(problems.end(), found.begin(), found.end());
        window.hide();
    }
    return problems;
}

std::string DescribeTextFit(const std::vector<TTextFitProblem> &problems, const QStringList &askedFamilies)
{
    QStringList fonts;
    for (const QString &family : askedFamilies)
        fonts << family + QStringLiteral(" -> ") + QFontInfo(QFont(family)).family();
    QStringList lines(QStringLiteral("Fonts: ") + fonts.join(QStringLiteral(", ")));
    for (const TTextFitProblem &p : problems) {
        if (!p.Overlapped.isEmpty())
            lines << QStringLiteral("%1 overlaps %2 by %3x%4")
                         .arg(p.Widget, p.Overlapped)
                         .arg(p.Had.width())
                         .arg(p.Had.height());
        else
            lines << QStringLiteral("%1: needs %2x%3, has %4x%5")
                         .arg(p.Widget)
                         .arg(p.Needed.width())
                         .arg(p.Needed.height())
                         .arg(p.Had.width())
                         .arg(p.Had.height());
    }
    return lines.join(u'\n').toStdString();
}

} // namespace testsupport
