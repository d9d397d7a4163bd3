// Stand-ins for the main window's seams: a plain widget as its canvas, a geometry handler that
// records what the window asks of it, and hand-over files written into a folder.
#pragma once

#include "lumetra/ui/formgraphics.h"
#include "support/modalwatch.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <vector>

namespace uitest {

// Runs the event loop for about Duration.
inline void Pump(std::chrono::milliseconds duration)
{
    QElapsedTimer clock;
    clock.start();
    testsupport::WaitUntil([&] { return clock.elapsed() >= duration.count(); }, duration + std::chrono::seconds(5));
}

class TFakeCanvas final : public QWidget, public lumetra::TqzvglCanvas {
public:
    using QWidget::QWidget;
    int ClientWidth() const override { return width(); }
    int ClientHeight() const override { return height(); }
    bool CursorHidden() const override { return false; }
    void SetBrushColor(int) override {}
    lumetra::TqzvglDeviceContext DeviceContext() const override { return {}; }
};

struct THandlerLog {
    int Regenerations = 0;
    int Draws = 0;
    std::vector<int> MadeTrue;
    // A1, A2, A3, PX, PY, PZ of each turn.
    std::vector<std::array<double, 6>> Turns;
};

class TRecordingHandler final : public lumetra::TqzvglTubeHandlerBase {
public:
    explicit TRecordingHandler(THandlerLog *log) : F_Log(log) {}
    void Clear() override {}
    void DrawTube(lumetra::TqzvglTubeData &, lumetra::TqzvglVectorEngine &) override { ++F_Log->Draws; }
    void RegenerateTube(lumetra::TqzvglTubeData &, lumetra::TqzvglVectorEngine &) override { ++F_Log->Regenerations; }
    void MakeBendTrue(lumetra::TqzvglTubeData &, int point, int) override { F_Log->MadeTrue.push_back(point); }
    void RotateTube(lumetra::TqzvglTubeData &, double a1, double a2, double a3, double px, double py,
                    double pz) override
    {
        F_Log->Turns.push_back({a1, a2, a3, px, py, pz});
    }
    lumetra::TqzvglVertexObject MinCorner() const override { return {}; }
    lumetra::TqzvglVertexObject MaxCorner() const override { return {}; }

private:
    THandlerLog *F_Log;
};

// The user's application-data folder (XDG_DATA_HOME) and a program folder inside a temporary
// folder for one scope; the previous XDG_DATA_HOME comes back afterwards.
class TScopedViewerFolders {
public:
    TScopedViewerFolders() : F_Had(qEnvironmentVariableIsSet("XDG_DATA_HOME")), F_Saved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", F_Dir.filePath(QStringLiteral("data")).toUtf8());
        QDir().mkpath(ProgramFolder());
    }
    ~TScopedViewerFolders()
    {
        if (F_Had)
            qputenv("XDG_DATA_HOME", F_Saved);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TScopedViewerFolders(const TScopedViewerFolders &) = delete;
    TScopedViewerFolders &operator=(const TScopedViewerFolders &) = delete;

    // Where the calculator leaves the hand-over file, and the viewer's own folder.
    QString HandOver() const { return F_Dir.filePath(QStringLiteral("data/Pivora")); }
    QString ProgramFolder() const { return F_Dir.filePath(QStringLiteral("bin")); }

private:
    QTemporaryDir F_Dir;
    bool F_Had;
    QByteArray F_Saved;
};

// A window setup with the fake canvas and the recording handler.
inline lumetra::TGraphicsSetup FakeSetup(THandlerLog *log, const QString &programFolder,
                                         const QStringList &parameters = {})
{
    lumetra::TGraphicsSetup setup;
    setup.MakeCanvas = [](QWidget *parent, lumetra::TqzvglVectorEngine &engine) {
        auto *canvas = new TFakeCanvas(parent);
        engine.SetCanvasControl(canvas);
        return lumetra::TGraphicsCanvas{canvas, canvas};
    };
    setup.MakeHandler = [log] { return std::make_unique<TRecordingHandler>(log); };
    setup.Parameters = parameters;
    setup.ProgramFolder = programFolder;
    return setup;
}

// The point of row k (0-based) of a test tube: straights of about 100 that turn in all three
// directions, so every inner point is a bend.
inline std::array<double, 3> TestPoint(int k)
{
    return {100.0 * k, (k % 2) * 60.0, ((k / 2) % 2) * 50.0};
}

// The hand-over file the calculator writes for Points points of the test tube (inner radius 10).
inline QByteArray HandOverText(int points, double diameter = 20, bool square = false)
{
    QByteArray text = "\r\n$pnum T-1\r\n\r\n$unit M\r\n\r\n$mxyz " + QByteArray::number(points) + "\r\n";
    for (int k = 0; k < points; ++k) {
        const auto p = TestPoint(k);
        const double radius = k == 0 || k == points - 1 ? 0 : 10;
        text += QByteArray::number(p[0], 'f', 8) + ' ' + QByteArray::number(p[1], 'f', 8) + ' ' +
                QByteArray::number(p[2], 'f', 8) + ' ' + QByteArray::number(radius, 'f', 8) + "\r\n";
    }
    text += "\r\n$pvar " + QByteArray(square ? "2" : "1") + "\r\nTBDI " + QByteArray::number(diameter, 'f', 8) +
            "\r\n" + (square ? "TBSQ 1\r\n" : "") + "\r\n";
    return text;
}

inline bool WriteHandOver(const QString &folder, const QByteArray &text)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("lumetra.dat")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace uitest
