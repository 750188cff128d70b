#pragma once

#include "play/messages.h"

#include <QString>

class QWidget;

namespace uz {

// The real boxes: modal QMessageBox on parent (their nested event loop keeps
// delivering timer ticks).
class QtMessages final : public Messages
{
public:
    explicit QtMessages(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget *parent) { m_parent = parent; }
    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    void showError(const FileError &error) override;
    bool retry(const FileError &error) override;

private:
    QWidget *m_parent;
};

class QtBeeper final : public Beeper
{
public:
    void beep() override;
};

} // namespace uz
