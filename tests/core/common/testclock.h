#pragma once

#include "core/common/clock.h"

namespace uz::test {

// A clock that moves on by a fixed step at every reading, so that an
// operation reading it twice lasts exactly one step.
class StepClock final : public Clock
{
public:
    explicit StepClock(Duration step)
        : m_step(step)
    {
    }
    Duration now() const override
    {
        m_now += m_step;
        return m_now;
    }

private:
    Duration m_step;
    mutable Duration m_now = Duration::zero();
};

} // namespace uz::test
