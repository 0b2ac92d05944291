#pragma once
// A behaviour that writes every callback it receives into a shared journal, so tests can check
// the order in which the engine calls things.
#include "platform/runtime/Engine.h"

#include <string>
#include <vector>

namespace hp::test {

std::vector<std::string>& journal();

class Probe : public Behaviour {
    HP_CLASS(Probe)
  public:
    std::string label = "probe";
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    glm::vec3 offset{0.0f};
    Color tint{1.0f};
    std::vector<std::string> lines;
    Ref<GameObject> target;
    Ref<Probe> partner;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void ping() { note("ping"); }
    void setCount(int n) {
        count = n;
        note("setCount " + std::to_string(n));
    }
    Sequence waitThenPing(float seconds);

    void note(const std::string& what) { journal().push_back(label + "." + what); }
    std::string check() const { return count < 0 ? "count must not be negative" : ""; }
};

/// A behaviour with no per-frame callbacks, for scenes that only hold data.
class Quiet : public Behaviour {
    HP_CLASS(Quiet)
  public:
    int value = 0;
};

void registerTestClasses();

} // namespace hp::test
