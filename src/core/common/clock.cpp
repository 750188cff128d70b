/*
 * Converts steady-clock ticks to whole milliseconds, dropping any fraction.
 */
#include "core/common/clock.h"

namespace uz {

Clock::Duration SteadyClock::now() const
{
    return std::chrono::duration_cast<Duration>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace uz
