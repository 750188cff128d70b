#pragma once

#include <QString>

class QWidget;

namespace uz {

class FileError;

// Every box the game shows goes through here, so tests can answer the boxes
// and deliver timer ticks while one is "open".
class Messages
{
public:
    virtual ~Messages() = default;
    // An information box with OK.
    virtual void information(const QString &text) = 0;
    // The Yes/No question. False only for No (its button or Esc): Yes or a
    // box closed through its frame counts as not No.
    virtual bool confirm(const QString &text) = 0;
    // The general error box of a file failure: operation, file, system message.
    virtual void showError(const FileError &error) = 0;
};

// The short signal of a proposal that ran out of time.
class Beeper
{
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// The real boxes: modal QMessageBox on parent (their nested event loop keeps
// delivering timer ticks).
class QtMessages final : public Messages
{
public:
    explicit QtMessages(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    // The flag that names the question's buttons: "Oui"/"Non" while it is
    // false (or unset), "Yes"/"No" once it is true.
    void setEnglishMode(const bool *englishMode) { m_englishMode = englishMode; }
    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    void showError(const FileError &error) override;

private:
    QWidget *m_parent;
    const bool *m_englishMode = nullptr;
};

class QtBeeper final : public Beeper
{
public:
    void beep() override;
};

} // namespace uz
