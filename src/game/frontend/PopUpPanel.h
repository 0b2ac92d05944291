#pragma once
// A pop-up root as the screens use them: the root stays active and its first child is the panel.
// Controls that the screens' dispatchers do not know (a lock cover, a panel's close button) open
// and close it through these two methods.
#include "platform/runtime/Engine.h"

namespace hp {

class PopUpPanel : public Behaviour {
    HP_CLASS(PopUpPanel)
public:
    void open();
    void close();
    bool isOpen() const;
};

} // namespace hp
