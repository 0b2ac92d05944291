// The settings pop-up played as a player would: taps on its controls and the keys that move the
// focus, through the input the game reads; what lands in the store, and what the program does
// with it.
#include "FrontendWorld.h"
#include "platform/app/InputScript.h"
#include "platform/app/SettingsApplier.h"
#include "platform/audio/AudioSource.h"
#include "game/frontend/VersionLabel.h"
#include "platform/physics/Rigidbody.h"
#include "game/ship/BoatController.h"
#include "platform/store/PlayerSettings.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "game/hud/DockingAssist.h"
#include "game/hud/IngameUiManager.h"

namespace hp::test {
namespace {

// Works the settings pop-up by taps and keys and follows each value from its control to the store
// and on to what uses it: the sound mix, the renderer, the ship, the docking assist and the
// subtitles. The Settings fixture opens the menu with the pop-up already shown and keeps a
// SettingsApplier alive beside it. Tests that need a level load it in the same world, so the
// stored choice is in place when the level starts. The subtitle test stands apart and builds a
// small scene of its own.
constexpr const char* kFrame = "MenuCanvas/SettingPopup/Panel/Frame";

class Settings : public FrontendWorld {
  protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        open("Menu");
        applier_ = std::make_unique<SettingsApplier>(world().engine(), world().host().render());
        tap("MenuCanvas/SettingsBtn");
        // Gives the pop-up time to open before its controls are tapped.
        world().advance(0.5);
        ASSERT_TRUE(shown(kFrame));
    }
    void TearDown() override {
        // The applier goes first, so it cannot write the volumes again after they are put back.
        // The group volumes are static and outlast the world; without the reset, 0.25 from the
        // slider test would reach later tests.
        applier_.reset();
        AudioSource::setGroupVolume(MixGroup::Music, 1.0f);
        AudioSource::setGroupVolume(MixGroup::Effects, 1.0f);
    }
    std::string in(const std::string& row) { return std::string(kFrame) + "/" + row; }
    // Runs three frames after the key, so that its effect is in place before a test reads the
    // focus or the store.
    void press(Key k) {
        world().input().pressKey(k);
        world().frames(3);
    }
    std::unique_ptr<SettingsApplier> applier_;
};

TEST_F(Settings, EachControlStepsItsStoredValueAndShowsIt) {
    struct Case {
        const char* button;
        const char* key;
        int first, second;
        const char* label; // after the first tap
    };
    // One world serves all rows, each with its own key. The first tap steps away from the value of
    // a new store, so "OFF" after one tap means the setting began on, and "ON" that it began off.
    // Quality goes to 0 and then 1, moving up a step rather than back.
    const Case cases[] = {
        {"Subtitles/SubtitlesBtn", PlayerSettings::kSubtitles, 0, 1, "OFF"},
        {"Quality/QualityBtn", PlayerSettings::kGraphicsQuality, 0, 1, "LOW"},
        {"FrameRate/FrameRateBtn", PlayerSettings::kFrameRate, 1, 0, "DISPLAY"},
        {"FullScreen/FullScreenBtn", PlayerSettings::kFullScreen, 1, 0, "ON"},
        {"PauseAway/PauseAwayBtn", PlayerSettings::kPauseOnFocusLoss, 0, 1, "OFF"},
        {"EasyHelm/EasyHelmBtn", PlayerSettings::kEasyHelm, 1, 0, "ON"},
        {"Ghosts/GhostsBtn", PlayerSettings::kGhosts, 0, 1, "OFF"},
        {"DockingAssist/DockingAssistBtn", PlayerSettings::kDockingAssist, 1, 0, "ON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tap(in(c.button));
        EXPECT_EQ(world().prefs().getInt(c.key), c.first);
        EXPECT_EQ(text(in(c.button) + "/Label"), c.label);
        tap(in(c.button));
        EXPECT_EQ(world().prefs().getInt(c.key), c.second);
    }
}

TEST_F(Settings, TheMenusOwnSwitchesWorkAsBefore) {
    // Mind the names: the sound row's MusicBtn writes "Music", where 1 is on, while the music
    // row's BGMusicBtn writes "BGMusic", where 1 is muted.
    tap(in("Sound/MusicBtn"));
    EXPECT_EQ(world().prefs().getInt("Music"), 0);
    tap(in("Music/BGMusicBtn"));
    EXPECT_EQ(world().prefs().getInt("BGMusic"), 1);
    tap(in("Sound/MusicBtn"));
    EXPECT_EQ(world().prefs().getInt("Music"), 1);
}

TEST_F(Settings, VolumeSlidersSetTheMixAndTheQualityTheRenderer) {
    // A tap a quarter along the music track, three quarters along the effects one.
    for (auto [row, key, at] : {std::tuple{"MusicVolume", PlayerSettings::kMusicVolume, 0.25f},
                                {"EffectsVolume", PlayerSettings::kEffectsVolume, 0.75f}}) {
        // The finger goes to a share of the track's width, and the store keeps a percentage: 0.25
        // along the track gives about 25, with 2 either way allowed for the slider's geometry.
        const UiRect r = obj(in(std::string(row) + "/Slider")).getComponent<RectTransform>()->screenRect();
        const glm::vec2 p{r.x + at * r.width, r.center().y};
        world().input().touchDown(0, p);
        world().frame();
        world().input().touchUp(0, p);
        world().frames(2);
        EXPECT_NEAR(world().prefs().getInt(key), at * 100.0f, 2.0f) << row;
    }
    // The mix takes the percentage as a fraction, so 25 becomes 0.25.
    EXPECT_NEAR(AudioSource::groupVolume(MixGroup::Music), 0.25f, 0.02f);
    EXPECT_NEAR(AudioSource::groupVolume(MixGroup::Effects), 0.75f, 0.02f);
    // The menu music is in the music group: its own volume stays as authored.
    auto* music = world().find("SoundManager/Music")->getComponent<AudioSource>();
    EXPECT_EQ(music->mixGroup(), MixGroup::Music);
    EXPECT_FLOAT_EQ(music->volume(), 0.35f);

    tap(in("Quality/QualityBtn"));
    // One more frame lets the new quality travel from the store to the renderer.
    world().frame();
    EXPECT_EQ(world().host().render().quality(), PlayerSettings::Low);
}

TEST_F(Settings, KeysAloneReachAndChangeEveryKindOfControl) {
    // Top left first, then down the left column: effects, music, two volume sliders, subtitles,
    // easy helm.
    press(Key::Down);
    EXPECT_EQ(world().host().focus().focused()->name(), "MusicBtn");
    press(Key::Down);
    // The second of two steps: past the background music button and on to the music volume slider.
    press(Key::Down);
    EXPECT_EQ(world().host().focus().focused()->name(), "Slider");
    press(Key::Left); // a step down the music volume
    press(Key::Left);
    // Two presses to the left bring the stored volume to about 80.
    EXPECT_NEAR(world().prefs().getInt(PlayerSettings::kMusicVolume), 80, 2);
    press(Key::Down);
    // Passes the effects slider to reach the subtitles.
    press(Key::Down);
    EXPECT_EQ(world().host().focus().focused()->name(), "SubtitlesBtn");
    press(Key::Return);
    EXPECT_EQ(world().prefs().getInt(PlayerSettings::kSubtitles), 0);
    press(Key::Down);
    EXPECT_EQ(world().host().focus().focused()->name(), "EasyHelmBtn");
    press(Key::Right); // across to the reset row
    EXPECT_EQ(world().host().focus().focused()->name(), "ResetBtn");
    // Return pressed the subtitles button above; Space presses a button as well.
    press(Key::Space);
    EXPECT_TRUE(shown("MenuCanvas/SettingPopup/Panel/ResetConfirm"));
    // The question covers the settings: only its two answers can take the focus.
    press(Key::Up);
    press(Key::Left);
    // Either answer will do: the point is that two moves did not take the focus back to the
    // settings underneath.
    const std::string focused = world().host().focus().focused()->name();
    EXPECT_TRUE(focused == "ResetNo" || focused == "ResetYes") << focused;
}

TEST_F(Settings, ResetAsksFirstThenForgetsProgressButKeepsSettings) {
    // The progress values differ from what a first run writes, and Music is 0 where a first run
    // writes 1, so both the forgetting and the keeping can be seen.
    world().prefs().setInt("TotalCoins", 12);
    world().prefs().setInt("TotalLevelUnlocked", 6);
    world().prefs().setInt("TruckId3", 0);
    world().prefs().setInt("Music", 0);
    world().prefs().setInt(PlayerSettings::kMusicVolume, 40);
    world().prefs().setInt(PlayerSettings::kEasyHelm, 1);

    tap(in("Reset/ResetBtn"));
    ASSERT_TRUE(shown("MenuCanvas/SettingPopup/Panel/ResetConfirm"));
    tap("MenuCanvas/SettingPopup/Panel/ResetConfirm/Box/ResetNo");
    EXPECT_FALSE(shown("MenuCanvas/SettingPopup/Panel/ResetConfirm"));
    EXPECT_EQ(world().prefs().getInt("TotalLevelUnlocked"), 6) << "no answer, no reset";

    tap(in("Reset/ResetBtn"));
    tap("MenuCanvas/SettingPopup/Panel/ResetConfirm/Box/ResetYes");
    // Lets the reset and the menu's own display catch up before store and coin text are read.
    world().frames(3);
    EXPECT_EQ(world().prefs().getInt("TotalCoins"), 100000);
    EXPECT_EQ(world().prefs().getInt("TotalLevelUnlocked"), 0);
    EXPECT_EQ(world().prefs().getInt("TruckId3"), 1);
    // The mark is set again, so the next launch will not write the defaults once more.
    EXPECT_EQ(world().prefs().getInt("FirstRun"), 1);
    EXPECT_EQ(world().prefs().getInt("Music"), 0);
    EXPECT_EQ(world().prefs().getInt(PlayerSettings::kMusicVolume), 40);
    EXPECT_EQ(world().prefs().getInt(PlayerSettings::kEasyHelm), 1);
    EXPECT_EQ(world().engine().scenes().activeName(), "Menu");
    EXPECT_EQ(text("MenuCanvas/CoinPanel/Coins"), "100000");
}

TEST_F(Settings, OddStoredValuesReadAsTheNearestSetting) {
    world().prefs().setInt(PlayerSettings::kGraphicsQuality, 7);
    world().prefs().setInt(PlayerSettings::kMusicVolume, -3);
    world().prefs().setInt(PlayerSettings::kSubtitles, 5);
    world().prefs().setInt(PlayerSettings::kPauseOnFocusLoss, -1);
    world().prefs().setInt(PlayerSettings::kEasyHelm, 3);
    // Numbers are held to their range: 7 reads as High and -3 as 0. Switches differ in how they
    // take odd values: subtitles and pausing count 5 and -1 as on, but the easy helm counts 3 as
    // off.
    const PlayerSettings s = PlayerSettings::read();
    EXPECT_EQ(s.quality, PlayerSettings::High);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_TRUE(s.subtitles);
    EXPECT_TRUE(s.pauseOnFocusLoss);
    EXPECT_FALSE(s.easyHelm);
    EXPECT_FALSE(BoatController::easyHelm()) << "the ship reads it as the screen shows it";
}

// Off at first; switched on here, the next ship's speed follows the lever: half ahead is half
// the top speed, where the game's own throttle would all but stop.
TEST_F(Settings, TheEasyHelmSwitchSailsTheNextLevelByTheLever) {
    EXPECT_EQ(text(in("EasyHelm/EasyHelmBtn/Label")), "OFF");
    tap(in("EasyHelm/EasyHelmBtn"));
    ASSERT_EQ(world().prefs().getInt(PlayerSettings::kEasyHelm), 1);
    ASSERT_EQ(text(in("EasyHelm/EasyHelmBtn/Label")), "ON");

    // Loaded after the switch is stored, in the same world, so the ship sails with the new
    // setting.
    world().load("SeaTrial");
    GameObject* ship = world().find("Player1");
    ASSERT_NE(ship, nullptr);
    world().advance(3.0); // settle on the water
    // The script is empty; the test hands over each lever command itself through perform().
    InputScriptPlayer hands(world().engine(), world().input(), world().host().ui(), {});
    // Sets the lever, gives the ship 20 seconds to settle at its new speed, then returns the speed
    // along the bow. The dot product leaves out sideways drift.
    auto sailAt = [&](float leverAt) {
        InputCommand c;
        c.kind = InputCommand::Kind::Lever;
        c.value = leverAt;
        hands.perform(c);
        world().advance(20.0);
        return glm::dot(ship->getComponent<Rigidbody>()->velocity(), ship->transform().forward());
    };
    const float full = sailAt(1.0f);
    // Guards the comparison below: a ship that stood still would give 0 for both speeds and pass
    // it.
    ASSERT_GT(full, 6.0f);
    // 0.75 on the lever is half ahead, so a top speed of 8 would call for 4, give or take 0.4.
    EXPECT_NEAR(sailAt(0.75f), 0.5f * full, 0.05f * full);
}

// Off at first, like the easy helm: an aid is asked for. Switched on, the next level shows the
// outline and readout near the berth and nowhere else; switched off again, not even there.
TEST_F(Settings, TheDockingAssistSwitchShowsTheAssistNearTheBerthOnly) {
    EXPECT_EQ(text(in("DockingAssist/DockingAssistBtn/Label")), "OFF");
    // The assist as the next level shows it with the ship at (x, z) in the berth's frame, m,
    // heading in and still; null when nothing shows.
    auto sail = [&]() {
        world().load("Level2");
        world().advance(2.0);
    };
    // Places the ship in the berth's frame and returns the assist only if both outline and readout
    // exist, so null covers a missing component as well as a hidden one.
    auto shownAt = [&](glm::vec2 at) -> const DockingAssist* {
        GameObject* ship = IngameUiManager::instance->playerObj.get();
        const Transform& b = *world().engine().findWithTag("Parking")->transform().parent();
        // The ship keeps its own height: the berth's y is taken off here and transformPoint() adds
        // it back, for a berth that stands upright and unscaled.
        ship->transform().setPosition(b.transformPoint({at.x, ship->transform().position().y - b.position().y, at.y}));
        ship->transform().setRotation(b.rotation());
        // Cleared so that speed left from before does not carry the ship away from the chosen
        // spot.
        ship->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
        world().frames(3);
        const auto* assist = IngameUiManager::instance->gameObject().getComponent<DockingAssist>();
        return assist && assist->outline() && assist->readout() ? assist : nullptr;
    };

    tap(in("DockingAssist/DockingAssistBtn"));
    ASSERT_EQ(world().prefs().getInt(PlayerSettings::kDockingAssist), 1);
    ASSERT_EQ(text(in("DockingAssist/DockingAssistBtn/Label")), "ON");
    sail();
    const auto* assist = IngameUiManager::instance->gameObject().getComponent<DockingAssist>();
    ASSERT_NE(assist, nullptr);
    // The component is there but has no outline yet, so being switched on is not enough to show
    // it.
    EXPECT_EQ(assist->outline(), nullptr) << "the level starts far from the berth";
    const DockingAssist* near = shownAt({0.0f, -20.0f});
    ASSERT_NE(near, nullptr) << "20 m off the mouth";
    const std::string reading = near->readout()->getComponentInChildren<Text>()->text();
    EXPECT_NE(reading.find(" kn"), std::string::npos) << reading;
    EXPECT_NE(shownAt({0.0f, -5.0f}), nullptr) << "in the mouth";
    EXPECT_EQ(shownAt({0.0f, -120.0f}), nullptr) << "out in the harbour";

    // The switch is on the menu, and a newly loaded menu needs its settings pop-up opened again.
    world().load("Menu");
    world().frame();
    tap("MenuCanvas/SettingsBtn");
    world().advance(0.5);
    tap(in("DockingAssist/DockingAssistBtn"));
    ASSERT_EQ(text(in("DockingAssist/DockingAssistBtn/Label")), "OFF");
    sail();
    // The same spot that showed the assist before, so only the switch can make the difference.
    EXPECT_EQ(shownAt({0.0f, -20.0f}), nullptr) << "switched off";
}

TEST_F(Settings, TheMenuShowsTheProgramsVersion) {
    EXPECT_EQ(text("MenuCanvas/Version"), std::string("v") + VersionLabel::version());
}

TEST(Subtitles, TheSettingHidesTheCaptainsLinesOnly) {
    // No fixture here, so the classes are registered by hand before the scene text names their
    // types.
    registerGameClasses();
    TestWorld world;
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "SpeechText", "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
            {"type": "Text", "text": "Cast off!"}, {"type": "SubtitleText"}]}]}]})"),
              std::vector<std::string>{});
    auto* text = world.find("HUD/SpeechText")->getComponent<Text>();
    world.frame();
    // Nothing has been stored for subtitles yet, and the line shows: a missing key counts as on.
    EXPECT_TRUE(text->enabled());
    world.prefs().setInt(PlayerSettings::kSubtitles, 0);
    world.frame();
    EXPECT_FALSE(text->enabled());
    // Hiding disables the component and leaves its words alone, so the same line can come back one
    // frame after the setting does.
    EXPECT_EQ(text->text(), "Cast off!");
    world.prefs().setInt(PlayerSettings::kSubtitles, 1);
    world.frame();
    EXPECT_TRUE(text->enabled());
}

} // namespace
} // namespace hp::test
