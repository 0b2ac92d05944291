// The levels sailed by the autopilot with the easy helm on: proportional thrust and knocks that
// cost by their speed still bring the ship into the berth with the medals.
#include <gtest/gtest.h>

#include <string>

#include "SailedLevel.h"
#include "game/ship/BoatController.h"
#include "platform/store/GameStore.h"

namespace hp::test {
namespace {

class EasyHelmFlow : public ::testing::TestWithParam<int> {};

TEST_P(EasyHelmFlow, TheAutopilotParksWithTheEasyHelmOn) {
    const int n = GetParam();
    SailedLevel run;
    GameStore::setInt(BoatController::kEasyHelmKey, 1);
    ASSERT_NO_FATAL_FAILURE(run.open(n, n - 1));
    run.sail(1.0f / 60.0f, 200.0);
    ASSERT_NO_FATAL_FAILURE(run.expectWon());
}

// Level 3's squall route is tuned to the game's own throttle and is left out until it is retuned
// for both.
INSTANTIATE_TEST_SUITE_P(Levels, EasyHelmFlow, ::testing::Values(1, 2, 4, 5, 6, 7, 8, 9, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace hp::test
