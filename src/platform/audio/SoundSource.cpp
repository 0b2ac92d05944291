/*
 * Drives one voice of its own for play() and borrows voices from the device's pool for one-shots.
 * A pooled voice carries this object as its owner, which is how later volume, mute and pitch
 * changes and stop() find it.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioDeviceImpl.h"

#include <algorithm>

namespace hp {

// device_ is declared before voice_, so it is set by the time the voice is asked for. Sharing it
// keeps the device's state alive for the destructor.
SoundSource::SoundSource(AudioDevice& device) : device_(device.impl_), voice_(device_->newSourceVoice()) {}

SoundSource::~SoundSource() {
    // One-shots already fired finish on their own; they just stop following this source.
    for (AudioVoice& v : device_->oneShots)
        if (v.owner == this) v.owner = nullptr;
    device_->releaseSourceVoice(voice_);
}

void SoundSource::setClip(const AudioClip* clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    device_->halt(*voice_);
    clip_ = clip;
}

void SoundSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setGain(*voice_, gain());
    applyToOneShots();
}

void SoundSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.01f, 10.0f);
    device_->setPitch(*voice_, pitch_);
    applyToOneShots();
}

void SoundSource::setMute(bool mute) {
    mute_ = mute;
    device_->setGain(*voice_, gain());
    applyToOneShots();
}

void SoundSource::setLoop(bool loop) {
    loop_ = loop;
    device_->setLooping(*voice_, loop);
}

void SoundSource::play() {
    if (!clip_) return;
    device_->start(*voice_, clip_, gain(), pitch_, loop_);
}

void SoundSource::playOnce(const AudioClip* clip, float volumeScale) {
    if (!clip) clip = clip_;
    if (!clip) return;
    AudioVoice* v = device_->takeOneShot();
    // When the pool gives no voice the shot is dropped without an error.
    if (!v) return;
    v->owner = this;
    // Kept on the voice so that later changes can rescale it: volume 0.5 and scale 0.8 play at
    // 0.4, and lowering the volume to 0.25 makes that 0.2.
    v->volumeScale = std::max(0.0f, volumeScale);
    device_->start(*v, clip, gain() * v->volumeScale, pitch_, false);
}

void SoundSource::stop() {
    device_->halt(*voice_);
    for (AudioVoice& v : device_->oneShots)
        if (v.owner == this) device_->halt(v);
}

bool SoundSource::isPlaying() const {
    return device_->playing(*voice_);
}

void SoundSource::applyToOneShots() {
    for (AudioVoice& v : device_->oneShots) {
        if (v.owner != this) continue;
        device_->setGain(v, gain() * v.volumeScale);
        device_->setPitch(v, pitch_);
    }
}

} // namespace hp
