#pragma once
// The engine with every facility the game runs on, put together the same way for the program,
// the tests and the benchmarks. Headless by construction: the window, the speakers and the
// screen are added on top by the program when they exist.
#include "platform/adnet/AdServices.h"
#include "platform/adnet/LocalAttributionSdk.h"
#include "platform/adnet/LocalMediationSdk.h"
#include "platform/anim/Animators.h"
#include "platform/app/FocusRing.h"
#include "platform/app/InputBridge.h"
#include "platform/app/VideoPresenter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/services/Application.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/VideoSystem.h"

#include <filesystem>

namespace hp {

struct HostSettings {
    std::filesystem::path assetDir;
    /// Headless hosts play silent and decode video without showing it; others open the sound
    /// device (silent, with one log line, when there is none).
    bool headless = true;
    /// Draws the frames; none draws nothing (tests, headless runs without screenshots).
    Renderer* renderer = nullptr;
    /// The surface drawn to (window or offscreen), which gives the frame size.
    GlContext* context = nullptr;
};

class GameHost {
  public:
    explicit GameHost(const HostSettings& settings);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Reads the build's scene list; false (logged) when it is missing or malformed.
    bool installScenes() { return loader_.install(); }

    Engine& engine() { return engine_; }
    SceneLoader& loader() { return loader_; }
    Tweens& tweens() { return tweens_; }
    Animators& animators() { return animators_; }
    InputSystem& input() { return input_; }
    /// Input that tests, scripts and the autopilot feed.
    ScriptedInput& script() { return script_; }
    AudioSystem& audio() { return audio_; }
    VideoSystem& video() { return video_; }
    UiSystem& ui() { return ui_; }
    /// Keyboard and gamepad focus in the menus and pop-ups.
    FocusNavigator& focus() { return bridge_.focus(); }
    PhysicsSystem& physics() { return physics_; }
    RenderSystem& render() { return render_; }
    /// Quitting, links, names and the screen's sleep: what the game asks of the system.
    Application& application() { return application_; }
    /// The stand-ins for the ad network and the attribution service (installed in AdServices).
    LocalMediationSdk& mediation() { return mediation_; }
    LocalAttributionSdk& attribution() { return attribution_; }

  private:
    Application application_;
    Engine engine_;
    SceneLoader loader_;
    Tweens tweens_;
    Animators animators_;
    InputSystem input_;
    ScriptedInput script_;
    AudioSystem audio_;
    VideoSystem video_;
    UiSystem ui_;
    InputBridge bridge_;
    PhysicsSystem physics_;
    NullRenderer nullRenderer_;
    RenderSystem render_;
    VideoPresenter videoPresenter_;
    FocusRing focusRing_;
    LocalMediationSdk mediation_;
    LocalAttributionSdk attribution_;
    AdServices::Install adServices_;
};

} // namespace hp
