// The ways out of a level as a player takes them, tapped by name through the real input path:
// NEXT on the panel of a level lost by fuel, and Home and Retry on the pause pop-up, which go
// through the HUD like every other way out (the advertisement, the menu music, the sea).
#include "ChosenLevel.h"
#include "PlayedScreen.h"

namespace hp::test {
namespace {

class LeavingALevel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(p.launch("Level2"));
        p.world.advance(3.0); // the captain is speaking and an advertisement is loaded
    }
    /// Interstitials the advertising manager has put on screen.
    int interstitialsShown() { return p.log.count("Interstitial revenue paid"); }

    ChosenLevel level{2};
    PlayedScreen p;
};

TEST_F(LeavingALevel, ARunDryTankShowsTheFailedPanelWhoseNextGoesToShipSelection) {
    p.hud().newValue = 0.05f; // about seven seconds of fuel
    ASSERT_NO_FATAL_FAILURE(p.waitFor("HUD/Failed/Body/Next", 15.0));
    EXPECT_TRUE(p.hud().isFuelOver);
    EXPECT_EQ(p.hud().levelFailText, "Your Ship Fuel is Over!!");
    const int shown = interstitialsShown();
    ASSERT_NO_FATAL_FAILURE(p.tap("HUD/Failed/Body/Next"));
    p.world.advance(0.3);
    EXPECT_EQ(p.scene(), "ShipSelection");
    EXPECT_EQ(interstitialsShown(), shown + 1);
}

TEST_F(LeavingALevel, PauseThenHomeGoesToTheMenuWithTheAdvertisementAndTheMenuMusicLow) {
    ASSERT_TRUE(p.sound().captainsVoice->isPlaying());
    ASSERT_NO_FATAL_FAILURE(p.tap("HUD/Buttons/PauseBtn"));
    const int shown = interstitialsShown();
    ASSERT_NO_FATAL_FAILURE(p.tap("HUD/PausePanel/Popup/Home"));
    p.world.advance(0.3);
    EXPECT_EQ(p.scene(), "Menu");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(interstitialsShown(), shown + 1);
    EXPECT_FLOAT_EQ(p.sound().BgSound->volume(), 0.35f);
    EXPECT_FALSE(p.sound().captainsVoice->isPlaying()) << "the captain stops talking";
}

TEST_F(LeavingALevel, PauseThenRetryPlaysTheLevelAgainWithTheSeaAudible) {
    const Ref<IngameUiManager> first(&p.hud());
    ASSERT_NO_FATAL_FAILURE(p.tap("HUD/Buttons/PauseBtn"));
    ASSERT_EQ(p.sound().SeaSound->volume(), 0.0f);
    const int shown = interstitialsShown();
    ASSERT_NO_FATAL_FAILURE(p.tap("HUD/PausePanel/Popup/Retry"));
    p.world.advance(0.5);
    EXPECT_EQ(p.scene(), "Level2");
    EXPECT_FALSE(first) << "a fresh level: the paused one's HUD is gone";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(interstitialsShown(), shown + 1);
    AudioSource& sea = *p.sound().SeaSound;
    EXPECT_TRUE(sea.isPlaying());
    EXPECT_EQ(sea.volume(), 1.0f);
    EXPECT_FALSE(sea.mute());
}

} // namespace
} // namespace hp::test
