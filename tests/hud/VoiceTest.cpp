// The captain's speeches: backdrop, beep, panel motions, clip and subtitle timing.
#include "HudWorld.h"

#include "runtime/Log.h"
#include "ui/Text.h"

namespace hp::test {
namespace {

using Voice = HudWorld;

// The checks fall just after the boundaries of the speech: 1.05 s for the panel, 2.05 s for the
// first line, 6.55 s for the second and 11.05 s for the end.
TEST_F(Voice, DepartureBeepsLowersThePanelThenShowsEachLineForFourAndAHalfSeconds) {
    // Capturing starts before the level does, since the speech number is logged during the start.
    LogCapture log;
    start({{"Music", 1}});
    auto line = [&] { return hud->captainsSpeechText->text(); };
    auto* panel = hud->PopUpAnimator.get();
    EXPECT_TRUE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(log.count("SpeechNo=2"), 1);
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
    // One entry for each of the two lines shown.
    EXPECT_EQ(log.count("inside captainVoice"), 2);
}

TEST_F(Voice, ArrivalShowsTheBackdropWithTheClipAndALevelWithoutARecordOnlyMovesThePanel) {
    start({{"Music", 0}});
    world.advance(12.0); // the departure is over
    LogCapture log;
    hud->startSequence("playCaptainsArrivalVoice", MethodArg::of(2));
    // 1.95 s and then 2.05 s bracket the two-second lead before the arrival speech appears.
    world.advance(1.95);
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    world.advance(0.1);
    EXPECT_TRUE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(hud->captainsSpeechText->text(), "Well done");
    EXPECT_NE(sound("Voice").clip(), world.host().audio().device().clip("clap")); // Music off: no clip
    // Now at 6.05 s, by which time the line and the backdrop must both be gone.
    world.advance(4.0);
    EXPECT_EQ(hud->captainsSpeechText->text(), "");
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(log.count("inside captainArrival"), 1);

    hud->startSequence("playCaptainsArrivalVoice", MethodArg::of(7)); // no record, no clip
    // Past the moment at which the recorded level showed its backdrop, so the absence is not just
    // a matter of waiting; the log count also stays at 1.
    world.advance(2.1);
    EXPECT_FALSE(hud->SpeechBackGround->activeSelf());
    EXPECT_EQ(log.count("inside captainArrival"), 1);
}

} // namespace
} // namespace hp::test
