#pragma once

#include "core/common/clock.h"
#include "core/common/fileerror.h"
#include "play/messages.h"

#include <QStringList>
#include <functional>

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
    Duration now() const override
    {
        if (onReading)
            onReading();
        if (m_steppedReadings > 0) {
            --m_steppedReadings;
            m_now += m_readingStep;
        }
        return m_now;
    }
    void advance(Duration step) { m_now += step; }
    // The next readings each move the clock on by step first: work that reads
    // the clock at its start and at its end then lasts one step.
    void stepNextReadings(Duration step, int readings)
    {
        m_readingStep = step;
        m_steppedReadings = readings;
    }
    // Runs at every reading: a test's look into work that reads the clock as
    // it starts (the dictionary's look-up and insertion).
    std::function<void()> onReading;

private:
    mutable Duration m_now{0};
    Duration m_readingStep{0};
    mutable int m_steppedReadings = 0;
};

} // namespace uz::test
