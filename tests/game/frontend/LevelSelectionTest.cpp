// Level selection: lock covers from "TotalLevelUnlocked", the brief of each level, and the ways
// on to the loading screen and back to ship selection.
#include "FrontendWorld.h"

#include <climits>

#include "game/core/GameEnums.h"
#include "game/frontend/LevelSelectionScript.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

// Plays the level screen in its shipped scene and reads the outcome where it lands: visible
// objects, texts, static level state, the log, sounds and ad calls. A test fills the store through
// openWith(), which loads the scene and fetches the screen, then acts by tap(), backKey() or a
// direct buttoClick(). A scene change comes after a short delay, so tests look at the active scene
// around afterLeaving(). Tests that open the screen in a loop call fresh() for each case, since
// world and store would otherwise carry over.
class LevelSelection : public FrontendWorld {
protected:
    // The chosen level is static and outlives a world, so it goes back to 0 before the scene
    // loads. A failed ASSERT_NE ends only this helper, not the test that called it.
    void openWith(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        LevelSelectionScript::levelIndexNo = 0;
        open("LevelSelection", keys);
        screen = obj("LevelSelection").getComponent<LevelSelectionScript>();
        ASSERT_NE(screen, nullptr);
    }
    std::string tile(int n) { return "Canvas/Grid/Level" + std::to_string(n); }
    bool coverShown(int n) { return shown(tile(n) + "/Lock" + std::to_string(n)); }
    // Runs past the delay of a scene change. Tests that expect to stay wait here too, so that a
    // late change would be seen.
    void afterLeaving() { world().advance(0.12); }

    // Belongs to the scene loaded last; fresh() destroys that world, so use it again only after
    // the next openWith().
    LevelSelectionScript* screen = nullptr;
};

constexpr const char* kInfo = "Canvas/LevelSelectPoup/InfoPanel";

TEST_F(LevelSelection, LockCoversFollowTheStoredUnlockCount) {
    struct Case {
        const char* what;
        bool stored;
        int unlocked;
        int open; // levels 1..open have no cover
    };
    // The open count is the stored value plus one, held to 1..10: 3 gives 4, -4 gives 1, 10 stays
    // at 10. INT_MAX must give 10 as well, so the limit has to come before the addition, which
    // would overflow.
    const Case cases[] = {
        {"never written", false, 0, 1}, {"fresh install", true, 0, 1}, {"three done", true, 3, 4},
        {"as far as play goes", true, 8, 9}, {"nine", true, 9, 10}, {"beyond the last", true, 10, 10},
        {"negative", true, -4, 1}, {"largest", true, INT_MAX, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        LogCapture log;
        if (c.stored)
            openWith({{"TotalLevelUnlocked", c.unlocked}});
        else
            openWith();
        for (int n = 1; n <= 10; ++n) {
            EXPECT_EQ(coverShown(n), n > c.open) << "level " << n;
            EXPECT_TRUE(shown(tile(n))) << "level " << n;
        }
        // The log carries the stored number without those limits: the negative row expects -4 here
        // while one level is open.
        EXPECT_EQ(log.count("totallevelunlock=" + std::to_string(c.stored ? c.unlocked : 0)), 1);
    }
}

TEST_F(LevelSelection, EachTileLightsItsLevelsBestStars) {
    // Stored: level 1 three stars, 2 one, 3 two, 4 an odd value, 5 negative; the rest never sailed.
    openWith({{"TotalLevelUnlocked", 5}, {"LevelStars1", 3}, {"LevelStars2", 1}, {"LevelStars3", 2},
              {"LevelStars4", 7}, {"LevelStars5", -2}});
    // Stored values are held to 0..3, so 7 lights three stars and -2 none; levels with no stored
    // value light none.
    const int expected[] = {3, 1, 2, 3, 0, 0, 0, 0, 0, 0};
    for (int n = 1; n <= 10; ++n) {
        int lit = 0;
        for (int k = 1; k <= 3; ++k) {
            const std::string star = tile(n) + "/Stars/Star" + std::to_string(k);
            ASSERT_TRUE(shown(star)) << star << ": the empty slot";
            // Stars fill from the left.
            EXPECT_EQ(shown(star + "/Lit"), k <= expected[n - 1]) << star;
            lit += shown(star + "/Lit");
        }
        EXPECT_EQ(lit, expected[n - 1]) << "level " << n;
    }
}

TEST_F(LevelSelection, EveryLevelButtonShowsItsOwnBrief) {
    // The names of the content plan, one per level.
    const char* names[] = {"FIRST WATCH", "HARBOUR MOUTH", "SQUALL LINE", "BUSY WATER",   "THE DRAWBRIDGE",
                           "NIGHT CROSSING", "CLIFF WORKS", "THE LOCK",  "STORM HARBOUR", "GRAND REGATTA"};
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    // Nine unlocked opens all ten tiles, so no tap below ends in a lock pop-up.
    openWith({{"TotalLevelUnlocked", 9}});
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        LogCapture log;
        // Called for its effect: heard() stops both sources, which clears what the previous
        // round's close tap sounded.
        heard({"Button", "IngamePopUp"});
        tap(tile(n));
        EXPECT_EQ(LevelSelectionScript::levelIndexNo, n);
        EXPECT_EQ(GameEnums::currentLevel, n);
        EXPECT_EQ(screen->numver, n);
        EXPECT_EQ(log.count(words[n - 1]), 1);
        EXPECT_TRUE(shown(kInfo));
        EXPECT_TRUE(shown("Canvas/Shade"));
        EXPECT_TRUE(shown(std::string(kInfo) + "/PlayButton"));
        EXPECT_EQ(text(std::string(kInfo) + "/Header/Line1"), "LEVEL " + std::to_string(n) + " - " + names[n - 1]);
        EXPECT_FALSE(text(std::string(kInfo) + "/Line2").empty());
        EXPECT_FALSE(text(std::string(kInfo) + "/Line3").empty());
        EXPECT_EQ(heard({"Button", "IngamePopUp"}), (std::map<std::string, int>{{"Button", 1}, {"IngamePopUp", 1}}));
        tap(std::string(kInfo) + "/CloseBtn");
        EXPECT_FALSE(shown(kInfo));
        EXPECT_FALSE(shown("Canvas/Shade"));
        // Checked by activeSelf, since a closed panel hides its children anyway; this shows that
        // the line itself was switched off.
        EXPECT_FALSE(obj(std::string(kInfo) + "/Line2").activeSelf());
    }
    EXPECT_EQ(ads("HideBanner"), 20); // every press, close included
}

TEST_F(LevelSelection, ALockedLevelsCoverOpensTheLockedPopUpInsteadOfTheBrief) {
    openWith({{"TotalLevelUnlocked", 2}});
    tap(tile(5));
    // Still 0: a refused tile leaves no level chosen.
    EXPECT_EQ(LevelSelectionScript::levelIndexNo, 0);
    EXPECT_FALSE(shown(kInfo));
    EXPECT_TRUE(shown("Canvas/LevelLocked/LockedPanel"));
    tap("Canvas/LevelLocked/LockedPanel/Card/OkBtn");
    EXPECT_FALSE(shown("Canvas/LevelLocked/LockedPanel"));
    tap(tile(10)); // the last level is not opened by play
    EXPECT_TRUE(shown("Canvas/ComingSoonPopup/ComingSoonPanel"));
}

TEST_F(LevelSelection, NextWritesTheChosenLevelAndAsksForTheLoadingScreen) {
    openWith({{"TotalLevelUnlocked", 2}});
    tap(tile(3));
    LogCapture log;
    heard({"Button"});
    tap(std::string(kInfo) + "/PlayButton");
    EXPECT_EQ(log.count("PLay Button"), 1);
    EXPECT_EQ(LevelSelectionScript::levelIndexNo, 3);
    EXPECT_EQ(world().find("SoundManager/Music")->getComponent<AudioSource>()->volume(), 0.0f);
    EXPECT_TRUE(shown("Canvas/Shade"));
    EXPECT_TRUE(shown("Canvas/Waiting"));
    EXPECT_EQ(GameManager::buttonClick, gameSates::ingame);
    EXPECT_EQ(heard({"Button"})["Button"], 1);
    // Still the old scene: the change stays pending until afterLeaving() lets its delay run out.
    EXPECT_EQ(world().engine().scenes().activeName(), "LevelSelection");
    afterLeaving();
    EXPECT_EQ(world().engine().scenes().activeName(), "Loading");
}

TEST_F(LevelSelection, NextGoesNowhereWithoutAnOpenChosenLevel) {
    struct Case {
        const char* what;
        int chosen;
    };
    for (const Case& c : {Case{"nothing chosen", 0}, Case{"a locked level", 5}, Case{"no such level", 11}}) {
        SCOPED_TRACE(c.what);
        openWith({{"TotalLevelUnlocked", 2}});
        // Set straight into the static, as no tile tap would choose level 5 or 11 here.
        LevelSelectionScript::levelIndexNo = c.chosen;
        screen->buttoClick("nextBtn");
        afterLeaving();
        EXPECT_EQ(world().engine().scenes().activeName(), "LevelSelection");
        EXPECT_FALSE(shown("Canvas/Waiting"));
        fresh();
    }
}

TEST_F(LevelSelection, BackKeyClosesTheOpenPopUpFirstThenLeavesForShipSelection) {
    struct Case {
        const char* what;
        const char* open;  // tapped before the back key
        const char* panel; // closed by the first press
    };
    const Case cases[] = {
        {"brief", "Canvas/Grid/Level1", kInfo},
        {"locked", "Canvas/Grid/Level4", "Canvas/LevelLocked/LockedPanel"},
        {"coming soon", "Canvas/Grid/Level10", "Canvas/ComingSoonPopup/ComingSoonPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no unlock count given, level 1 alone is open, so the three tiles lead to three
        // different pop-ups.
        openWith();
        tap(c.open);
        ASSERT_TRUE(shown(c.panel));
        backKey();
        EXPECT_FALSE(shown(c.panel));
        EXPECT_FALSE(shown("Canvas/Shade"));
        afterLeaving();
        EXPECT_EQ(world().engine().scenes().activeName(), "LevelSelection");
        EXPECT_EQ(ads("ShowInterstitial"), 0);
        backKey();
        backKey(); // a second press while leaving starts nothing more
        // Two presses, one ad: once leaving has begun, the key has no further effect.
        EXPECT_EQ(ads("ShowInterstitial"), 1);
        EXPECT_EQ(GameManager::buttonClick, gameSates::menu);
        EXPECT_TRUE(shown("Canvas/Waiting"));
        afterLeaving();
        EXPECT_EQ(world().engine().scenes().activeName(), "ShipSelection");
        fresh();
    }
}

TEST_F(LevelSelection, StartShowsCoinsBannerAndFadesIn) {
    // The value is stored after the game state's first frame, so 4321 replaces the starting coins.
    openWith({{"TotalCoins", 4321}});
    EXPECT_EQ(text("Canvas/TopBar/CoinBox/Coins"), "4321");
    EXPECT_EQ(ads("ShowBanner TopRight"), 1);
    Image& fade = *obj("Canvas/Fade").getComponent<Image>();
    world().advance(1.0);
    EXPECT_GT(fade.color().a, 0.0f);
    EXPECT_LT(fade.color().a, 0.5f); // ease-out: most of the way after a third of the time
    // 1.0 and 2.1 add up to just over three seconds, enough for the fade to end and its object to
    // switch off.
    world().advance(2.1);
    EXPECT_FALSE(obj("Canvas/Fade").activeSelf());
}

TEST_F(LevelSelection, AnyOtherNameOnlyHidesTheBanner) {
    // All levels are open, so a lock cannot be what keeps the brief shut.
    openWith({{"TotalLevelUnlocked", 9}});
    // The match is exact: "Level3" is a tile's object name, yet as a button name it does nothing,
    // and 0 and 11 fall just outside the ten levels.
    for (const char* name : {"level0", "level11", "Level3", "level", "play", ""}) {
        SCOPED_TRACE(name);
        heard({"Button", "IngamePopUp"});
        screen->buttoClick(name);
        EXPECT_FALSE(shown(kInfo));
        EXPECT_FALSE(shown("Canvas/Shade"));
        EXPECT_EQ(screen->numver, 0);
        EXPECT_EQ(heard({"Button", "IngamePopUp"}), (std::map<std::string, int>{{"Button", 0}, {"IngamePopUp", 0}}));
    }
    world().advance(0.2);
    EXPECT_EQ(world().engine().scenes().activeName(), "LevelSelection");
    EXPECT_EQ(ads("HideBanner"), 6);
}

TEST_F(LevelSelection, DummyTextFillsEveryLineWithComingSoon) {
    openWith();
    // Fills the texts without opening the panel; obj() also finds inactive objects, so they can be
    // read.
    screen->showLevelInfoDummyText();
    for (const char* line : {"Header/Line1", "Line2", "Line3"})
        EXPECT_EQ(text(std::string(kInfo) + "/" + line), "Coming Soon") << line;
}

} // namespace
} // namespace hp::test
