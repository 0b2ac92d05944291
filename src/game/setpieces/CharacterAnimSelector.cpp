/*
 * Turns a set of boolean fields into animator parameters, with one table tying each field to its
 * scene name and its parameter. The same table drives registration, clearing, remembering,
 * restoring and pushing, so a new flag needs a field, a table row and a larger kFlags. Enabling
 * settles the flags and marks them as changed; the next update pushes them to the animator once
 * and clears the mark.
 */
#include "game/setpieces/CharacterAnimSelector.h"

#include "platform/anim/Animator.h"
#include "platform/runtime/Engine.h"

namespace hp {
namespace {

struct Flag {
    // A pointer to member rather than to a value, so one constant table serves every instance.
    bool CharacterAnimSelector::*member;
    const char* name;      ///< the field's name in scenes
    const char* parameter; ///< the animator's boolean
};

// In the order the parameters are set.
constexpr std::array<Flag, CharacterAnimSelector::kFlags> kFlagTable{{
    {&CharacterAnimSelector::walkWithGun, "walkWithGun", "WithGun"},
    {&CharacterAnimSelector::climbingRope, "climbingRope", "ClimbingRope"},
    {&CharacterAnimSelector::dancing, "dancing", "Dancing"},
    {&CharacterAnimSelector::sitting, "sitting", "Sitting"},
    {&CharacterAnimSelector::psycoRun, "psycoRun", "PsycoRun"},
    {&CharacterAnimSelector::talkingOnPhone, "talkingOnPhone", "TalkingOnPhone"},
    {&CharacterAnimSelector::girlTalking, "girlTalking", "GirlTalking"},
    {&CharacterAnimSelector::tellingSecret, "tellingSecret", "TellingSecret"},
    {&CharacterAnimSelector::sitOnRoad, "sitOnRoad", "SittingOnRoad"},
    {&CharacterAnimSelector::yelling, "yelling", "Yelling"},
    {&CharacterAnimSelector::hanging, "hanging", "Hanging"},
    {&CharacterAnimSelector::run, "run", "Run"},
    {&CharacterAnimSelector::walk, "walk", "Walk"},
    {&CharacterAnimSelector::dead, "dead", "Dead"},
    {&CharacterAnimSelector::idle, "idle", "Idle"},
    {&CharacterAnimSelector::crouch, "crouch", "Crouch"},
    {&CharacterAnimSelector::shoot, "shoot", "Shoot"},
    {&CharacterAnimSelector::slowRun, "slowRun", "SlowRun"},
    {&CharacterAnimSelector::NormalWalk, "NormalWalk", "NormalWalk"},
}};

} // namespace

const ClassInfo& CharacterAnimSelector::staticClass() {
    static const ClassInfo info = [] {
        ClassBuilder<CharacterAnimSelector> b("CharacterAnimSelector");
        b.field("isCharacterMoveOnStation", &CharacterAnimSelector::isCharacterMoveOnStation)
            .field("isCharaterAnimationEnable", &CharacterAnimSelector::isCharaterAnimationEnable);
        for (const Flag& f : kFlagTable) b.field(f.name, f.member);
        b.method("SetAllStateFalse", &CharacterAnimSelector::SetAllStateFalse)
            .method("SetAllStateFinalCondition", &CharacterAnimSelector::SetAllStateFinalCondition)
            .method("SetAllStateInitialCondition", &CharacterAnimSelector::SetAllStateInitialCondition)
            .method("ChangeState", &CharacterAnimSelector::ChangeState);
        return ClassInfo(b);
    }();
    return info;
}

void CharacterAnimSelector::start() { animator_ = getComponent<Animator>(); }

void CharacterAnimSelector::onEnable() {
    // Either switch set makes the current flags the new remembered set. With both clear they are
    // overwritten from remembered_, which is all false until something has been remembered.
    if (isCharacterMoveOnStation || isCharaterAnimationEnable) {
        SetAllStateFinalCondition();
    } else {
        SetAllStateFalse();
        SetAllStateInitialCondition();
    }
    // The push waits for update because animator_ is filled in start(), not here.
    changeState_ = true;
}

void CharacterAnimSelector::update() {
    if (!changeState_) return;
    ChangeState();
    // Flags changed after this push stay out of the animator until the next enabling or a direct
    // call of ChangeState.
    changeState_ = false;
}

void CharacterAnimSelector::SetAllStateFalse() {
    for (const Flag& f : kFlagTable) this->*f.member = false;
}

void CharacterAnimSelector::SetAllStateFinalCondition() {
    // Slots follow the table's order, not the order of declaration: run is declared first but sits
    // in slot 11. Restoring uses the same index, so both loops must walk the same table.
    for (std::size_t i = 0; i < kFlags; ++i) remembered_[i] = this->*kFlagTable[i].member;
}

void CharacterAnimSelector::SetAllStateInitialCondition() {
    for (std::size_t i = 0; i < kFlags; ++i) this->*kFlagTable[i].member = remembered_[i];
}

void CharacterAnimSelector::ChangeState() {
    Animator* animator = animator_.get();
    if (!animator) return;
    for (const Flag& f : kFlagTable) animator->setBool(f.parameter, this->*f.member);
}

} // namespace hp
