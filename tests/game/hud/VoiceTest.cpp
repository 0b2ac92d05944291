// The captain's speeches: backdrop, beep, panel motions, clip and subtitle timing.
#include "HudWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace hp::test {
namespace {

using Voice = HudWorld;

TEST_F(Voice, DepartureBeepsLowersThePanelThenShowsEachLineForFourAndAHalfSeconds) {
    // Captures from before the start, because the departure begins with the level and logs its
    // speech number right away.
    LogCapture log;
    start({{"Music", 1}});
    auto line = [&] { return hud->captainsSpeechText->text(); };
    auto* panel = hud->PopUpAnimator.get();
    EXPECT_TRUE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(log.count("SpeechNo=2"), 1);
    // Each check sits 0.05 s to one side of its moment: 0.95 and 1.05 s around the panel's drop,
    // then 2.05, 6.55 and 11.05 s just after each change of line.
    world.advance(0.95);
    EXPECT_FALSE(panel->getBool("down"));
    world.advance(0.1);
    EXPECT_TRUE(panel->getBool("down"));
    EXPECT_EQ(line(), "");
    world.advance(1.0); // 2 s
    EXPECT_EQ(line(), "Cast off");
    EXPECT_EQ(sound("Voice").clip(), world.host().audio().device().clip("horn"));
    EXPECT_TRUE(sound("Voice").isPlaying());
    world.advance(4.5);
    EXPECT_EQ(line(), "Mind the buoys");
    EXPECT_FALSE(panel->getBool("up"));
    world.advance(4.5); // 11 s
    EXPECT_EQ(line(), "");
    EXPECT_TRUE(panel->getBool("up"));
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    // The message comes once for each line shown, and this speech has two.
    EXPECT_EQ(log.count("inside captainVoice"), 2);
}

TEST_F(Voice, ArrivalShowsTheBackdropWithTheClipAndALevelWithoutARecordOnlyMovesThePanel) {
    start({{"Music", 0}});
    // The departure shares the panel, label and backdrop with the arrival and clears them at 11 s,
    // so it must have finished first.
    world.advance(12.0); // the departure is over
    LogCapture log;
    hud->startSequence("playCaptainsArrivalVoice", MethodArg::of(2));
    // The arrival's backdrop waits for the clip at 2 s, unlike the departure's, which is up from
    // the start. This looks at 1.95 s and the next step at 2.05 s.
    world.advance(1.95);
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    world.advance(0.1);
    EXPECT_TRUE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(hud->captainsSpeechText->text(), "Well done");
    EXPECT_NE(sound("Voice").clip(), world.host().audio().device().clip("clap")); // Music off: no clip
    // An arrival line stays for 4 s rather than 4.5, so the only line is gone at 6.05 s.
    world.advance(4.0);
    EXPECT_EQ(hud->captainsSpeechText->text(), "");
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(log.count("inside captainArrival"), 1);

    hud->startSequence("playCaptainsArrivalVoice", MethodArg::of(7)); // no record, no clip
    // Late enough for a backdrop to have appeared at 2 s. The log count stays at the one line of
    // the speech before.
    world.advance(2.1);
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(log.count("inside captainArrival"), 1);
}

// One change a player would see or hear, at its game time.
struct Event {
    double at;
    std::string what;
};

// Lets a failed check print the whole recorded sequence in readable form.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.at << " " << e.what;
}

struct Timeline {
    const char* name;
    const char* sequence;
    int speech;
    // Seconds added before the panel moves, which push everything later. The panel drops at 1 +
    // timing and the lines begin at 2 + timing, each lasting 4.5 s on departure and 4 s on
    // arrival. With timing 2, three departure lines end at 4 + 3 * 4.5 = 17.5 s and two arrival
    // lines at 4 + 2 * 4 = 12 s.
    int timing; ///< captainVoiceTiming
    int music;  ///< the "Music" preference
    // In the table the horn hint follows only a departure whose lines have run out. Departures
    // without lines and arrivals expect none even with a tutorial present.
    bool tutorial;
    std::vector<Event> expected; ///< one frame's changes in the order the recorder looks at them
};

// GoogleTest prints the parameter of a failed case; the name is enough to find its row.
std::ostream& operator<<(std::ostream& os, const Timeline& t) {
    return os << t.name;
}

// Speech 2 has two departure lines and one arrival line, speech 3 no departure lines, speech 4
// three and two; speech 7 has no record and no clips.
// clang-format off
const Timeline timelines[] = {
    {"DepartureWithTheTutorialEndsOnTheHornHint", "playCaptainsVoice", 2, 0, 1, true,
     {{0, "backdrop on"}, {1, "beep"}, {1, "down"}, {2, "clip horn"}, {2, "line Cast off"},
      {6.5, "line Mind the buoys"}, {11, "backdrop off"}, {11, "up"}, {11, "cleared"}, {11, "hint horn"}}},
    {"DepartureWaitsTheAuthoredSecondsBeforeThePanel", "playCaptainsVoice", 4, 2, 1, false,
     {{0, "backdrop on"}, {1, "beep"}, {3, "down"}, {4, "clip bugle"}, {4, "line Squall ahead"},
      {8.5, "line Ride the swell"}, {13, "line Berth on the left"}, {17.5, "backdrop off"}, {17.5, "up"},
      {17.5, "cleared"}}},
    {"DepartureWithoutMusicKeepsItsTimingSilently", "playCaptainsVoice", 2, 0, 0, false,
     {{0, "backdrop on"}, {1, "down"}, {2, "line Cast off"}, {6.5, "line Mind the buoys"}, {11, "backdrop off"},
      {11, "up"}, {11, "cleared"}}},
    {"DepartureWithNoLinesHidesTheBackdropAtOnce", "playCaptainsVoice", 3, 0, 1, true,
     {{0, "backdrop on"}, {1, "beep"}, {1, "down"}, {2, "backdrop off"}, {2, "clip horn"}}},
    {"DepartureOfALevelWithoutARecord", "playCaptainsVoice", 7, 2, 1, true,
     {{0, "backdrop on"}, {1, "beep"}, {3, "down"}, {4, "backdrop off"}}},
    {"ArrivalShowsTheBackdropWithTheClip", "playCaptainsArrivalVoice", 2, 0, 1, true,
     {{1, "down"}, {2, "backdrop on"}, {2, "clip clap"}, {2, "line Well done"}, {6, "backdrop off"}, {6, "up"},
      {6, "cleared"}}},
    {"ArrivalWaitsTheAuthoredSecondsAndGivesNoHint", "playCaptainsArrivalVoice", 4, 2, 1, true,
     {{3, "down"}, {4, "backdrop on"}, {4, "clip medal"}, {4, "line Snug"}, {8, "line Well steered"},
      {12, "backdrop off"}, {12, "up"}, {12, "cleared"}}},
};
// clang-format on

class VoiceTimeline : public HudWorld, public ::testing::WithParamInterface<Timeline> {
  protected:
    // Runs the case's sequence on its own from a quiet panel and writes down every change, each
    // frame looking at the backdrop, beep, panel triggers, voice clip, label and hint in turn.
    std::vector<Event> record(double seconds) {
        const Timeline& c = GetParam();
        auto* panel = hud->PopUpAnimator.get();
        AudioSource& voice = sound("Voice");
        const AudioDevice& device = world.host().audio().device();
        // Local to this function, so it has to stay in scope for as long as the frames below run.
        RecordingTutorial t;
        tutorial(c.tutorial ? &t : nullptr);
        std::vector<std::string>& hints = t.calls; // "show:NAME"
        // The level's own departure, started with play, would share the panel.
        hud->stopAllSequences();
        // A trigger left set by the stopped departure would be taken for a new one at the first
        // look.
        panel->resetTrigger("down");
        panel->resetTrigger("up");
        voice.setClip(nullptr);
        sound("Beep").stop();
        hud->captainsSpeechText->setText("");
        hud->SpeechBackGround->setActive(false);
        hud->captainVoiceTiming = c.timing;

        std::vector<Event> seen;
        bool backdrop = false, down = false, up = false;
        // Starts from the current count instead of zero, so that a sound already playing is not
        // reported as a beep.
        int oneShots = device.oneShotsPlaying();
        const AudioClip* clip = nullptr;
        std::string line;
        auto look = [&](double t) {
            // Rounds to tenths of a second, which hides the frame on which a change lands: 6.53
            // becomes 6.5. With the 0.05 tolerance of the test, a change must fall in the same
            // tenth as expected.
            auto note = [&](std::string what) { seen.push_back({std::round(t * 10) / 10, std::move(what)}); };
            if (hud->SpeechBackGround->activeSelf() != backdrop)
                note((backdrop = !backdrop) ? "backdrop on" : "backdrop off");
            if (device.oneShotsPlaying() > oneShots) note("beep"); // the only one-shot here
            oneShots = device.oneShotsPlaying();
            // Notes only the step from unset to set; a trigger that stays set for many frames
            // gives one event.
            if (panel->getBool("down") && !down) note("down");
            down = panel->getBool("down");
            if (panel->getBool("up") && !up) note("up");
            up = panel->getBool("up");
            // A new clip counts only if it is already playing in the frame it is seen. The clip is
            // remembered either way, so one that started a frame later would not be noted.
            if (voice.clip() != clip && voice.isPlaying())
                note("clip " + std::filesystem::path(voice.clip()->path()).stem().string());
            clip = voice.clip();
            if (hud->captainsSpeechText->text() != line) {
                line = hud->captainsSpeechText->text();
                note(line.empty() ? "cleared" : "line " + line);
            }
            // Keeps the part after the colon, so "show:horn" gives "hint horn". The list is then
            // cleared so that the next frame does not report the same call again.
            for (const std::string& h : hints)
                note("hint " + h.substr(h.find(':') + 1));
            hints.clear();
        };
        hud->startSequence(c.sequence, MethodArg::of(c.speech));
        // Looks before any frame has run, since the departure puts its backdrop up within the
        // start call itself.
        look(0.0);
        // Rounded rather than cut off, so that a quotient just under a whole number does not lose
        // a frame.
        const int frames = static_cast<int>(std::lround(seconds / TestWorld::kFrame));
        for (int i = 1; i <= frames; ++i) {
            world.frame();
            // Multiplying by the frame index avoids the error that adding up frame times would
            // build up over 20 s.
            look(i * double(TestWorld::kFrame));
        }
        return seen;
    }
};

TEST_P(VoiceTimeline, PanelClipAndLinesComeAtTheirTimes) {
    start({{"Music", GetParam().music}});
    // The longest case ends at 17.5 s; the remaining time would reveal a change that should not
    // come.
    const std::vector<Event> seen = record(20.0);
    const std::vector<Event>& want = GetParam().expected;
    // Fatal, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(seen.size(), want.size()) << ::testing::PrintToString(seen);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].what, want[i].what) << ::testing::PrintToString(seen);
        EXPECT_NEAR(seen[i].at, want[i].at, 0.05) << seen[i].what;
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VoiceTimeline, ::testing::ValuesIn(timelines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hp::test
