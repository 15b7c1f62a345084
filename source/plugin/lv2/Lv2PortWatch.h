#pragma once

#include <atomic>
#include <cstdint>

/** What a control input held when the adapter last read it, so that only a change of the host's
    value acts: a value set through the atom port, the window or a restored state then stays
    until the host moves the port again. run() reads and updates it; save() may read it at the
    same time. Lock-free. */
class Lv2PortWatch final
{
public:
    /** True when the value differs from the one last seen (bit for bit, so a NaN the host keeps
        sending counts once), and always for the first value seen, unless a restore asked to take
        the first value as seen. Remembers the value. Audio thread. */
    bool takeChange (float value) noexcept;

    /** True when takeChange would return true for this value; changes nothing. Any thread. */
    bool wouldChange (float value) const noexcept;

    /** After a restore: a port never read before takes its first value as already seen, so the
        host's values from before the state (its defaults) do not override the state. Not on the
        audio thread while it runs (LV2's instantiation class). */
    void restored() noexcept;

private:
    static constexpr std::uint64_t unseen = 1ull << 32;
    static constexpr std::uint64_t seeNextAsSeen = 1ull << 33;

    static std::uint64_t bitsOf (float value) noexcept;

    std::atomic<std::uint64_t> lastSeen { unseen };
};
