// Ship selection: the carousel and its arrows, purchase with coins, reward-video unlocks, the
// choice that travels in "TruckID", the camera's glide and the one-time download reward.
#include "FrontendWorld.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "game/frontend/UpgradeScript.h"
#include "game/frontend/upgradeCameraScript.h"
#include "platform/services/Application.h"
#include "platform/ui/Image.h"

namespace hp::test {
namespace {

constexpr const char* kOwned = "Canvas/Deck/Owned";
constexpr const char* kLocked = "Canvas/Deck/Locked";
constexpr const char* kPrice = "Canvas/Deck/PriceTag/Price";

// The tests call openWith() first, which fills both pointers. They belong to the scene it opened,
// so they are not to be used after another scene load.
class ShipSelection : public FrontendWorld {
protected:
    // The keys are stored values that the screen finds when it starts. The function returns void
    // because the ASSERT macros require it.
    void openWith(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        open("ShipSelection", keys);
        screen = obj("ShipSelection").getComponent<UpgradeScript>();
        camera = upgradeCameraScript::instance.get();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(camera, nullptr);
    }
    int store(const std::string& key) { return world().prefs().getInt(key); }
    // Ships count from 0 in the code but from 1 in the scene's object names, so ship 0 has the
    // card "Info1", and likewise "Berth1" and "View1".
    std::string info(int ship) { return "Canvas/InfoCard/Info" + std::to_string(ship + 1); }
    const std::string& modelState(int ship) {
        return obj("Harbour/Berth" + std::to_string(ship + 1)).getComponent<Animator>()->stateName();
    }
    // Calls the screen's handler directly, whereas tap() goes through the control in the scene.
    // With times at 0 nothing is pressed, which some table rows use to check the opening state
    // alone.
    void press(const char* name, int times = 1) {
        for (int i = 0; i < times; ++i) screen->onButtonClick(name);
    }

    UpgradeScript* screen = nullptr;
    upgradeCameraScript* camera = nullptr;
};

TEST_F(ShipSelection, AFreshInstallShowsTheFreeShipAndWritesTheWatchCountsOnce) {
    openWith();
    EXPECT_EQ(text(kPrice), "Free");
    EXPECT_TRUE(shown(kOwned));
    EXPECT_FALSE(shown(kLocked));
    EXPECT_FALSE(shown("Canvas/LeftArrow"));
    EXPECT_TRUE(shown("Canvas/RightArrow"));
    EXPECT_TRUE(shown(info(0)));
    EXPECT_EQ(text("Canvas/TopBar/CoinBox/Coins"), "100000");
    EXPECT_EQ(ads("ShowBanner TopRight"), 1);
    EXPECT_TRUE(world().prefs().hasKey("RateDone"));
    // Indexed by ship: the free ship needs no watches, the others 3, 5, 7 and 9.
    const int counts[] = {0, 3, 5, 7, 9};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store(UpgradeScript::videoCountKey(i)), counts[i]) << i;
    press("rightArrow");
    EXPECT_EQ(text(kPrice), "5000");
    EXPECT_TRUE(shown(kLocked));
    EXPECT_FALSE(shown(kOwned));
    // These keys count from 1, so "Train2" is ship 1, whose first-visit count is 3. Storing 1
    // makes a second writing visible, as it would bring the 3 back.
    world().prefs().setInt("Train2_video_count", 1);
    world().load("ShipSelection");
    world().frame();
    EXPECT_EQ(store("Train2_video_count"), 1); // a second visit leaves the counts alone
}

TEST_F(ShipSelection, ArrowsStepThroughTheFiveShipsWithoutWrapping) {
    struct Case {
        const char* what;
        int stored; // "TruckID" at start
        const char* arrow;
        int presses;
        int ship;
        bool left, right;
    };
    // A stored choice outside 0 to 4 is brought to the nearer end: 9 opens at ship 4, so one press
    // to the left gives 3, and -2 opens at ship 0.
    const Case cases[] = {
        {"left at the first", 0, "leftArrow", 1, 0, false, true},
        {"one right", 0, "rightArrow", 1, 1, true, true},
        {"past the last", 0, "rightArrow", 6, 4, true, false},
        {"start at the last", 4, "rightArrow", 0, 4, true, false},
        {"right at the last", 4, "rightArrow", 2, 4, true, false},
        {"back to the first", 3, "leftArrow", 5, 0, false, true},
        {"odd stored choice", 9, "leftArrow", 1, 3, true, true},
        {"negative stored choice", -2, "rightArrow", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        openWith({{"TruckID", c.stored}});
        // Read only to discard what has sounded so far, so that the later reading counts just the
        // presses of this row.
        heard({"PopUp"});
        press(c.arrow, c.presses);
        EXPECT_EQ(screen->truckIndex, c.ship);
        EXPECT_EQ(camera->camIndex, c.ship);
        EXPECT_EQ(shown("Canvas/LeftArrow"), c.left);
        EXPECT_EQ(shown("Canvas/RightArrow"), c.right);
        // The sound goes with the press and not with the step: six presses from ship 0 move only
        // four places but are heard six times.
        EXPECT_EQ(heard({"PopUp"})["PopUp"], c.presses);
        // The cards and the models are checked after a frame has run, the indices and arrows
        // straight after the presses.
        world().frame();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(info(i)), i == c.ship) << "info " << i;
        EXPECT_EQ(modelState(c.ship), "up");
    }
}

TEST_F(ShipSelection, TheShipLeavingTheShowPlaysDownAndTheNewOneUp) {
    openWith();
    // Two steps within one frame: ship 1 is merely passed over, yet it must end up "down" like
    // ship 0.
    press("rightArrow", 2);
    world().frame();
    EXPECT_EQ(modelState(0), "down");
    EXPECT_EQ(modelState(1), "down");
    EXPECT_EQ(modelState(2), "up");
}

TEST_F(ShipSelection, BuyingWithCoins) {
    struct Case {
        const char* what;
        int coins;
        int ship;
        int price; // authored for that ship
        int coinsAfter;
        bool owned;
        int buy, nec; // effects heard
        bool storePopUp;
    };
    // The price itself is enough and one coin less is not. A price of 0 is a valid purchase that
    // leaves the balance alone, while a negative one is refused silently: no sound, no pop-up and
    // no coins credited.
    const Case cases[] = {
        {"exactly the price", 15000, 2, 15000, 0, true, 1, 0, false},
        {"plenty", 100000, 1, 5000, 95000, true, 1, 0, false},
        {"one coin short", 14999, 2, 15000, 14999, false, 0, 1, true},
        {"nothing", 0, 4, 80000, 0, false, 0, 1, true},
        {"negative balance", -10, 1, 5000, -10, false, 0, 1, true},
        {"free but locked", 0, 3, 0, 0, true, 1, 0, false},
        {"negative price", 500, 1, -100, 500, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        openWith({{"TotalCoins", c.coins}});
        // Set before the arrows bring the ship into show, so that the price tag and the purchase
        // both work with this value.
        screen->truckPrice[static_cast<std::size_t>(c.ship)] = c.price;
        press("rightArrow", c.ship);
        heard({"Buy", "NotEnough"});
        press("buyBtn");
        EXPECT_EQ(store("TotalCoins"), c.coinsAfter);
        // Two keys differ only in the case of their last letter. "TruckId" plus a number is a
        // ship's lock, 1 for locked and 0 for owned, whereas "TruckID" holds the number of the
        // chosen ship. Buying changes both, a refused purchase neither.
        EXPECT_EQ(store("TruckId" + std::to_string(c.ship)), c.owned ? 0 : 1);
        EXPECT_EQ(store("TruckID"), c.owned ? c.ship : 0);
        // Starts at 1 because ship 0 is free and has no lock to keep.
        for (int other = 1; other < 5; ++other) {
            if (other == c.ship) continue;
            EXPECT_EQ(store("TruckId" + std::to_string(other)), 1) << other;
        }
        // The maps are compared whole, so a sound that was not heard must be present with a count
        // of 0.
        EXPECT_EQ(heard({"Buy", "NotEnough"}), (std::map<std::string, int>{{"Buy", c.buy}, {"NotEnough", c.nec}}));
        EXPECT_EQ(shown("Canvas/StorePanel/NotEnough"), c.storePopUp);
        EXPECT_EQ(text("Canvas/TopBar/CoinBox/Coins"), std::to_string(c.coinsAfter));
        EXPECT_EQ(text(kPrice), c.owned ? "Select" : std::to_string(c.price));
        EXPECT_EQ(shown(kOwned), c.owned);
    }
}

TEST_F(ShipSelection, AnOwnedShipIsNotSoldTwice) {
    // The balance covers the 15000 for ship 2, so only the ownership stored here can be what
    // prevents the sale.
    openWith({{"TotalCoins", 20000}, {"TruckId2", 0}});
    press("rightArrow", 2);
    heard({"Buy"});
    press("buyBtn");
    EXPECT_EQ(store("TotalCoins"), 20000);
    EXPECT_EQ(heard({"Buy"})["Buy"], 0);
}

TEST_F(ShipSelection, TheBuyControlsOfTheScreenConfirmAndClose) {
    struct Case {
        int coins;
        bool bought;
    };
    // Ship 1 costs 5000: 6000 coins leave 1000, while 4999 are one short and bring up the store
    // pop-up instead. The confirmation closes either way.
    for (const Case& c : {Case{6000, true}, Case{4999, false}}) {
        SCOPED_TRACE(c.coins);
        fresh();
        openWith({{"TotalCoins", c.coins}});
        tap("Canvas/RightArrow");
        tap("Canvas/Deck/Locked/BuyBtn");
        ASSERT_TRUE(shown("Canvas/BuyPanel/BuyConfirm"));
        tap("Canvas/BuyPanel/BuyConfirm/Card/YesBtn");
        EXPECT_FALSE(shown("Canvas/BuyPanel/BuyConfirm"));
        EXPECT_EQ(store("TotalCoins"), c.bought ? c.coins - 5000 : c.coins);
        EXPECT_EQ(store("TruckId1"), c.bought ? 0 : 1);
        EXPECT_EQ(shown(kOwned), c.bought);
        EXPECT_EQ(shown("Canvas/StorePanel/NotEnough"), !c.bought);
        if (!c.bought) {
            tap("Canvas/StorePanel/NotEnough/Card/OkBtn");
            EXPECT_FALSE(shown("Canvas/StorePanel/NotEnough"));
        }
    }
}

TEST_F(ShipSelection, AnyOtherNameOnlyRefreshesTheLockPanelsAndUpdateCoinTheLabel) {
    openWith();
    press("rightArrow");
    ASSERT_TRUE(shown(kLocked));
    world().prefs().setInt("TruckId1", 0); // unlocked elsewhere while the screen is up
    world().prefs().setInt("TotalCoins", 77);
    // A name the handler has no action for still brings the lock panels up to date with the store.
    // The coin label keeps its old 100000 until UpdateCoin() is called.
    press("fortuneWheel");
    EXPECT_TRUE(shown(kOwned));
    EXPECT_EQ(text(kPrice), "Select");
    EXPECT_EQ(screen->truckIndex, 1);
    EXPECT_EQ(world().engine().scenes().activeName(), "ShipSelection");
    EXPECT_EQ(text("Canvas/TopBar/CoinBox/Coins"), "100000");
    screen->UpdateCoin();
    EXPECT_EQ(text("Canvas/TopBar/CoinBox/Coins"), "77");
}

TEST_F(ShipSelection, RewardWatchesUnlockAShipAtZeroLeft) {
    struct Case {
        int ship;
        int watches; // needed with the first-visit counts
    };
    // Each watch takes one off the stored count and the ship unlocks as it reaches 0. For ship 1
    // the count goes 3, 2, 1 with the lock still on, and the third watch opens it.
    for (const Case& c : {Case{1, 3}, Case{2, 5}, Case{3, 7}, Case{4, 9}}) {
        SCOPED_TRACE(c.ship);
        fresh();
        openWith();
        press("rightArrow", c.ship);
        const std::string count = UpgradeScript::videoCountKey(c.ship);
        // Stops one watch short, to show that a count of 1 still leaves the ship locked.
        press("RewardWatch", c.watches - 1);
        EXPECT_EQ(store(count), 1);
        EXPECT_EQ(store(UpgradeScript::lockKey(c.ship)), 1);
        EXPECT_TRUE(shown(kLocked));
        press("RewardWatch");
        EXPECT_EQ(store(count), 0);
        EXPECT_EQ(store(UpgradeScript::lockKey(c.ship)), 0);
        EXPECT_TRUE(shown(kOwned));
        EXPECT_EQ(text(kPrice), "Select");
        EXPECT_EQ(store("TruckID"), 0); // watching chooses nothing
        EXPECT_EQ(ads("ShowRewardedAd"), c.watches);
    }
    // "TruckID" is still 0, so the screen opens on the free ship. Its count starts at 0, so one
    // watch takes it to -1 and its lock value stays 0.
    openWith();
    press("RewardWatch"); // the free ship's count simply goes on down
    EXPECT_EQ(store("Train1_video_count"), -1);
    EXPECT_EQ(store("TruckId0"), 0);
}

TEST_F(ShipSelection, PlayChoosesAnOwnedShipOnlyAndLeavesForLevelSelection) {
    openWith({{"TruckId3", 0}});
    press("rightArrow", 2);
    heard({"NotEnough"});
    press("playBtn"); // ship 2 is locked
    EXPECT_EQ(heard({"NotEnough"})["NotEnough"], 1);
    // Longer than the 0.12 s in which the permitted departure below reaches the next scene, so a
    // departure begun by the locked ship would show here.
    world().advance(0.2);
    EXPECT_EQ(world().engine().scenes().activeName(), "ShipSelection");
    EXPECT_EQ(store("TruckID"), 0);
    press("rightArrow");
    tap("Canvas/Deck/Owned/PlayBtn");
    EXPECT_EQ(store("TruckID"), 3);
    // Playing ship 3 stores the choice but leaves all the locks as they were: 0 for ships 0 and 3,
    // 1 for the rest.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store("TruckId" + std::to_string(i)), i == 0 || i == 3 ? 0 : 1) << i;
    EXPECT_TRUE(shown("Canvas/Shade"));
    EXPECT_TRUE(shown("Canvas/Waiting"));
    world().advance(0.12);
    EXPECT_EQ(world().engine().scenes().activeName(), "LevelSelection");
}

TEST_F(ShipSelection, BackKeyClosesTheBuyPanelFirstThenLeavesForTheMenu) {
    openWith();
    tap("Canvas/RightArrow");
    tap("Canvas/Deck/Locked/BuyBtn");
    ASSERT_TRUE(shown("Canvas/BuyPanel/BuyConfirm"));
    backKey();
    EXPECT_FALSE(shown("Canvas/BuyPanel/BuyConfirm"));
    // Waits longer than leaving takes, so the first press is shown to have closed the panel and
    // nothing else. The advert belongs to leaving and must not have run yet either.
    world().advance(0.2);
    EXPECT_EQ(world().engine().scenes().activeName(), "ShipSelection");
    EXPECT_EQ(ads("ShowInterstitial"), 0);
    backKey();
    backKey(); // a second press while leaving starts nothing more
    EXPECT_EQ(ads("ShowInterstitial"), 1);
    EXPECT_TRUE(shown("Canvas/Waiting"));
    world().advance(0.12);
    EXPECT_EQ(world().engine().scenes().activeName(), "Menu");
}

TEST_F(ShipSelection, TheCameraGlidesToEachShipsViewpoint) {
    for (int ship = 0; ship < 5; ++ship) {
        SCOPED_TRACE(ship);
        fresh();
        openWith();
        press("rightArrow", ship);
        const Transform& view = obj("Views/View" + std::to_string(ship + 1)).transform();
        Transform& cam = camera->transform();
        // A copy, not a reference, since the camera moves on in the next frame and the distance is
        // measured from here.
        const glm::vec3 from = cam.position();
        world().frame();
        // One frame of 1/50 s covers a tenth of the way.
        EXPECT_NEAR(glm::length(cam.position() - from), 0.1f * glm::length(view.position() - from), 1e-3f);
        world().advance(4.0);
        EXPECT_LT(glm::length(cam.position() - view.position()), 0.01f);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped. A magnitude of 1 means equal orientation.
        EXPECT_GT(std::abs(glm::dot(cam.rotation(), view.rotation())), 0.99999f);
    }
}

TEST_F(ShipSelection, TheDownloadRewardIsPaidOncePerInstallation) {
    openWith({{"TotalCoins", 100}});
    // Held by reference, so the list shows links opened later without being fetched again.
    const auto& links = world().host().application().openedLinks();
    screen->onButtonClick("downloadOtherGame");
    EXPECT_EQ(store("TotalCoins"), 100); // the plain link pays nothing
    ASSERT_EQ(links.size(), 1u);
    screen->showdownloadNowBtn();
    // The second call must neither pay nor open the link: 100 plus one reward of 3000 gives 3100,
    // and the list holds two links, the plain one and this one.
    screen->showdownloadNowBtn();
    EXPECT_EQ(store("TotalCoins"), 3100);
    EXPECT_EQ(store("downloadNowBtnStatus"), 1);
    EXPECT_EQ(text("Canvas/TopBar/CoinBox/Coins"), "3100");
    EXPECT_FALSE(shown("Canvas/TopBar/DownloadNow"));
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(links.back(), world().host().application().config().downloadNowLink);
    world().load("ShipSelection");
    world().frame();
    EXPECT_FALSE(shown("Canvas/TopBar/DownloadNow"));
}

TEST_F(ShipSelection, WithoutADownloadLinkTheRewardIsNotOffered) {
    // Stands before openWith() so that the screen already starts under the configuration without
    // links, and lives until the end of the test.
    Application unset{GameConfig{}}; // the running application now has no links
    unset.setHeadless(true);
    openWith({{"TotalCoins", 100}});
    EXPECT_FALSE(shown("Canvas/TopBar/DownloadNow"));
    // Called directly although the button is hidden, to show that the method itself refuses: no
    // coins and no link.
    screen->showdownloadNowBtn();
    EXPECT_EQ(store("TotalCoins"), 100);
    EXPECT_TRUE(unset.openedLinks().empty());
}

TEST_F(ShipSelection, TheScreenFadesInFromBlack) {
    openWith();
    Image& fade = *obj("Canvas/Fade").getComponent<Image>();
    EXPECT_GT(fade.color().a, 0.9f);
    world().advance(3.1);
    // The fade must be over within this time, with its alpha at exactly 0 and the object switched
    // off, not merely transparent.
    EXPECT_EQ(fade.color().a, 0.0f);
    EXPECT_FALSE(obj("Canvas/Fade").activeSelf());
}

} // namespace
} // namespace hp::test
