#include "support/xwindows.h"

#include "support/ondisplay.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>

namespace testsupport {

namespace {

// The tool's output whatever its exit status; nothing when it crashed or did not end within 10 s.
std::optional<QString> Run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // texts as UTF-8, not escaped
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

const char *MissingXTools()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "xdotool is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        return "xprop (x11-utils) is not installed";
    return nullptr;
}

std::vector<TShownWindow> ShownWindows(qint64 pid)
{
    // (xdotool ends with status 1 when it finds none.)
    const QString ids = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--pid"), QString::number(pid)})
                            .value_or(QString());
    std::vector<TShownWindow> shown;
    for (const QString &line : ids.split(u'\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 id = line.trimmed().toULongLong(&ok);
        if (ok)
            shown.push_back({id, XWindowTitle(id)});
    }
    return shown;
}

QString XWindowTitle(quint64 window)
{
    // _NET_WM_NAME(UTF8_STRING) = "text", with " and \ escaped by a backslash.
    const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                       QStringLiteral("_NET_WM_NAME")})
                            .value_or(QString());
    static const QRegularExpression value(QStringLiteral("= \"((?:[^\"\\\\]|\\\\.)*)\""));
    const QRegularExpressionMatch match = value.match(out);
    if (!match.hasMatch())
        return QString();
    QString title = match.captured(1);
    title.replace(QRegularExpression(QStringLiteral("\\\\(.)")), QStringLiteral("\\1"));
    return title;
}

bool ClickAt(const QPoint &point)
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                          QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

int RunXDisplayTests(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char *noDisplay = ChooseDisplayPlatform();
    QApplication app(argc, argv);
    if (!noDisplay && QGuiApplication::platformName() != QLatin1String("xcb"))
        noDisplay = "the display could not be opened";
    TXDisplayTest::NoDisplay = noDisplay;
    return RUN_ALL_TESTS();
}

} // namespace testsupport
