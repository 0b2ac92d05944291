// The sound manager: effects gated by "Music", the menu music following "BGMusic", the listener
// switch, and one manager kept across scene loads.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "game/core/PlaySound.h"
#include "game/core/SoundManager.h"

namespace hp::test {
namespace {

// Loads the "Sounds" fixture scene after registering the classes, since its components are created
// by type name. The manager is taken from its static instance, and the assertion keeps a test from
// running without one.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameClasses();
        world.load("Sounds");
        sm = SoundManager::instance.get();
        ASSERT_NE(sm, nullptr);
    }
    AudioSource& src(const char* name) { return *world.find(std::string("SoundManager/") + name)->getComponent<AudioSource>(); }
    // Counts the one-shots on the whole audio device, not those of one source, so anything still
    // sounding from an earlier step is included.
    int oneShots() { return world.host().audio().device().oneShotsPlaying(); }

    TestWorld world{HARBOR_FIXTURE_DIR};
    SoundManager* sm = nullptr;
};

TEST_F(Sound, EffectsSoundOnlyWhileMusicIsExactlyOneButFireworkAlways) {
    struct Case {
        int music;
        Sounds id;
        int oneShots;
        const char* what;
    };
    // Only a stored 1 lets ordinary effects through; 0 and 2 both silence them. The last row casts
    // 40 to the enum to show that an id outside the table is ignored.
    const Case cases[] = {
        {1, Sounds::POPUP, 1, "plain effect"},      {0, Sounds::POPUP, 0, "sound off"},
        {2, Sounds::POPUP, 0, "odd stored value"},  {1, Sounds::BG, 0, "BG plays nothing"},
        {1, Sounds::GIRLSCREAM, 0, "no source"},    {0, Sounds::FIREWORK, 1, "firework ignores Music"},
        {1, Sounds::DASH, 0, "unassigned source"},  {1, static_cast<Sounds>(40), 0, "out of range"},
    };
    for (const Case& c : cases) {
        world.prefs().setInt("Music", c.music);
        // Each row starts with Fire muted and both sources stopped. Without the stop, a one-shot
        // from the row before would still be counted.
        src("Fire").setMute(true);
        for (const char* s : {"Popup", "Fire"}) src(s).stop();
        sm->PlayOneShot(c.id);
        EXPECT_EQ(oneShots(), c.oneShots) << c.what;
    }
    src("Fire").setMute(true);
    sm->PlayOneShot(Sounds::FIREWORK);
    EXPECT_FALSE(src("Fire").mute()); // unmuted to be heard
}

TEST_F(Sound, IngameMusicStartsAsALoopAndTheBindingsPlayTheirEffects) {
    world.prefs().setInt("Music", 1);
    sm->PlayOneShot(Sounds::INGAMEBG);
    EXPECT_TRUE(src("Ingame").isPlaying());
    // The in-game music plays on its source as a normal clip, so it must not show up among the
    // one-shots; the two bindings then account for both of those.
    EXPECT_EQ(oneShots(), 0);
    auto* binding = world.find("Binding")->getComponent<PlaySound>();
    binding->playSwishSound();
    binding->playChungSound();
    EXPECT_EQ(oneShots(), 2);
}

TEST_F(Sound, MuteSoundSilencesItsSourceWhateverMusicHolds) {
    world.prefs().setInt("Music", 0);
    sm->muteSound(Sounds::BUTTON);
    sm->muteSound(Sounds::SEASOUNDEFFECT);
    sm->muteSound(Sounds::INGAMEPOPUP); // not among the muted ones
    EXPECT_TRUE(src("Button").mute());
    EXPECT_TRUE(src("Sea").mute());
    EXPECT_FALSE(src("InPopup").mute());
}

TEST_F(Sound, MenuMusicFollowsBGMusicEveryFrameAndBGOnlyTurnsItDown) {
    AudioSource& music = src("Music");
    ASSERT_TRUE(music.isPlaying());
    // BG is handled differently from the other sounds: its volume goes to 0 and the mute flag is
    // left alone.
    sm->muteSound(Sounds::BG);
    EXPECT_EQ(music.volume(), 0.0f);
    EXPECT_TRUE(music.isPlaying()); // still playing, unheard
    // The sense is opposite to "Music": here 1 silences and 0 lets the music play. The volume is
    // raised again first, so that silence can now come only from the mute flag.
    world.prefs().setInt("BGMusic", 1);
    music.setVolume(0.35f);
    world.frame();
    EXPECT_TRUE(music.mute()); // in the same frame
    world.prefs().setInt("BGMusic", 0);
    world.frame();
    EXPECT_FALSE(music.mute());
    EXPECT_TRUE(music.isPlaying()); // audible again without a restart
}

TEST_F(Sound, CheckMusicStatusSwitchesTheListenerOnlyForZeroAndOne) {
    auto* ears = world.find("Main Camera")->getComponent<AudioListener>();
    // The order matters. The 2 must leave the listener off after the 0, and the 5 must leave it on
    // after the 1, so each odd value is checked against the state set just before it.
    for (auto [music, enabled] : {std::pair{0, false}, {2, false}, {1, true}, {5, true}}) {
        world.prefs().setInt("Music", music);
        sm->CheckMusicStatus();
        EXPECT_EQ(ears->enabled(), enabled) << music;
    }
}

TEST_F(Sound, TheFirstManagerSurvivesLoadsAndKeepsTheMusicVolume) {
    src("Music").setVolume(0.35f);
    world.load("Quay");
    world.frame();
    EXPECT_EQ(SoundManager::instance.get(), sm);
    // Counts the managers among the scene's root objects, because comparing the instance alone
    // would not reveal a second one left beside it.
    int managers = 0;
    for (GameObject* root : world.engine().roots())
        if (root->getComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_FLOAT_EQ(src("Music").volume(), 0.35f);
}

} // namespace
} // namespace hp::test
