#pragma once

#include <chrono>

namespace uz {

// Monotonic time, the only time the game reads. Durations are differences of
// two readings; the time of day is never used, so a run across midnight or a
// change of the system clock changes nothing.
class Clock
{
public:
    using Duration = std::chrono::milliseconds;
    virtual ~Clock() = default;
    virtual Duration now() const = 0;
};

// std::chrono::steady_clock, for the game and the tool.
class SteadyClock final : public Clock
{
public:
    Duration now() const override;
};

} // namespace uz
