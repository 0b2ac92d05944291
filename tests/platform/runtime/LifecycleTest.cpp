// Callback order of the frame and of object lifetimes.
#include "Probe.h"
#include "platform/runtime/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

using ::testing::ElementsAre;

// The journal is one static vector shared by every probe in the process, so SetUp empties it
// before each test. The engine is a member, and each test therefore starts with a new one.
class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { journal().clear(); }

    // Outside a batch, addComponent runs awake and onEnable before it returns, so those two
    // entries carry the default label "probe". Inside a batch the callbacks wait for endBatch and
    // already show the label set here.
    Probe& probe(const std::string& label, Transform* parent = nullptr) {
        Probe& p = engine.createObject(label, parent).addComponent<Probe>();
        p.label = label;
        return p;
    }
    // Copies the journal and then empties it, so each expectation covers only what happened since
    // the previous take.
    std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }

    Engine engine;
};

TEST_F(Lifecycle, OneFrameRunsEveryStepInOrder) {
    Probe& p = probe("a");
    EXPECT_THAT(take(), ElementsAre("probe.awake", "probe.onEnable")); // label set after creation
    // A frame of 0.02 s is long enough for exactly one fixed step. Tests that pass 0.001 s get
    // none, which is why fixedUpdate is missing from their lists.
    engine.frame(0.02f);
    EXPECT_THAT(take(), ElementsAre("a.start", "a.fixedUpdate", "a.update", "a.lateUpdate", "a.onGUI"));
    p.invoke("ping", 0.0f); // due in the next frame, after update
    engine.frame(0.02f);
    EXPECT_THAT(take(), ElementsAre("a.fixedUpdate", "a.update", "a.ping", "a.lateUpdate", "a.onGUI"));
}

TEST_F(Lifecycle, BatchAwakesEverythingBeforeAnyStart) {
    engine.beginBatch();
    Probe& a = probe("a");
    Probe& b = probe("b", &a.transform());
    a.label = "a";
    b.label = "b";
    EXPECT_TRUE(take().empty());
    engine.endBatch();
    // Callbacks go object by object here, parent first: a gets awake and onEnable before b gets
    // its awake. In the frame below it is the other way round, with each step visiting both
    // objects before the next step begins.
    EXPECT_THAT(take(), ElementsAre("a.awake", "a.onEnable", "b.awake", "b.onEnable"));
    engine.frame(0.001f);
    EXPECT_THAT(take(), ElementsAre("a.start", "b.start", "a.update", "b.update", "a.lateUpdate",
                                    "b.lateUpdate", "a.onGUI", "b.onGUI"));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivationAndDisabledComponentsDoNotStart) {
    // The batch holds awake back, so both the object and the component can be switched off first.
    // Without it awake would already have run inside addComponent.
    engine.beginBatch();
    GameObject& go = engine.createObject("off");
    Probe& p = go.addComponent<Probe>();
    p.label = "off";
    go.setActive(false);
    Probe& q = probe("disabled");
    q.setEnabled(false);
    engine.endBatch();
    EXPECT_THAT(take(), ElementsAre("disabled.awake")); // awake even though disabled, but no onEnable
    engine.frame(0.001f);
    EXPECT_TRUE(take().empty());

    go.setActive(true);
    q.setEnabled(true);
    // Both switches act at once, before any frame runs. The object that was inactive gets its
    // delayed awake now, while the disabled component already had one and gets only onEnable.
    EXPECT_THAT(take(), ElementsAre("off.awake", "off.onEnable", "disabled.onEnable"));
    engine.frame(0.001f);
    EXPECT_THAT(take(), ElementsAre("off.start", "disabled.start", "off.update", "disabled.update",
                                    "off.lateUpdate", "disabled.lateUpdate", "off.onGUI", "disabled.onGUI"));
    go.setActive(false);
    go.setActive(true);
    EXPECT_THAT(take(), ElementsAre("off.onDisable", "off.onEnable")); // no second awake or start
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheUpdatesAndTakesTheSubtree) {
    Probe& parent = probe("parent");
    parent.label = "parent";
    Probe& child = probe("child", &parent.transform());
    child.label = "child";
    engine.frame(0.001f);
    take();

    // destroy only schedules the removal. The next frame still runs update and lateUpdate on both
    // objects, then removes them before onGUI, so no onGUI entry appears. The whole subtree gets
    // onDisable before any part of it gets onDestroy.
    engine.destroy(parent.gameObject());
    EXPECT_NE(engine.find("parent"), nullptr); // still there until the frame's updates are done
    engine.frame(0.001f);
    EXPECT_THAT(take(),
                ElementsAre("parent.update", "child.update", "parent.lateUpdate", "child.lateUpdate",
                            "parent.onDisable", "child.onDisable", "parent.onDestroy", "child.onDestroy"));
    EXPECT_EQ(engine.find("parent"), nullptr);
    EXPECT_EQ(engine.find("child"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    Probe& p = probe("p");
    // The Ref turns false once its object is gone, so it can be tested afterwards, when the plain
    // reference p must no longer be used.
    Ref<GameObject> ref(&p.gameObject());
    engine.destroy(p.gameObject(), 0.5f);
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s delay. The fifth frame reaches it.
    for (int i = 0; i < 4; ++i)
        engine.frame(0.1f);
    EXPECT_TRUE(ref);
    engine.frame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, LookUpsSeeOnlyActiveObjectsAndFollowRenames) {
    GameObject& a = engine.createObject("Buoy");
    a.setTag("Bouy");
    GameObject& b = engine.createObject("Buoy");
    b.setTag("Bouy");
    GameObject& child = engine.createObject("Light", &b.transform());
    EXPECT_EQ(engine.find("Buoy"), &a);
    // The first "Buoy" has no child called "Light", so the path lookup has to go on to the second
    // object of that name.
    EXPECT_EQ(engine.find("Buoy/Light"), &child);
    a.setActive(false);
    EXPECT_EQ(engine.find("Buoy"), &b);
    // findAny also returns inactive objects, while find has just skipped a and moved on to b.
    EXPECT_EQ(engine.findAny("Buoy"), &a);
    EXPECT_EQ(engine.findAllWithTag("Bouy"), std::vector<GameObject*>{&b});
    b.setName("Marker");
    // After the rename only a is still called "Buoy", and it is inactive, so find returns null.
    EXPECT_EQ(engine.find("Buoy"), nullptr);
    EXPECT_EQ(engine.find("Marker"), &b);
    EXPECT_EQ(engine.findWithTag("Nothing"), nullptr);
    EXPECT_EQ(b.transform().child(0), &child.transform());
    EXPECT_EQ(b.transform().child(1), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsMarkedObjectsAndReplacesTheRest) {
    std::vector<std::string> built;
    engine.scenes().setBuildList({"First", "Second"});
    // The source builds a scene by name and returns true for success. Recording each name shows
    // how often and in which order scenes were built.
    engine.scenes().setSource([&built](Engine& e, const std::string& name) {
        built.push_back(name);
        e.createObject("from " + name);
        return true;
    });
    engine.scenes().load(0);
    engine.frame(0.001f);
    // The keeper is created after "First" was built and then marked. It must come through the next
    // load as the same object, hence the comparison of pointers further down.
    GameObject* keeper = &engine.createObject("Keeper");
    engine.dontDestroyOnLoad(*keeper);
    engine.scenes().load("Second");
    EXPECT_NE(engine.find("from First"), nullptr); // takes effect next frame
    engine.frame(0.001f);
    EXPECT_EQ(engine.find("from First"), nullptr);
    EXPECT_NE(engine.find("from Second"), nullptr);
    EXPECT_EQ(engine.find("Keeper"), keeper);
    EXPECT_EQ(engine.scenes().activeName(), "Second");
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
    // reload builds the active scene again, which puts "Second" into the list twice.
    engine.scenes().reload();
    engine.frame(0.001f);
    EXPECT_THAT(built, ElementsAre("First", "Second", "Second"));

    LogCapture log;
    // The build list has two entries, so position 7 is out of range and is reported in the log.
    engine.scenes().load(7);
    EXPECT_TRUE(log.contains("no scene at build position 7"));
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    Probe& p = probe("host");
    engine.frame(0.001f);
    take();
    Probe& late = engine.createObject("late").addComponent<Probe>();
    late.label = "late";
    // Drops the awake and onEnable entries of the new probe, which were written during
    // addComponent. Its start comes in the next frame, ahead of every update, including that of
    // the older host.
    take();
    engine.frame(0.001f);
    EXPECT_THAT(take(), ElementsAre("late.start", "host.update", "late.update", "host.lateUpdate",
                                    "late.lateUpdate", "host.onGUI", "late.onGUI"));
    (void)p;
}

} // namespace
} // namespace hp::test
