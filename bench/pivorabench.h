// What Pivora's window benchmarks share: a message service that answers nothing, and a main that
// runs the benchmarks in a QApplication on the offscreen platform unless another one is set.
#pragma once

#include "platform/messages.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace pivorabench {

class TSilentMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &) override {}
    void Warn(const QString &, const QString &) override {}
    platform::TAnswer Ask(const QString &, const QString &, platform::TButtons buttons) override
    {
        return platform::AcceptingAnswer(buttons);
    }
};

inline int RunWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pivorabench
