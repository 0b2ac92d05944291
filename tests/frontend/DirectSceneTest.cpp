/*
 * Checks that a scene name of "Level" and a positive number sets levelIndexNo, while other names
 * leave it as it was.
 */
#include <gtest/gtest.h>

#include "frontend/FrontendClasses.h"
#include "frontend/LevelSelectionScript.h"

namespace hp {
namespace {

TEST(DirectScene, ALevelStartedByNameBecomesTheChosenLevel) {
    struct Case {
        const char* scene;
        int expected;
    };
    for (const Case& c : {Case{"Level2", 2}, Case{"Level10", 10}, Case{"Level", 7}, Case{"Level0", 7},
                          Case{"Level3b", 7}, Case{"Menu", 7}, Case{"SeaTrial", 7}}) {
        // Set anew for each case, so a 7 afterwards means the name was refused.
        LevelSelectionScript::levelIndexNo = 7;
        chooseLevelForScene(c.scene);
        EXPECT_EQ(LevelSelectionScript::levelIndexNo, c.expected) << c.scene;
    }
}

} // namespace
} // namespace hp
