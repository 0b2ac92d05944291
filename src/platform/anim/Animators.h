#pragma once
// Steps every running animator once a frame, after the frame's update, and reads controller
// files (assets/animators/NAME.json) once each. It joins the engine while it lives; make it
// before loading scenes that name controller files: the scene loader finds it there.
#include "platform/runtime/Subsystem.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hp {

class Animator;
class AnimatorController;
class Engine;
class LoadContext;

class Animators : public Subsystem {
  public:
    Animators(Engine& engine, std::filesystem::path assetDir);
    ~Animators() override;
    Animators(const Animators&) = delete;
    Animators& operator=(const Animators&) = delete;

    /// The controller of animators/NAME.json, shared; null when missing or malformed, with the
    /// problems in `ctx` (one line each, naming the file).
    std::shared_ptr<const AnimatorController> controller(std::string_view name, LoadContext& ctx);

    void afterUpdate(float dt) override;
    int order() const override { return 200; } ///< after tweens (100)

    /// Animators enabled on active objects.
    std::size_t running() const;

  private:
    friend class Animator;
    void add(Animator& a);
    void remove(Animator& a);

    Engine& engine_;
    std::filesystem::path assetDir_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache_;
    std::vector<Animator*> running_; // null where one stopped during a step
    bool stepping_ = false;
};

/// Makes "Animator" a component type that scenes can name.
void registerAnimClasses();

} // namespace hp
