#include "platform/app/GameHost.h"

#include "platform/app/AutopilotRoute.h"
#include "platform/app/FollowObject.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/Font.h"
#include "platform/runtime/Log.h"

namespace hp {

namespace {
AudioDeviceSettings audioSettings(const HostSettings& s) {
    AudioDeviceSettings a;
    a.audioDir = (s.assetDir / "audio").string();
    return a;
}
} // namespace

namespace {
// Test asset folders often carry no settings; the shipped one always does.
GameConfig configOf(const std::filesystem::path& assetDir) {
    const std::filesystem::path file = assetDir / GameConfig::kPath;
    return std::filesystem::exists(file) ? GameConfig::load(file) : GameConfig{};
}
} // namespace

GameHost::GameHost(const HostSettings& settings)
    : application_(configOf(settings.assetDir)), loader_(engine_, settings.assetDir), tweens_(engine_), animators_(engine_, settings.assetDir),
      audio_(engine_, settings.headless ? AudioBackend::Null : AudioBackend::Real, audioSettings(settings)),
      video_(engine_,
             VideoSystemSettings{settings.assetDir / "video", !settings.headless || settings.renderer}),
      ui_(engine_), bridge_(engine_, input_, ui_),
      render_(settings.renderer ? *settings.renderer : static_cast<Renderer&>(nullRenderer_),
              settings.context, settings.assetDir),
      videoPresenter_(video_, render_), focusRing_(bridge_.focus(), ui_, render_),
      // Windowed, visible advertisements show as marked placeholders; headless, nothing is drawn.
      mediation_(engine_, LocalAdSettings{.drawPlaceholders = !settings.headless}),
      adServices_(&mediation_, &attribution_) {
    application_.setHeadless(settings.headless);
    ClassRegistry::add(AutopilotRoute::staticClass()); // level files author their route
    ClassRegistry::add(FollowObject::staticClass());
    engine_.addSubsystem(loader_);
    engine_.addSubsystem(input_);
    engine_.addSubsystem(physics_);
    input_.addSource(script_);
    engine_.addSubsystem(bridge_);
    engine_.addSubsystem(ui_);
    engine_.addSubsystem(render_);
    engine_.addSubsystem(videoPresenter_);
    engine_.addSubsystem(focusRing_);
    engine_.addSubsystem(mediation_);
    // The interface is laid out and hit-tested even when nothing is drawn, so headless runs and
    // tests see the screen a player sees.
    std::string error;
    if (auto font = Font::load((settings.assetDir / "fonts" / "DejaVuSans.ttf").string(), 32, &error))
        render_.setInterface(&ui_, std::move(font));
    else
        log().error("{}", error);
    // Objects with a body move in the fixed step, so their tweens step there too.
    tweens_.setHasBody([](const GameObject& go) { return go.getComponent<Rigidbody>() != nullptr; });
}

GameHost::~GameHost() {
    // Objects go first, while every facility they talk to still exists.
    engine_.shutdown();
}

} // namespace hp
