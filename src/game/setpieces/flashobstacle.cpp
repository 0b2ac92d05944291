/*
 * A repeating call by name drives Active(), which switches the child on.
 */
#include "game/setpieces/flashobstacle.h"

#include "game/setpieces/LoadProblems.h"

namespace hp {

const ClassInfo& flashobstacle::staticClass() {
    static const ClassInfo info = ClassBuilder<flashobstacle>("flashobstacle")
                                      .field("child", &flashobstacle::child)
                                      .method("Active", &flashobstacle::Active)
                                      .method("Deactive", &flashobstacle::Deactive)
                                      .check(&flashobstacle::check);
    return info;
}

std::string flashobstacle::check() const {
    return LoadProblems().required("child", static_cast<bool>(child)).line();
}

void flashobstacle::start() {
    // Calls fall at 0, 3, 6 seconds and so on, so a child switched off through Deactive() at 4
    // comes back at 6.
    invokeRepeating("Active", 0.0f, kPeriod);
}

void flashobstacle::Active() {
    // Tested on each call, since the repetition can outlive the child.
    if (child) child->setActive(true);
}

void flashobstacle::Deactive() {
    if (child) child->setActive(false);
}

} // namespace hp
