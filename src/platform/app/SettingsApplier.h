#pragma once
// Puts the player's settings into effect as they change, whichever screen changed them: the
// music and effects volumes, the graphics quality. The program reads the rest (full screen,
// frame rate, pausing when the window is left) from current() for its window.
#include "platform/runtime/Subsystem.h"
#include "platform/store/PlayerSettings.h"

#include <optional>

namespace hp {

class Engine;
class RenderSystem;

class SettingsApplier : public Subsystem {
  public:
    /// Joins the engine until destroyed; applies the stored settings at once.
    SettingsApplier(Engine& engine, RenderSystem& render);
    ~SettingsApplier() override;
    SettingsApplier(const SettingsApplier&) = delete;
    SettingsApplier& operator=(const SettingsApplier&) = delete;

    void pollInput() override;
    int order() const override { return -150; }

    const PlayerSettings& current() const { return *applied_; }

  private:
    void apply(const PlayerSettings& s);

    Engine& engine_;
    RenderSystem& render_;
    std::optional<PlayerSettings> applied_;
};

} // namespace hp
