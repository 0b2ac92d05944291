// The share, rate and follow pop-up on the ship-selection screen: each invitation pays once,
// opens its configured link, is remembered and hidden from then on; the buttons spring in at
// every opening.
#include "MenuWorld.h"

#include "game/frontend/SharePopUpAnimation.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"

namespace hp::test {
namespace {

// Each test calls open() first and then openPopUp(), since popup stays null until the second has
// run.
class SharePopUp : public MenuWorld {
protected:
    /// The launch path through the menu to ship selection.
    void open() {
        // The qualified name is needed: this open() hides the inherited one, and a plain call
        // would recurse without end.
        MenuWorld::open();
        world.load("ShipSelection");
        world.frame();
    }
    void openPopUp() {
        Popups::setOpen(world.find("Canvas/SharePopup"), true);
        // Fetched again at each opening, so that the pointer belongs to the scene now loaded even
        // after a test has reloaded it.
        popup = world.find("Canvas/SharePopup/Panel")->getComponent<SharePopUpAnimation>();
    }
    std::string coinLabel() { return world.find("Canvas/TopBar/CoinBox/Coins")->getComponent<Text>()->text(); }
    int coins() { return world.prefs().getInt("TotalCoins"); }
    const std::vector<std::string>& links() { return Application::current()->openedLinks(); }
    SharePopUpAnimation* popup = nullptr;
};

TEST_F(SharePopUp, EachInvitationPaysOpensItsLinkAndIsRemembered) {
    struct Case {
        const char* button;
        const char* key; // null: nothing stored
        int coins;
        // A pointer to member, so that a row names the setting and the loop reads its value from
        // the running configuration with cfg.*c.link.
        std::string GameConfig::*link; // null: none
        int hidden;                    // element hidden afterwards, -1 none
        bool closes;
    };
    // The rows share one scene and are not reset in between. Each key therefore occurs in one row
    // only, and coins and links are compared with readings taken just before the click.
    const Case cases[] = {
        {"youTubeSubscribe", "subscriberStatus", 2000, &GameConfig::videoChannelLink, 0, true},
        {"fbLike", "fbStatus", 1000, &GameConfig::socialPageLink, 4, true},
        {"rate Us", "rateMePopUpStatus", 1500, nullptr, 2, true}, // shipped rating-reward setting "0"
        {"watchVideo", nullptr, 0, nullptr, -1, true},
        {"share", nullptr, 0, nullptr, -1, false},
        {"", nullptr, 0, nullptr, -1, false},
    };
    open();
    const GameConfig& cfg = Application::current()->config();
    for (const Case& c : cases) {
        openPopUp();
        const int before = coins();
        const std::size_t opened = links().size();
        LogCapture log;
        popup->onBtnClick(c.button);
        EXPECT_EQ(coins(), before + c.coins) << c.button;
        EXPECT_EQ(coinLabel(), std::to_string(coins())) << c.button;
        if (c.key) { EXPECT_EQ(world.prefs().getInt(c.key), 1) << c.button; }
        // The rating row has no link member and is recognised by its hidden index 2, for which the
        // store link is expected. "watchVideo" has neither, so want is empty and the list of
        // opened links must not grow.
        const std::string want = c.link ? cfg.*c.link : std::string(c.hidden == 2 ? cfg.storeWebLink() : "");
        // This has to be an ASSERT, because back() on an empty list would be undefined if no link
        // had been opened.
        ASSERT_EQ(links().size(), opened + (want.empty() ? 0 : 1)) << c.button;
        if (!want.empty()) { EXPECT_EQ(links().back(), want) << c.button; }
        if (c.hidden >= 0) { EXPECT_FALSE(popup->buttons[c.hidden]->activeSelf()) << c.button; }
        EXPECT_EQ(isOpen("Canvas/SharePopup"), !c.closes) << c.button;
        EXPECT_EQ(log.count("put rate us link here !!"), c.hidden == 2 ? 1 : 0) << c.button;
    }
}

TEST_F(SharePopUp, AUsedInvitationIsHiddenAtTheNextOpeningSoItPaysOnce) {
    open();
    openPopUp();
    for (int i : {0, 2, 4}) EXPECT_TRUE(popup->buttons[i]->activeSelf()) << i;
    const int before = coins();
    popup->onBtnClick("fbLike");
    openPopUp();
    EXPECT_FALSE(popup->buttons[4]->activeSelf());
    EXPECT_TRUE(popup->buttons[0]->activeSelf());
    EXPECT_EQ(coins(), before + 1000);

    // A later run hides it at once too.
    world.load("ShipSelection");
    world.frame();
    openPopUp();
    EXPECT_FALSE(popup->buttons[4]->activeSelf());
}

TEST_F(SharePopUp, RatingPaysOnlyWhenTheRewardSettingIsZero) {
    // Neither an empty setting nor "1" counts as zero, so both passes expect the balance to stay
    // put while the store link still opens.
    for (const char* id : {"", "1"}) {
        GameConfig cfg = Application::current()->config();
        cfg.ratemeId = id;
        // While it lives this is the running application: the pop-up takes its settings from it
        // and records its links there. A new one in each pass starts with an empty list, hence the
        // expected size of 1.
        Application app(cfg);
        app.setHeadless(true);
        // The first pass leaves this key at 1, so it is put back for the second to start with an
        // unused invitation.
        world.prefs().setInt("rateMePopUpStatus", 0);
        if (!menu) open();
        openPopUp();
        const int before = coins();
        popup->onBtnClick("rate Us");
        EXPECT_EQ(coins(), before) << '"' << id << '"';
        EXPECT_EQ(world.prefs().getInt("rateMePopUpStatus"), 1);
        ASSERT_EQ(app.openedLinks().size(), 1u);
        EXPECT_EQ(app.openedLinks().back(), cfg.storeWebLink());
    }
}

TEST_F(SharePopUp, TheButtonsSpringInFromNothingAtEachOpening) {
    open();
    openPopUp();
    world.frame();
    for (const auto& b : popup->buttons) EXPECT_LT(b->transform().localScale().x, 0.9f) << b->name();
    world.advance(0.8);
    for (const auto& b : popup->buttons) EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-4f) << b->name();
    // The scales stand at 1 here and the scene is not reloaded, so a value below 0.9 after the
    // next opening can only come from the spring starting over.
    popup->closeBtn();
    openPopUp();
    world.frame();
    EXPECT_LT(popup->buttons[0]->transform().localScale().x, 0.9f);
}

} // namespace
} // namespace hp::test
