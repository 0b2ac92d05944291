/*
 * Describes the test behaviours to the engine and holds the journal that probes write to. The
 * names given to ClassBuilder are the ones scene files use for fields and callers use for methods,
 * so renaming one breaks its users. The registration function must run before a scene that
 * mentions these types is loaded.
 */
#include "Probe.h"

namespace hp::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// The first note is written before the coroutine suspends, so starting the sequence journals it at
// once. The ping follows once the given game time has passed.
Sequence Probe::waitThenPing(float seconds) {
    note("wait");
    co_await waitSeconds(seconds);
    ping();
}

const ClassInfo& Probe::staticClass() {
    static const ClassInfo info = ClassBuilder<Probe>("Probe")
                                      .field("label", &Probe::label)
                                      .field("count", &Probe::count)
                                      .field("speed", &Probe::speed)
                                      .field("flag", &Probe::flag)
                                      .field("offset", &Probe::offset)
                                      .field("tint", &Probe::tint)
                                      .field("lines", &Probe::lines)
                                      .field("target", &Probe::target)
                                      .field("partner", &Probe::partner)
                                      .check(&Probe::check)
                                      .method("ping", &Probe::ping)
                                      .method("setCount", &Probe::setCount)
                                      .method("waitThenPing", &Probe::waitThenPing);
    return info;
}

const ClassInfo& Quiet::staticClass() {
    static const ClassInfo info = ClassBuilder<Quiet>("Quiet").field("value", &Quiet::value);
    return info;
}

void registerTestClasses() {
    ClassRegistry::add(Probe::staticClass());
    ClassRegistry::add(Quiet::staticClass());
}

} // namespace hp::test
