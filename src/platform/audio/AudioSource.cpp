/*
 * Keeps the authored settings of a sound component and passes them to a SoundSource, which does
 * the playing. ready() makes that sound source once the engine has an AudioSystem and copies the
 * settings in; from then on the setters write both the field and the live source. Before that they
 * only store, so settings made early are not lost. Group volumes are shared by all components
 * through a file-wide table, and a list of living components lets a change there reach sounds
 * already playing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"

#include <algorithm>
#include <vector>
#include <nlohmann/json.hpp>

namespace hp {

const ClassInfo& AudioSource::staticClass() {
    static const ClassInfo info = ClassBuilder<AudioSource>("AudioSource")
                                      .field("clip", &AudioSource::clip_)
                                      .field("volume", &AudioSource::volume_)
                                      .field("pitch", &AudioSource::pitch_)
                                      .field("mute", &AudioSource::mute_)
                                      .field("loop", &AudioSource::loop_)
                                      .field("playOnAwake", &AudioSource::playOnAwake_)
                                      .field("mixGroup", &AudioSource::mixGroup_)
                                      .method("play", &AudioSource::play)
                                      .method("stop", &AudioSource::stop);
    return info;
}

namespace {
// Indexed by the MixGroup value, so a new enumerator needs an entry here too.
std::array<float, 2> gGroupVolume{1.0f, 1.0f};
std::vector<AudioSource*>& liveSources() {
    static std::vector<AudioSource*> all;
    return all;
}
} // namespace

// Enrolling in the constructor and leaving in the destructor keeps dangling pointers out of the
// list that setGroupVolume walks.
AudioSource::AudioSource() { liveSources().push_back(this); }
AudioSource::~AudioSource() { std::erase(liveSources(), this); }

void AudioSource::setGroupVolume(MixGroup group, float volume) {
    float& v = gGroupVolume[static_cast<std::size_t>(group)];
    v = std::clamp(volume, 0.0f, 1.0f);
    // Sources without a sound source yet are skipped; ready() gives them the group's volume
    // through heard().
    for (AudioSource* s : liveSources())
        if (s->mixGroup_ == group && s->source_) s->source_->setVolume(s->heard());
}

float AudioSource::groupVolume(MixGroup group) { return gGroupVolume[static_cast<std::size_t>(group)]; }

// With volume_ 0.5 and the group at 0.4 the sound source gets 0.2, while volume() still reports
// 0.5.
float AudioSource::heard() const { return volume_ * groupVolume(mixGroup_); }

// Without an audio system nothing is remembered, so the next call looks for one again.
bool AudioSource::ready() {
    if (source_) return true;
    AudioSystem* system = AudioSystem::of(engine());
    if (!system) return false;
    source_ = std::make_unique<SoundSource>(system->device());
    source_->setClip(clip_);
    source_->setVolume(heard());
    source_->setPitch(pitch_);
    source_->setMute(mute_);
    source_->setLoop(loop_);
    return true;
}

void AudioSource::setClip(const AudioClip* clip) {
    clip_ = clip;
    if (source_) source_->setClip(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (source_) source_->setVolume(heard());
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    if (source_) source_->setPitch(pitch);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (source_) source_->setMute(mute);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (source_) source_->setLoop(loop);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        engine().logOnce("AudioSource on '" + gameObject().path() +
                         "': cannot play while disabled or inactive");
        return;
    }
    // The sound source is normally there since awake(); asking again covers a system that came
    // later.
    if (ready()) source_->play();
}

void AudioSource::playOneShot(const AudioClip* clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        engine().logOnce("AudioSource on '" + gameObject().path() +
                         "': cannot play while disabled or inactive");
        return;
    }
    if (ready()) source_->playOnce(clip, volumeScale);
}

void AudioSource::stop() {
    if (source_) source_->stop();
}

bool AudioSource::isPlaying() const {
    return source_ && source_->isPlaying();
}

void AudioSource::awake() {
    ready();
}

void AudioSource::onEnable() {
    // A source without a clip is left alone here, so setting one later needs its own play().
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    source_.reset();
}

void decodeValue(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.error("expected a clip name or null");
        // `out` keeps its former value on this path; the other failures set it to null.
        return;
    }
    const std::string& name = j.get_ref<const std::string&>();
    Engine* engine = Engine::currentOrNull();
    AudioSystem* system = engine ? AudioSystem::of(*engine) : nullptr;
    if (!system) {
        // Validation and tests that do without sound: the clip stays empty, nothing to hear.
        if (engine) engine->logOnce("no audio system: clips are not loaded");
        out = nullptr;
        return;
    }
    std::string error;
    out = system->device().clip(name, &error);
    if (!out) ctx.error(error);
}

} // namespace hp
