// A message service that records every box instead of showing it and answers questions with a
// preset answer.
#pragma once

#include "platform/messages.h"

#include <QString>
#include <QStringList>

namespace testsupport {

class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &text) override { Informs << text; }
    void Warn(const QString &, const QString &text) override { Warnings << text; }
    platform::TAnswer Ask(const QString &, const QString &text, bool) override
    {
        Questions << text;
        return Answer;
    }

    QStringList Informs;
    QStringList Warnings;
    QStringList Questions;
    platform::TAnswer Answer = platform::TAnswer::Yes;
};

} // namespace testsupport
