#include "MixSmoother.h"

#include <gtest/gtest.h>

#include <cmath>

// Once settled the processor holds the smoother's next output instead of stepping it, so the
// recursion must from then on stay far below a float's resolution away from that held value.
TEST (MixSmoother, SettlesAndThenStaysWhereItIsHeld)
{
    for (const auto sampleRate : { 1000.0, 11025.0, 44100.0, 192000.0, 768000.0 })
    {
        for (const auto target : { 0.0, 0.001, 1.0, 1.7000000476837158, 2.0 })
        {
            MixSmoother smoother;
            smoother.setSampleRate (sampleRate);
            const auto run = [&smoother] (double in, int steps)
            {
                auto state = smoother.getState();

                for (int i = 0; i < steps; ++i)
                    smoother.step (in, state);

                smoother.setState (state);
            };

            run (target < 1.0 ? 2.0 : 0.0, (int) sampleRate);
            ASSERT_FALSE (smoother.isSettledAt (target)) << "rate " << sampleRate << ", target " << target;

            int steps = 0;

            for (; steps < (int) sampleRate && ! smoother.isSettledAt (target); ++steps)
                run (target, 1);

            EXPECT_LT (steps, (int) (0.15 * sampleRate)) << "rate " << sampleRate << ", target " << target;

            const auto held = smoother.nextOutput (target);
            EXPECT_NEAR (held, target, 1.0e-9) << "rate " << sampleRate << ", target " << target;
            auto state = smoother.getState();

            for (int i = 0; i < (int) sampleRate; ++i)
                ASSERT_NEAR (smoother.step (target, state), held, 1.0e-8) << "rate " << sampleRate << ", target " << target << ", step " << i;
        }
    }
}
