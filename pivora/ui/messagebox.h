// The message service on QMessageBox: plain-text boxes over the main window.
#pragma once

#include "platform/messages.h"

class QWidget;

namespace pivora {

class TMessageBoxService final : public platform::IMessageService {
public:
    explicit TMessageBoxService(QWidget *parent = nullptr) : F_Parent(parent) {}
    void SetParent(QWidget *parent) { F_Parent = parent; }
    void Inform(const QString &title, const QString &text) override;
    void Warn(const QString &title, const QString &text) override;
    platform::TAnswer Ask(const QString &title, const QString &text, platform::TButtons buttons) override;

private:
    QWidget *F_Parent;
};

} // namespace pivora
