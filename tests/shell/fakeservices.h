#pragma once

#include "common/clock.h"
#include "common/fileerror.h"
#include "shell/services.h"

#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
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

// Presses key in box now and every 200 ms until the box has closed: a box
// takes no key in its first moments on screen, so that keys typed ahead do
// not answer it.
inline void pressUntilClosed(QWidget *box, Qt::Key key)
{
    // The box owns the repeat: it goes with the box.
    const QPointer<QWidget> target(box);
    auto *repeat = new QTimer(box);
    QObject::connect(repeat, &QTimer::timeout, repeat, [repeat, target, key] {
        if (!target || !target->isVisible()) {
            repeat->stop();
            return;
        }
        QTest::keyClick(target.data(), key);
    });
    // Longer than the 100 ms of an animated click, which a press restarts.
    repeat->start(200);
    QTest::keyClick(box, key);
}

} // namespace uz::test
