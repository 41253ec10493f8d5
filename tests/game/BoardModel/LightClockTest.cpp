// A light's clock jumped to a frame agrees with the clock stepped there frame by frame.
#include <gtest/gtest.h>

#include "game/Board/LightClock.h"

TEST(LightClock, JumpingLandsWhereSteppingDoes) {
    for (int start : {-7, 0, 13}) {
        for (int target : {-3, 0, 59, 60, 61, 330, 12345, (1 << 20) + 500}) {
            Board::LightClock jumped(start), stepped(start);
            jumped.UpdateTo(target);
            while (stepped.Frame() < target)
                stepped.Update();
            // And they stay together afterwards, across the next switches.
            for (int f = 0; f < 600; ++f) {
                ASSERT_EQ(jumped.IsRed(), stepped.IsRed()) << start << " " << target << " +" << f;
                ASSERT_EQ(jumped.Frame(), stepped.Frame());
                jumped.Update();
                stepped.Update();
            }
        }
    }
}
