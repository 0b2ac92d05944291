// AudioSource and AudioListener in a loaded scene, heard through the loopback device.
#include "AudioTestKit.h"
#include "platform/audio/AudioClasses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

constexpr float kFrame = 0.02f;

// The scenes come from the fixture folder but the sounds from the shipped assets, so a clip name
// such as 'sea' is looked up there.
AudioDeviceSettings shippedSounds() {
    AudioDeviceSettings s;
    s.audioDir = HARBOR_ASSET_DIR "/audio";
    return s;
}

// Joins an engine, a scene loader and an audio system on the loopback device, whose output a test
// can render and measure without a sound card.
class AudioComponents : public ::testing::Test {
  protected:
    void SetUp() override { registerAudioClasses(); }
    // Both the object and its component must exist, as neither pointer is checked. It is meant for
    // use after a scene has loaded.
    AudioSource& source(const char* name) { return *engine_.find(name)->getComponent<AudioSource>(); }
    bool load(const char* scene) {
        return loader_.loadSceneFile(std::string(HARBOR_FIXTURE_DIR "/scenes/") + scene + ".json");
    }

    // The loader and the audio system are both built on the engine, so it is declared first and
    // destroyed last. The audio system is there before any scene is loaded, so that clip names can
    // be resolved.
    Engine engine_;
    SceneLoader loader_{engine_, HARBOR_FIXTURE_DIR};
    AudioSystem audio_{engine_, AudioBackend::Loopback, shippedSounds()};
};

TEST_F(AudioComponents, AuthoredSourcesPlayAndTheListenerSilencesThem) {
    ASSERT_TRUE(load("Sounds"));
    engine_.frame(kFrame);
    AudioSource& sea = source("Sea");
    ASSERT_NE(sea.clip(), nullptr);
    // The same pointer, not just an equal clip: the source uses the one the device keeps under
    // that name.
    EXPECT_EQ(sea.clip(), audio_.device().clip("sea"));
    EXPECT_FLOAT_EQ(sea.volume(), 0.5f);
    EXPECT_TRUE(sea.loop());
    EXPECT_TRUE(sea.isPlaying()); // played on awake
    EXPECT_FALSE(source("Horn").isPlaying());
    AudioSource& voice = source("Voice");
    EXPECT_EQ(voice.clip(), nullptr);
    EXPECT_FLOAT_EQ(voice.pitch(), 1.5f);
    EXPECT_TRUE(voice.mute());
    EXPECT_EQ(audio_.activeListeners(), 1);
    // Rendering pulls sound out of the loopback device, so this checks what would be heard and not
    // just the state of the source.
    EXPECT_GT(test::renderPeak(audio_.device(), 4096), 0.01f);

    // Off with the listener, the scene goes quiet while the sea plays on.
    engine_.find("Main Camera")->getComponent<AudioListener>()->setEnabled(false);
    test::renderPeak(audio_.device(), 1024); // the mixer fades a gain change in
    // Exactly zero, as the fade has been rendered away by the line above. The source still counts
    // as playing, so the silence comes from the listener.
    EXPECT_EQ(test::renderPeak(audio_.device(), 4096), 0.0f);
    EXPECT_TRUE(sea.isPlaying());
    engine_.find("Main Camera")->getComponent<AudioListener>()->setEnabled(true);
    test::renderPeak(audio_.device(), 1024);
    EXPECT_GT(test::renderPeak(audio_.device(), 4096), 0.01f);

    // Deactivating an object stops its sound; the object's source plays again when it returns.
    sea.gameObject().setActive(false);
    // No frame is run in between, so both stopping and starting again must happen at once within
    // setActive.
    EXPECT_FALSE(sea.isPlaying());
    sea.gameObject().setActive(true);
    EXPECT_TRUE(sea.isPlaying());
}

TEST_F(AudioComponents, OneShotsOverlapAndDisabledSourcesStayQuiet) {
    ASSERT_TRUE(load("Sounds"));
    engine_.frame(kFrame);
    AudioSource& horn = source("Horn");
    horn.play();
    horn.playOneShot();
    horn.playOneShot(audio_.device().clip("beep"), 0.5f);
    EXPECT_TRUE(horn.isPlaying());
    // Three sounds are under way, but the one started with play belongs to the source itself and
    // is not counted as a one-shot.
    EXPECT_EQ(audio_.device().oneShotsPlaying(), 2);
    horn.stop();
    // One call to stop ends the one-shots as well as the source's own sound.
    EXPECT_EQ(audio_.device().oneShotsPlaying(), 0);

    LogCapture log;
    horn.setEnabled(false);
    horn.play();
    horn.playOneShot();
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_EQ(audio_.device().oneShotsPlaying(), 0);
    // Both play and playOneShot were refused, yet the line appears once, so repeated calls do not
    // fill the log.
    EXPECT_EQ(log.count("AudioSource on 'Horn': cannot play while disabled or inactive"), 1);
}

TEST_F(AudioComponents, BadClipsRejectTheSceneWithOneLineEach) {
    LogCapture log;
    EXPECT_FALSE(load("BadClip"));
    // Two bad clips give two errors, so loading goes on after the first one and collects them all.
    ASSERT_EQ(loader_.lastErrors().size(), 2u);
    const std::string& missing = loader_.lastErrors()[0];
    EXPECT_NE(missing.find("BadClip.json: Horn: components[0].AudioSource.clip: "), std::string::npos)
        << missing;
    EXPECT_NE(missing.find("no_such_sound.ogg: cannot decode audio"), std::string::npos) << missing;
    EXPECT_NE(
        loader_.lastErrors()[1].find("Voice: components[0].AudioSource.clip: expected a clip name or null"),
        std::string::npos)
        << loader_.lastErrors()[1];
    // A rejected scene leaves none of its objects behind, not even the one whose other fields were
    // good.
    EXPECT_EQ(engine_.find("Horn"), nullptr);
}

// Here the engine has no audio system. The scene must still load and keep its settings such as the
// volume, while clips stay null and play does nothing.
TEST(AudioComponentsWithoutSound, SceneLoadsAndStaysSilent) {
    registerAudioClasses();
    Engine engine;
    SceneLoader loader(engine, HARBOR_FIXTURE_DIR);
    LogCapture log;
    ASSERT_TRUE(loader.loadSceneFile(HARBOR_FIXTURE_DIR "/scenes/Sounds.json"));
    engine.frame(kFrame);
    auto* sea = engine.find("Sea")->getComponent<AudioSource>();
    EXPECT_EQ(sea->clip(), nullptr);
    EXPECT_FLOAT_EQ(sea->volume(), 0.5f);
    sea->play();
    EXPECT_FALSE(sea->isPlaying());
    // Sea and Horn both name a clip, but the reason is logged once for the scene and not for each
    // source.
    EXPECT_EQ(log.count("no audio system: clips are not loaded"), 1);
}

} // namespace
} // namespace hp
