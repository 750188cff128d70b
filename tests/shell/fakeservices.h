#pragma once

#include "common/clock.h"
#include "common/fileerror.h"
#include "shell/services.h"

#include <QStringList>

namespace uz::test {

// Boxes that are answered at once and remembered.
class RecordingMessages final : public Messages
{
public:
    void information(const QString &text) override { informations << text; }
    bool confirm(const QString &text) override
    {
        questions << text;
        return answer;
    }
    void showError(const FileError &error) override { errors << error.text(); }

    QStringList informations;
    QStringList questions;
    QStringList errors;
    bool answer = true;
};

class CountingBeeper final : public Beeper
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// A clock that moves only when told to.
class ManualClock final : public Clock
{
public:
    Duration now() const override { return m_now; }
    void advance(Duration step) { m_now += step; }

private:
    Duration m_now{0};
};

} // namespace uz::test
