#pragma once
// Named parameters of one tween request, as the game writes them:
//
//     Tweens::valueTo(go, {{"from", 1.0f}, {"to", 0.0f}, {"time", 2.0f},
//                          {"easetype", "easeOutQuad"}, {"onupdate", "alphaValue"}});
//
// Names match without regard to case. Which names a tween reads, and their defaults, are listed
// on Tweens.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class TweenArgs {
  public:
    /// One parameter value: a number, a flag, a name, a vector or an object.
    class Value {
      public:
        enum class Kind : std::uint8_t { Float, Int, Bool, String, Vec3, Object };

        Value(float v) : kind_(Kind::Float), f_(v) {}
        Value(double v) : kind_(Kind::Float), f_(static_cast<float>(v)) {}
        Value(int v) : kind_(Kind::Int), i_(v) {}
        Value(bool v) : kind_(Kind::Bool), b_(v) {}
        Value(const char* v) : kind_(Kind::String), s_(v) {}
        Value(std::string_view v) : kind_(Kind::String), s_(v) {}
        Value(std::string v) : kind_(Kind::String), s_(std::move(v)) {}
        Value(glm::vec3 v) : kind_(Kind::Vec3), v_(v) {}
        Value(GameObject* v) : kind_(Kind::Object), o_(v) {}
        Value(GameObject& v) : kind_(Kind::Object), o_(&v) {}

        Kind kind() const { return kind_; }
        bool isNumber() const { return kind_ == Kind::Float || kind_ == Kind::Int; }
        /// Float or whole number as a float.
        float number() const { return kind_ == Kind::Int ? static_cast<float>(i_) : f_; }
        int whole() const { return i_; }
        bool flag() const { return b_; }
        const std::string& text() const { return s_; }
        glm::vec3 vec() const { return v_; }
        const Ref<GameObject>& object() const { return o_; }

      private:
        Kind kind_;
        float f_ = 0.0f;
        int i_ = 0;
        bool b_ = false;
        glm::vec3 v_{0.0f};
        std::string s_;
        Ref<GameObject> o_;
    };

    struct Entry {
        Entry(std::string_view key, Value value);
        std::string key; ///< lower case
        Value value;
    };

    TweenArgs() = default;
    TweenArgs(std::initializer_list<Entry> entries);

    /// Sets a parameter; a later value of the same name replaces the earlier one.
    TweenArgs& set(std::string_view key, Value value);
    /// The parameter of this name (any case), or nullptr.
    const Value* find(std::string_view key) const;
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

} // namespace hp
