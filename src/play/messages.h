#pragma once

#include <QString>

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
    // The error box of a failure the player may remove (error.isTransient()),
    // with Retry and Cancel: true for Retry. Cancel, Esc or the frame's close
    // box answer false. Without a box of its own, the general error box,
    // which cancels.
    virtual bool retry(const FileError &error)
    {
        showError(error);
        return false;
    }
};

// The short signal of a proposal that ran out of time.
class Beeper
{
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

} // namespace uz
