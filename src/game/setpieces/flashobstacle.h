#pragma once
// An obstacle that switches its child on as soon as it starts and again every 3 seconds; a
// level's timeline may switch it off in between through Deactive.
#include "platform/runtime/Component.h"
#include "platform/runtime/Reflect.h"

#include <string>

namespace hp {

class flashobstacle : public Behaviour {
    HP_CLASS(flashobstacle)
  public:
    Ref<GameObject> child; ///< the object switched on

    static constexpr float kPeriod = 3.0f; ///< seconds between Active calls

    void Active();
    void Deactive();

    void start() override;

    std::string check() const;
};

} // namespace hp
