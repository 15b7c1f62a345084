#include "ValueSmoother.h"

#include <gtest/gtest.h>

#include <cmath>

// Once settled the processor holds the smoother's next output instead of stepping it, so the
// recursion must from then on stay far below a float's resolution away from that held value.
TEST (ValueSmoother, SettlesAndThenStaysWhereItIsHeld)
{
    for (const auto sampleRate : { 1000.0, 11025.0, 44100.0, 192000.0, 768000.0 })
    {
        for (const auto target : { 0.0, 0.001, 1.0, 1.7000000476837158, 2.0 })
        {
            ValueSmoother smoother;
            smoother.setCutOff (sampleRate, 100.0);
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

// A fresh preparation starts the wet gain and the cut-off at their values, with no glide from
// wherever the smoother was.
TEST (ValueSmoother, SettlingAtAValueHoldsIt)
{
    for (const auto sampleRate : { 1000.0, 44100.0, 768000.0 })
    {
        for (const auto value : { 0.0, 3.16e-7, 0.02, 9.9034875525361272 })
        {
            ValueSmoother smoother;
            smoother.setCutOff (sampleRate, 30.0);
            smoother.settleAt (value);
            EXPECT_TRUE (smoother.isSettledAt (value)) << "rate " << sampleRate << ", value " << value;
            auto state = smoother.getState();

            for (int i = 0; i < 1000; ++i)
                ASSERT_EQ ((float) smoother.step (value, state), (float) value) << "rate " << sampleRate << ", value " << value << ", step " << i;
        }
    }
}

// The wet gain and the cut-off's logarithm follow automation through the 30 Hz smoother: a step
// is all but complete after 30 ms, at every rate.
TEST (ValueSmoother, ThirtyHertzSettlesWithinAboutThirtyMilliseconds)
{
    for (const auto sampleRate : { 11025.0, 44100.0, 192000.0 })
    {
        ValueSmoother smoother;
        smoother.setCutOff (sampleRate, 30.0);
        auto state = smoother.getState();
        auto out = 0.0;

        for (int i = 0; i < (int) (0.03 * sampleRate); ++i)
            out = smoother.step (1.0, state);

        EXPECT_NEAR (out, 1.0, 0.03) << "rate " << sampleRate;
    }
}
