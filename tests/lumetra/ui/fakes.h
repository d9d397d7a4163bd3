// Recording stand-ins for the dialogs' seams.
#pragma once

#include "lumetra/ui/formkeyboard.h"
#include "lumetra/ui/question.h"
#include "platform/programstarter.h"

#include <QStringList>

namespace uitest {

// Answers every question with the same preset Answer and records what was asked.
class TFakeQuestion final : public lumetra::IQuestion {
public:
    void SetShowCancel(bool show) override { ShowCancel = show; }
    void SetMessage(const QString &text) override { Message = text; }
    // Shown[i] and ShownWithCancel[i] describe the same showing. ShowCancel then goes back to
    // true, so hiding Cancel lasts for one question only.
    int ShowQuestion() override
    {
        Shown << Message;
        ShownWithCancel.push_back(ShowCancel);
        ShowCancel = true;
        return Answer;
    }
    bool ShowCancel = true;
    QString Message;
    QStringList Shown;
    std::vector<bool> ShownWithCancel;
    int Answer = kOK;
};

class TFakeStarter final : public platform::IProgramStarter {
public:
    // Starts nothing. It keeps every program name but only the last call's arguments, ignores the
    // third argument and returns a default-constructed result.
    platform::TStartedProgram Start(const QString &program, const QStringList &arguments, const QString &) override
    {
        Started << program;
        Arguments = arguments;
        return {};
    }
    QStringList Started;
    QStringList Arguments;
};

class TFakeCalculator final : public lumetra::ICalculatorDialog {
public:
    // Counts showings and answers with Accept; CalcResult returns Result whatever that answer was.
    bool ShowCalculator() override
    {
        ++Shown;
        return Accept;
    }
    long double CalcResult() const override { return Result; }
    int Shown = 0;
    bool Accept = true;
    long double Result = 0;
};

} // namespace uitest
