#pragma once
// A radar entry as authored content: an icon and the object it stands for. Nothing in the game
// reads it; it is kept so scenes that carry it load.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace hp {

class Image;

class RadarObject : public Behaviour {
    HP_CLASS(RadarObject)
  public:
    Ref<Image> icon;        ///< authored
    Ref<GameObject> owner;  ///< authored

    Image* getIcon() const;
    void setIcon(Image* image);
    GameObject* getOwner() const;
    void setOwner(GameObject* object);
};

} // namespace hp
