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
        sending counts once), and for the first value seen. Remembers the value. Audio thread. */
    bool takeChange (float value) noexcept;

    /** True when takeChange would return true for this value; changes nothing. Any thread. */
    bool wouldChange (float value) const noexcept;

    /** After a restore: a port never read before counts as having been seen at its default, so
        a host that left it there (one whose session has no value for it) keeps the state's
        value, and one that set it otherwise has its value win. Not on the audio thread while it
        runs (LV2's instantiation class). */
    void restored (float defaultValue) noexcept;

private:
    static constexpr std::uint64_t unseen = 1ull << 32;

    static std::uint64_t bitsOf (float value) noexcept;

    std::atomic<std::uint64_t> lastSeen { unseen };
};
