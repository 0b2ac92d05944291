// The captain's departure and arrival speeches: a clip, and subtitle lines on a panel that
// slides down and back up.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TutorialHints.h"
#include "game/hud/HudSounds.h"
#include "game/hud/IngameUiManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Text.h"

namespace hp {
namespace {

// Speech n of a level, or nullptr when the level has no record (or there is no game state).
const captainsSpeech* recordOf(int n) {
    // The result points into the game manager's own list and is not a copy, so it holds only while
    // that list stays as it is.
    const GameManager* gm = GameManager::instance.get();
    if (!gm || n < 0 || n >= static_cast<int>(gm->captainVoiceText.size())) return nullptr;
    return &gm->captainVoiceText[static_cast<std::size_t>(n)];
}

// A speech number past the clips (level 0, or an eleventh level) plays nothing rather than
// reading outside the array.
void playClip(const std::vector<const AudioClip*> SoundManager::*clips, int n) {
    // The pointer to member picks the departure or the arrival list, so both speeches share the
    // same checks and the same voice source.
    SoundManager* sm = SoundManager::instance.get();
    // The music setting silences the captain too. The subtitles do not pass through here, so they
    // still run with the sound off.
    if (!sm || !HudSounds::musicOn() || !sm->captainsVoice) return;
    const auto& list = sm->*clips;
    if (n < 0 || n >= static_cast<int>(list.size())) return;
    sm->captainsVoice->setClip(list[static_cast<std::size_t>(n)]);
    sm->captainsVoice->play();
}

} // namespace

void IngameUiManager::speechPanel(const char* trigger) {
    if (PopUpAnimator) PopUpAnimator->setTrigger(trigger);
}

void IngameUiManager::subtitle(const std::string& line) {
    if (captainsSpeechText) captainsSpeechText->setText(line);
}

void IngameUiManager::backdrop(bool on) {
    if (SpeechBackGround) SpeechBackGround->setActive(on);
}

// Runs the departure speech on a fixed timetable: one second, a beep, captainVoiceTiming seconds,
// the panel coming down for one second, then the clip and the first line together. Each line stays
// 4.5 s whatever the clip's length, so three lines take 13.5 s.
Sequence IngameUiManager::playCaptainsVoice(int index) {
    backdrop(true);
    log().info("SpeechNo={}", index);
    co_await waitSeconds(1.0f);
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShot(Sounds::BEEPSOUND);
    co_await waitSeconds(static_cast<float>(captainVoiceTiming));
    speechPanel("down");
    co_await waitSeconds(1.0f);
    playClip(&SoundManager::captainsVoiceClips, index);
    const captainsSpeech* record = recordOf(index);
    if (record) {
        const auto& lines = record->captainsVoiceText;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            log().info("inside captainVoice");
            subtitle(lines[i]);
            co_await waitSeconds(4.5f);
            // After the last line has had its time, the text is cleared and the panel sent up. The
            // horn hint waits until then, and the backdrop goes first so that it does not stay
            // behind the hint.
            if (i + 1 == lines.size()) {
                subtitle("");
                speechPanel("up");
                if (TutorialHints* t = TutorialHints::live.get()) {
                    backdrop(false);
                    t->showTutorial("horn");
                }
            }
        }
    }
    // Covers the paths on which no hint was shown, such as a level without a record. After a hint
    // the backdrop is already off and this changes nothing.
    backdrop(false);
}

// Differs from the departure speech in four ways: there is no beep, the backdrop comes on only
// with the clip, lines stay 4 s, and no hint follows. With captainVoiceTiming at 2, the first line
// shows after 1 + 2 + 1 = 4 s, and two lines end at 12 s.
Sequence IngameUiManager::playCaptainsArrivalVoice(int index) {
    co_await waitSeconds(1.0f);
    co_await waitSeconds(static_cast<float>(captainVoiceTiming));
    speechPanel("down");
    co_await waitSeconds(1.0f);
    playClip(&SoundManager::captainsArrivalVoiceClips, index);
    backdrop(true);
    const captainsSpeech* record = recordOf(index);
    if (record) {
        const auto& lines = record->captainsArrivalVoiceText;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            log().info("inside captainArrival");
            subtitle(lines[i]);
            co_await waitSeconds(4.0f);
            if (i + 1 == lines.size()) {
                subtitle("");
                speechPanel("up");
            }
        }
    }
    backdrop(false);
}

} // namespace hp
