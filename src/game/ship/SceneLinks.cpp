#include "game/ship/SceneLinks.h"

#include "platform/runtime/Engine.h"

namespace hp {
namespace {

Component* search(const Transform& t, std::string_view className) {
    if (Component* c = t.gameObject().getComponent(className)) return c;
    for (const Transform* child : t.children())
        if (Component* c = search(*child, className)) return c;
    return nullptr;
}

} // namespace

Component* findComponentOfClass(Engine& engine, std::string_view className) {
    // Asked every frame by some managers: the roots go into a kept buffer, not a new vector.
    static thread_local std::vector<GameObject*> roots;
    engine.roots(roots);
    for (GameObject* root : roots)
        if (!root->destroyed())
            if (Component* c = search(root->transform(), className)) return c;
    return nullptr;
}

bool callOnManager(Engine& engine, std::string_view className, std::string_view method, const MethodArg& arg) {
    Component* c = findComponentOfClass(engine, className);
    return c && callMethod(*c, method, arg);
}

} // namespace hp
