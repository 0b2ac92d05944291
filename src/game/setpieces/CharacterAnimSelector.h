#pragma once
// A bystander's choice of animation: nineteen flags, each driving one boolean of the character's
// animator, pushed once in the first frame after each activation. With either switch set the
// authored flags are taken and remembered; with both clear the remembered ones come back.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

#include <array>
#include <cstddef>

namespace hp {

class Animator;

class CharacterAnimSelector : public Behaviour {
    HP_CLASS(CharacterAnimSelector)
  public:
    bool isCharacterMoveOnStation = false;
    bool isCharaterAnimationEnable = false;

    // Authored, in declared order.
    bool run = false, walk = false, dead = false, idle = false, dancing = false, sitting = false,
         crouch = false, climbingRope = false, shoot = false, walkWithGun = false, psycoRun = false,
         slowRun = false, sitOnRoad = false, yelling = false, talkingOnPhone = false, girlTalking = false,
         tellingSecret = false, hanging = false, NormalWalk = false;

    static constexpr std::size_t kFlags = 19;

    void SetAllStateFalse();
    /// Remembers the flags.
    void SetAllStateFinalCondition();
    /// Takes the remembered flags back.
    void SetAllStateInitialCondition();
    /// Sets every flag's animator parameter.
    void ChangeState();

    void start() override;
    void onEnable() override;
    void update() override;

  private:
    std::array<bool, kFlags> remembered_{};
    bool changeState_ = false;
    Ref<Animator> animator_;
};

} // namespace hp
