// Cross-promotion: the hand-over to the menu 4 s after the promotion scene starts, and the tiles
// that open another game's store link once.
#include "AdsWorld.h"
#include "game/ads/DownloadOtherGameScript.h"
#include "platform/ui/Image.h"

#include <array>

namespace hp::test {
namespace {

using Promotion = AdsWorld;

TEST_F(Promotion, ThePromotionSceneHandsOverToTheMenuFourSecondsAfterItStarts) {
    world.load("Promo");
    ReadXML& promo = *world.find("CrossPromo")->getComponent<ReadXML>();
    // Stops just short of the 4 s, to show that nothing happens early.
    world.advance(3.9);
    EXPECT_FALSE(promo.isSkip);
    EXPECT_EQ(world.engine().scenes().activeName(), "Promo");
    // Steps one frame at a time to catch the moment the load is requested. The 5 s bound makes a
    // hand-over that never comes fail the checks below instead of hanging the test.
    while (!world.engine().scenes().loadPending() && world.engine().time().time < 5.0)
        world.frame();
    EXPECT_NEAR(world.engine().time().time, 4.0, 0.05);
    EXPECT_TRUE(promo.isSkip);
    // The requested scene only becomes active in the next frame. isSkip is read before it, while
    // the promotion scene that promo belongs to is still there.
    world.frame();
    EXPECT_EQ(world.engine().scenes().activeName(), "Menu");
    EXPECT_TRUE(AdsLovingManager::instance) << "the manager came along";
}

// No scene is loaded: the base set-up has already filled these static fields. A slot without a
// link or picture stays as an empty string, so the position in the list still matches the tile.
TEST_F(Promotion, TheSettingsComeFromTheGamesConfiguration) {
    EXPECT_EQ(ReadXML::downloadOtherGameImage1_Link, config().otherGameLinks[0]);
    EXPECT_EQ(ReadXML::downloadOtherGameImage2_Link, "");
    EXPECT_EQ(ReadXML::imgDownloadOtherGame,
              (std::vector<std::string>{"promo_tugboat", "", "promo_regatta"}));
}

// Status keys count from 1, while press and tiles count from 0: used {2} hides tiles[1], and
// pressing tile 0 sets downloadOtherGameStatus1.
struct TileCase {
    const char* name;
    std::vector<int> used; // status keys already 1
    int press;             // -1: none
    std::array<bool, 3> tiles;
    bool panelOpen;
    std::vector<std::string> links;
    std::array<int, 3> status;
};

TEST_F(Promotion, ATileOpensItsLinkOnceThenStaysHiddenForGood) {
    dropWorld();
    const std::string link1 = "https://store.example.com/apps/details?id=com.harborpilot.tugboat";
    const TileCase cases[] = {
        {"a used tile is hidden at start", {2}, -1, {true, false, true}, true, {}, {0, 1, 0}},
        {"tile 0 opens its link and closes the panel", {}, 0, {false, true, true}, false, {link1}, {1, 0, 0}},
        {"a tile without a link ignores the press", {}, 1, {true, true, true}, true, {}, {0, 0, 0}},
        {"no tile 3", {}, 3, {true, true, true}, true, {}, {0, 0, 0}},
        {"no tile -1", {}, -1, {true, true, true}, true, {}, {0, 0, 0}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w(HARBOR_FIXTURE_DIR);
        for (int k : c.used)
            w.prefs().setInt("downloadOtherGameStatus" + std::to_string(k), 1);
        w.load("Menu");
        GameObject& panel = *w.engine().findAny("Promotion");
        panel.setActive(true);
        // Lets the script start and hide the used tiles before a press arrives.
        w.frame();
        auto& script = *panel.getComponent<DownloadOtherGameScript>();
        if (c.press != -1) script.onBtnClick(c.press);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(script.showDownloadOtherGamesImage[k]->gameObject().activeSelf(), c.tiles[k])
                << "tile " << k;
            EXPECT_EQ(w.prefs().getInt("downloadOtherGameStatus" + std::to_string(k + 1)), c.status[k]) << k;
        }
        EXPECT_EQ(panel.activeSelf(), c.panelOpen);
        EXPECT_EQ(w.host().application().openedLinks(), c.links);
    }
}

// The configured picture for the middle tile is empty, so it keeps tile_two from the scene. No
// frame runs after the activation, so the pictures must be set as the panel opens.
TEST_F(Promotion, TilesShowTheirPromotionPictureOrKeepTheirOwn) {
    world.load("Menu");
    GameObject& panel = *world.engine().findAny("Promotion");
    panel.setActive(true);
    auto& script = *panel.getComponent<DownloadOtherGameScript>();
    EXPECT_EQ(script.showDownloadOtherGamesImage[0]->sprite(), "promo_tugboat");
    EXPECT_EQ(script.showDownloadOtherGamesImage[1]->sprite(), "tile_two");
    EXPECT_EQ(script.showDownloadOtherGamesImage[2]->sprite(), "promo_regatta");
}

TEST_F(Promotion, AUsedTileStaysHiddenWhenThePanelReopensAndInALaterRun) {
    dropWorld();
    TempDir data;
    {
        // Both runs save to the same folder. This world lives in its own block so that it is gone
        // before the later one starts, as only one engine may exist at a time.
        TestWorld w(HARBOR_FIXTURE_DIR, &data.path());
        w.load("Menu");
        GameObject& panel = *w.engine().findAny("Promotion");
        panel.setActive(true);
        w.frame();
        panel.getComponent<DownloadOtherGameScript>()->onBtnClick(0);
        // The press closed the panel, so this opens it again within the same run.
        panel.setActive(true);
        w.frame();
        EXPECT_FALSE(w.engine().findAny("Tile1")->activeSelf());
    }
    TestWorld later(HARBOR_FIXTURE_DIR, &data.path());
    later.load("Menu");
    later.engine().findAny("Promotion")->setActive(true);
    later.frame();
    EXPECT_FALSE(later.engine().findAny("Tile1")->activeSelf());
    // Shows that only the used tile is hidden, not the whole row.
    EXPECT_TRUE(later.engine().findAny("Tile3")->activeSelf());
}

} // namespace
} // namespace hp::test
