#pragma once
// One level sailed by the autopilot the way the game plays it: the first scene (the game state
// and its purse), the level, frames until the complete screen has stood a while, and the outcome
// every level shares (the captain's arrival speech among it). Each flow test adds what its own
// level must do on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChosenLevel.h"
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/app/Autopilot.h"
#include "platform/app/InputScript.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Log.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"

namespace hp::test {

class SailedLevel {
  public:
    TestWorld world;
    IngameUiManager* hud = nullptr;
    int purse = 0;              ///< coins before the level
    double parkedAt = -1.0;     ///< game clock (real seconds of frames) when the level was won
    double shownAt = -1.0;      ///< when the complete screen came up
    float lowestHull = 1.0f;    ///< the hull gauge at its emptiest
    hp::LogCapture log;         ///< from before the level, so the captain's lines are in it

    /// Opens the first scene, marks `unlocked` levels as won and loads level `n`.
    void open(int n, int unlocked) {
        registerGameClasses();
        chosen_.emplace(n);
        world.load("Splash");
        purse = GameStore::getInt("TotalCoins");
        GameStore::setInt("TotalLevelUnlocked", unlocked);
        world.load("Level" + std::to_string(n));
        ASSERT_EQ(world.loader().lastErrors(), std::vector<std::string>{});
        hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->levelCompleteScreen.get(), nullptr);
    }

    double now() { return world.engine().time().unscaledTime; }

    /// Frames of `dt` until `linger` seconds after the complete screen, or the clock reaches
    /// `limit`; `watch` looks at each frame before the outcome is noted.
    void sail(float dt, double limit, double linger = 4.0, const std::function<void()>& watch = {}) {
        if (!pilot_) {
            hands_ = std::make_unique<InputScriptPlayer>(world.engine(), world.input(), world.host().ui(),
                                                         std::vector<InputCommand>{});
            pilot_ = std::make_unique<Autopilot>(world.engine(), *hands_);
        }
        while (now() < limit && (shownAt < 0.0 || now() < shownAt + linger)) {
            world.frame(dt);
            if (watch) watch();
            lowestHull = std::min(lowestHull, hud->damageBar->fillAmount());
            if (parkedAt < 0.0 && hud->isGameOver) parkedAt = now();
            if (shownAt < 0.0 && hud->levelCompleteScreen->activeSelf()) shownAt = now();
        }
    }

    /// Parked, the complete screen up, fuel to spare, three medals paid into the purse.
    void expectWon() {
        ASSERT_GE(parkedAt, 0.0) << "the ship never settled in the berth";
        ASSERT_FALSE(hud->levelFailedScreen && hud->levelFailedScreen->activeSelf());
        EXPECT_TRUE(pilot_->arrived());
        ASSERT_GE(shownAt, 0.0) << "no complete screen after parking";
        ::testing::Test::RecordProperty("parkedAt", std::to_string(parkedAt));
        ::testing::Test::RecordProperty("fuelLeft", std::to_string(hud->newValue));
        EXPECT_GT(hud->newValue, 0.1f) << "fuel to spare";
        EXPECT_EQ(hud->coins, 300) << "three medals on the course";
        EXPECT_EQ(GameStore::getInt("TotalCoins"), purse + hud->total_coins);
        EXPECT_GE(log.count("inside captainArrival"), 1) << "the captain greets the berth";
    }

  private:
    std::optional<ChosenLevel> chosen_;
    std::unique_ptr<InputScriptPlayer> hands_;
    std::unique_ptr<Autopilot> pilot_;
};

} // namespace hp::test
