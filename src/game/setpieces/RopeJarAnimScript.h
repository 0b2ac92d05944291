#pragma once
// A prop that swings between -Rotatevalue and +Rotatevalue degrees about one world axis, or
// slides between two coordinates along one, for as long as it lives: lanterns on ropes, hanging
// crates, shuttling carts. Each leg's tween names the next leg as its completion.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class RopeJarAnimScript : public Behaviour {
    HP_CLASS(RopeJarAnimScript)
  public:
    std::string axis;          ///< "x", "y" or "z": the swing's world Euler angle
    float Rotatevalue = 80.0f; ///< swing amplitude, degrees
    float time = 1.0f;         ///< one swing, seconds
    std::string moveaxis;      ///< "x", "y" or "z": the slide's world coordinate
    bool ismoveto = false;     ///< slide instead of swing
    float movefrom = 0.0f, moveto = 0.0f;
    float movetime = 0.0f; ///< one slide, seconds

    void onComp1(); ///< swing to +Rotatevalue
    void onComp2(); ///< swing to -Rotatevalue
    void onComp3(); ///< slide to movefrom (a pause the first time: it is already there)
    void onComp4(); ///< slide to moveto

    void start() override;

    std::string check() const;

  private:
    void swing(float angle, const char* next);
    void slide(float coordinate, const char* next);
};

} // namespace hp
