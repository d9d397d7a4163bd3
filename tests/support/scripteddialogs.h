// File dialogs answered from a script, for tests of the file commands with or without a window.
#pragma once

#include "pivora/part/filedialogs.h"

#include <deque>
#include <optional>
#include <vector>

namespace testsupport {

// Answers the file dialogs from a script, in order (nothing left: Cancel), and keeps the requests.
class TScriptedFileDialogs final : public pivora::IFileDialogs {
public:
    std::optional<pivora::TFileDialogResult> Execute(const pivora::TFileDialogRequest &request) override
    {
        Requests.push_back(request);
        if (Answers.empty())
            return std::nullopt;
        const TAnswer answer = Answers.front();
        Answers.pop_front();
        if (!answer.Ok)
            return std::nullopt;
        return answer.Result;
    }
    void Choose(const QString &name, int filterIndex) { Answers.push_back({true, {name, filterIndex}}); }
    void Cancel() { Answers.push_back({false, {}}); }

    struct TAnswer {
        bool Ok = false;
        pivora::TFileDialogResult Result;
    };
    std::deque<TAnswer> Answers;
    std::vector<pivora::TFileDialogRequest> Requests;
};

} // namespace testsupport
