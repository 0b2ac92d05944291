/*
 * Pushes the stored settings to the audio groups and the renderer, once on construction and then
 * whenever a fresh read differs from the copy last applied.
 */
#include "platform/app/SettingsApplier.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace hp {

SettingsApplier::SettingsApplier(Engine& engine, RenderSystem& render) : engine_(engine), render_(render) {
    engine_.addSubsystem(*this);
    // Must happen in the constructor: pollInput() and current() dereference applied_, which is
    // empty until the first apply().
    apply(PlayerSettings::read());
}

SettingsApplier::~SettingsApplier() {
    engine_.removeSubsystem(*this);
}

void SettingsApplier::pollInput() {
    // The store answers from memory: reading every frame costs a few look-ups.
    if (const PlayerSettings s = PlayerSettings::read(); s != *applied_) apply(s);
}

void SettingsApplier::apply(const PlayerSettings& s) {
    AudioSource::setGroupVolume(MixGroup::Music, static_cast<float>(s.musicVolume) / 100.0f);
    AudioSource::setGroupVolume(MixGroup::Effects, static_cast<float>(s.effectsVolume) / 100.0f);
    render_.setQuality(s.quality);
    // Compares with the previous settings, so it has to come before applied_ is overwritten.
    if (!applied_ || applied_->quality != s.quality) log().info("graphics quality {}", s.quality);
    applied_ = s;
}

} // namespace hp
