#include "Lv2PortWatch.h"

#include <cstring>

std::uint64_t Lv2PortWatch::bitsOf (float value) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

bool Lv2PortWatch::takeChange (float value) noexcept
{
    return lastSeen.exchange (bitsOf (value), std::memory_order_relaxed) != bitsOf (value);
}

bool Lv2PortWatch::wouldChange (float value) const noexcept
{
    return lastSeen.load (std::memory_order_relaxed) != bitsOf (value);
}

void Lv2PortWatch::restored (float defaultValue) noexcept
{
    auto expected = unseen;
    lastSeen.compare_exchange_strong (expected, bitsOf (defaultValue), std::memory_order_relaxed);
}
