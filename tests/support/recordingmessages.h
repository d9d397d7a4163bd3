// A message service that records every box instead of showing it and answers questions with a
// preset answer.
#pragma once

#include "platform/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

class TRecordingMessages final : public platform::IMessageService {
public:
    void Inform(const QString &, const QString &text) override { Informs << text; }
    void Warn(const QString &, const QString &text) override { Warnings << text; }
    // The preset answer names the button pressed. Yes and OK stand for each other (the box's
    // button that goes ahead), and so do No and Cancel (the one that does not).
    platform::TAnswer Ask(const QString &, const QString &text, platform::TButtons buttons) override
    {
        using platform::TAnswer;
        Questions << text;
        QuestionButtons << buttons;
        if (platform::Offers(buttons, Answer))
            return Answer;
        if (Answer == TAnswer::Yes || Answer == TAnswer::Ok)
            return platform::AcceptingAnswer(buttons);
        return platform::Offers(buttons, TAnswer::Cancel) ? TAnswer::Cancel : TAnswer::No;
    }

    QStringList Informs;
    QStringList Warnings;
    QStringList Questions;
    QList<platform::TButtons> QuestionButtons; // the buttons of each question, as Questions
    platform::TAnswer Answer = platform::TAnswer::Yes;
};

} // namespace testsupport
