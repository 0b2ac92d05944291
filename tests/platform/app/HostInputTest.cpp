// The program's input path end to end: scripted fingers and keys reach the widgets through the
// input facility, exactly as a touch screen or a keyboard would.
#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace hp::test {
namespace {

// Stands in the scene as the object that the button and the lever call. It keeps what it was told,
// so a test can look at it after the frames have run.
class Receiver : public Behaviour {
    HP_CLASS(Receiver)
  public:
    std::vector<std::string> clicks;
    int leverMoves = 0;
    void OnButtonClick(std::string name) { clicks.push_back(std::move(name)); }
    void lever(float) { ++leverMoves; }
};

// The names given here are the strings by which a scene can call the methods, so they have to
// match the scene text. The info is a function static: it is built on the first call, and the
// reference stays valid afterwards.
const ClassInfo& Receiver::staticClass() {
    static const ClassInfo info = ClassBuilder<Receiver>("Receiver")
                                      .method("OnButtonClick", &Receiver::OnButtonClick)
                                      .method("lever", &Receiver::lever);
    return info;
}

class HostInput : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameClasses();
        // The Controls scene holds a Receiver component, so its class has to be registered before
        // the scene is loaded.
        ClassRegistry::add(Receiver::staticClass());
        world.load("Controls");
        receiver = world.find("Receiver")->getComponent<Receiver>();
    }
    TestWorld world{HARBOR_FIXTURE_DIR};
    // Points into the loaded scene and is set in SetUp. The world owns the object, so it is not
    // deleted here.
    Receiver* receiver = nullptr;
};

TEST_F(HostInput, ATapOnAButtonCallsItsHandlerWithItsName) {
    world.input().touchDown(1, {640, 360});
    world.frame();
    // The finger lifts two pixels away from where it went down, which still has to count as a tap.
    // The frame in between lets the press be seen before the release.
    world.input().touchUp(1, {642, 358});
    world.frame();
    EXPECT_EQ(receiver->clicks, std::vector<std::string>{"pause"});

    world.input().touchDown(1, {20, 20}); // beside it
    world.frame();
    world.input().touchUp(1, {20, 20});
    world.frame();
    // The count is still the one from the first tap, so the tap at 20, 20 reached no handler.
    EXPECT_EQ(receiver->clicks.size(), 1u);
}

TEST_F(HostInput, HeldKeysMoveTheLeverAsAFingerWould) {
    auto* lever = world.find("Canvas/Lever")->getComponent<Slider>();
    world.input().keyDown(Key::W);
    // The key stays down across several frames, since the lever moves over time while it is held.
    world.advance(0.3);
    world.input().keyUp(Key::W);
    world.frame();
    EXPECT_GT(lever->value(), 0.5f);
    EXPECT_GT(receiver->leverMoves, 0);
}

} // namespace
} // namespace hp::test

namespace hp::test {
namespace {

TEST(HostAnimation, AnAnimatorBlinksAnInterfaceImage) {
    registerGameClasses();
    TestWorld world;
    // The load returns its error lines, so comparing with an empty list prints them when the scene
    // text is wrong.
    ASSERT_EQ(world.loadText(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "DamageIcon", "components": [
            {"type": "RectTransform", "sizeDelta": [64, 64]},
            {"type": "Image", "color": "#ffffff"},
            {"type": "Animator", "controller": {"states": [{"name": "warn", "clip": {"length": 1, "loop": true,
                "tracks": [{"path": "", "property": "color",
                            "keys": [{"t": 0, "value": "#ffffff"}, {"t": 0.5, "value": "#ff0000"}, {"t": 1, "value": "#ffffff"}]}]}}]}}]}]}]})"),
              std::vector<std::string>{});
    auto* image = world.find("HUD/DamageIcon")->getComponent<Image>();
    // Half a second reaches the middle key of the one second clip, where green has gone from 1 to
    // 0. The bounds leave room for frames that do not end exactly on the key.
    world.advance(0.5);
    EXPECT_GT(image->color().r, 0.9f);
    EXPECT_LT(image->color().g, 0.2f); // red at half a cycle
}

} // namespace
} // namespace hp::test
