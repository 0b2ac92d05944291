/*
 * Checks two start-up helpers: one takes the chosen level from a scene's name, the other stores
 * the menu's defaults on a first run only.
 */
#include <gtest/gtest.h>

#include "game/frontend/FrontendClasses.h"
#include "game/frontend/LevelSelectionScript.h"
#include "platform/store/GameStore.h"

namespace hp {
namespace {

TEST(DirectScene, ALevelStartedByNameBecomesTheChosenLevel) {
    struct Case {
        const char* scene;
        int expected;
    };
    for (const Case& c : {Case{"Level2", 2}, Case{"Level10", 10}, Case{"Level", 7}, Case{"Level0", 7},
                          Case{"Level3b", 7}, Case{"Menu", 7}, Case{"SeaTrial", 7}}) {
        // Reset for each row, because the index is static: a name without a plain positive number
        // after "Level" must leave the 7 untouched, as "Level3b" does.
        LevelSelectionScript::levelIndexNo = 7;
        chooseLevelForScene(c.scene);
        EXPECT_EQ(LevelSelectionScript::levelIndexNo, c.expected) << c.scene;
    }
}

TEST(DirectScene, TheMenusFirstRunSettingsAreWrittenOnceOnly) {
    Prefs prefs = Prefs::inMemory();
    GameStore::install(&prefs);
    applyMenuDefaults();
    for (const auto& [key, value] : {std::pair{"Control", 0}, {"TotalLevelUnlocked", 0}, {"LevelSelected", 1},
                                     {"Music", 1}, {"FirstRun", 1}})
        EXPECT_TRUE(prefs.hasKey(key) && prefs.getInt(key) == value) << key;
    prefs.setInt("Music", 0);
    prefs.setInt("TotalLevelUnlocked", 4);
    applyMenuDefaults(); // a second launch changes nothing
    EXPECT_EQ(prefs.getInt("Music"), 0);
    EXPECT_EQ(prefs.getInt("TotalLevelUnlocked"), 4);
    // The store was given a pointer to the local prefs, so it is cleared before they go out of
    // scope.
    GameStore::install(nullptr);
}

} // namespace
} // namespace hp
