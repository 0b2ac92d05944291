// Scenes and templates from JSON, and the one-line errors of malformed files.
#include "platform/runtime/SceneLoader.h"

#include "Probe.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Log.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hp::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Members are built in the order they are declared, so the engine exists before the loader that is
// constructed with it, and it is destroyed after the loader.
class SceneLoading : public ::testing::Test {
  protected:
    // The loader finds component types by name, so Probe and Quiet have to be registered before
    // any scene that uses them is read.
    void SetUp() override {
        registerTestClasses();
        journal().clear();
    }
    Engine engine;
    SceneLoader loader{engine, HARBOR_FIXTURE_DIR};
};

// The expected values all come from the Harbour scene and the templates it uses in the fixture
// folder, so a change to that data has to be matched here.
TEST_F(SceneLoading, BuildsObjectsFieldsReferencesAndNestedTemplates) {
    ASSERT_TRUE(loader.loadScene("Harbour"));
    GameObject* watcherObj = engine.find("Watcher");
    ASSERT_NE(watcherObj, nullptr);
    auto* w = watcherObj->getComponent<Probe>();
    EXPECT_EQ(w->label, "watcher");
    EXPECT_EQ(w->count, 4);
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->offset, glm::vec3(1, 2, 3));
    // An alpha of 128 out of 255 becomes about 0.502 as a float, hence the comparison with a
    // tolerance.
    EXPECT_NEAR(w->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_THAT(w->lines, ElementsAre("one", "two"));
    EXPECT_EQ(watcherObj->tag(), "Player");
    EXPECT_EQ(watcherObj->layer(), Layers::Radar);
    EXPECT_NEAR(watcherObj->transform().eulerAngles().y, 90.0f, 1e-3f);

    // Inactive objects are referenced all the same.
    ASSERT_TRUE(w->target);
    EXPECT_EQ(w->target->path(), "HUD/Canvas/FuelBar");
    EXPECT_FALSE(w->target->activeInHierarchy());

    // The template instance: renamed, moved, its Probe overridden rather than doubled, its own
    // reference resolved inside the instance, its nested template built.
    GameObject* boat = engine.find("PlayerBoat");
    ASSERT_NE(boat, nullptr);
    // The field refers to a component rather than an object, and it resolves to the very Probe
    // that sits on the boat.
    EXPECT_EQ(w->partner.get(), boat->getComponent<Probe>());
    // A single component shows that the scene's Probe entry was merged into the one from the
    // template. The label below is the overridden value.
    EXPECT_EQ(boat->components().size(), 1u);
    EXPECT_EQ(boat->getComponent<Probe>()->label, "player");
    EXPECT_EQ(boat->getComponent<Probe>()->target->path(), "PlayerBoat/CamPos");
    EXPECT_EQ(boat->transform().position(), glm::vec3(5, 0, 10));
    EXPECT_EQ(engine.findWithTag("Bouy"), &boat->transform().find("Buoy")->gameObject());
    EXPECT_EQ(engine.find("PlayerBoat/Buoy")->getComponent<Quiet>()->value, 7);
}

// Two copies of one template are alive together, so a reference resolved by name across the whole
// scene could land in the wrong copy. Each target must be the CamPos below its own root.
TEST_F(SceneLoading, TemplatesInstantiateAtAPoseWithTheirOwnReferences) {
    GameObject* a = loader.instantiate("Boat", {1, 0, 0}, Transform::quatFromEuler({0, 90, 0}));
    GameObject* b = loader.instantiate("Boat", {-1, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), &a->transform().find("CamPos")->gameObject());
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), &b->transform().find("CamPos")->gameObject());
    // A yaw of 90 degrees turns +z into +x, so the offset (0, 2, -5) becomes (-5, 2, 0). Added to
    // the boat at x = 1 this gives x = -4 and z = 0.
    const glm::vec3 cam = a->transform().find("CamPos")->position(); // (0, 2, -5) turned to starboard
    EXPECT_NEAR(cam.x, 1 - 5.0f, 1e-4f);
    EXPECT_NEAR(cam.z, 0.0f, 1e-4f);
    // Awake and onEnable ran inside the call, after the fields were set.
    EXPECT_THAT(journal(), ElementsAre("boat.awake", "boat.onEnable", "boat.awake", "boat.onEnable"));

    LogCapture log;
    // A failed instantiate returns null, and the reason goes to the log.
    EXPECT_EQ(loader.instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.contains("templates/Nope.json: (file): -: no template named 'Nope'"));
}

// Each case is written to disk, loaded, and must fail with its message both in lastErrors and in
// the log. Messages name the file, the object's path, the field and the problem, with "-" where no
// field applies.
TEST_F(SceneLoading, MalformedFilesAreRejectedWholeWithOneLineEach) {
    // The error is compared as a prefix, so a case can leave out the tail of a message, such as
    // the details a JSON parser adds.
    struct Case {
        std::string json;
        const char* error;
    };
    // Deep enough to overflow the stack of a recursive reader.
    std::string deep = R"({"objects": [{"name": "A")";
    // Each round opens one array and one object, and the next loop closes them again. With a
    // single round the text would be {"objects": [{"name": "A", "children": [{"name": "A"}]}]},
    // which is well formed, so depth is the only fault. With 20000 rounds it reaches 40003 levels,
    // against a limit of 256.
    for (int i = 0; i < 20000; ++i) deep += R"(, "children": [{"name": "A")";
    for (int i = 0; i < 20000; ++i) deep += "}]";
    deep += "}]}";
    // Misspelled keys such as "postion", "cuont" and "Radr" are deliberate and repeated in the
    // expected message. An object without a name is reported by its index, as in "[0]". Mistakes
    // found inside a template name the template's own file, not case.json, and so does a bad value
    // that a scene passes to a template's component.
    const Case cases[] = {
        {R"({"objects": [)", "case.json: (file): -: not valid JSON: parse error at line 1, column 14"},
        {R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "case.json: (file): -: not valid JSON: number overflow parsing '1e400'"},
        {deep, "case.json: (file): -: not valid JSON: nested deeper than 256 levels"},
        {R"([])", R"(case.json: (file): -: expected {"objects": [...]})"},
        {R"({})", "case.json: (file): objects: missing"},
        {R"({"objects": [{"tag": "x"}]})", "case.json: [0]: name: missing"},
        {R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", "case.json: A: postion: unknown key"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "case.json: A: position: expected [x, y, z], got an array"},
        {R"({"objects": [{"name": "A", "layer": "Radr"}]})", R"(case.json: A: layer: unknown layer "Radr")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "case.json: A: components[0].type: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "count": "three"}]}]}]})",
         "case.json: A/B: components[0].Probe.count: expected a whole number, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
         "case.json: A: components[0].Probe.cuont: Probe has no field 'cuont'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "lines": ["a", 2]}]}]})",
         "case.json: A: components[0].Probe.lines[1]: expected a string, got a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
         "case.json: A: components[0].Probe.target: no object at path 'Nowhere/X'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "B"}]}, {"name": "B"}]})",
         "case.json: A: components[0].Probe.partner: object 'B' has no Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tint": "#ff00"}]}]})",
         R"(case.json: A: components[0].Probe.tint: expected a colour "#rrggbb" or "#rrggbbaa", got "#ff00")"},
        {R"({"objects": [{"name": "A", "template": "Ghost"}]})",
         "case.json: A: template: no template named 'Ghost'"},
        {R"({"objects": [{"template": "Loop"}]})",
         "templates/Loop.json: Loop/Loop: template: template 'Loop' contains itself"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": -1}]}]})",
         "case.json: A: components[0].Probe: count must not be negative"},
        {R"({"objects": [{"template": "Boat", "components": [{"type": "Probe", "count": -2}]}]})",
         "templates/Boat.json: Boat: components[0].Probe: count must not be negative"},
        {R"({"objects": [{"template": "Broken"}]})",
         "templates/Broken.json: Broken: components[0].Quiet.value: expected a whole number, got a string"},
    };
    // The process id keeps parallel runs apart. It goes into the folder name because the file
    // itself must be called case.json to match the expected messages.
    const fs::path file =
        fs::temp_directory_path() / ("hp-loader-" + std::to_string(::getpid())) / "case.json";
    fs::create_directories(file.parent_path());
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the loader reads it. Opening it again replaces the previous case.
        std::ofstream(file) << c.json;
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check below.
        LogCapture log;
        EXPECT_FALSE(loader.loadSceneFile(file)) << c.json;
        // This has to stop the test, because calling front on an empty list is undefined.
        ASSERT_FALSE(loader.lastErrors().empty()) << c.json;
        EXPECT_THAT(loader.lastErrors().front(), ::testing::StartsWith(c.error)) << c.json;
        EXPECT_TRUE(log.contains(c.error)) << c.json;
        // All cases share one engine, so anything left behind by a rejected file would show up in
        // this count.
        EXPECT_EQ(engine.objectCount(), 0u) << c.json; // nothing of a rejected file is left
        EXPECT_TRUE(journal().empty()) << c.json;      // and none of it ever woke
    }
    fs::remove_all(file.parent_path());
}

TEST_F(SceneLoading, ProblemsAreCollectedInOnePass) {
    const fs::path file =
        fs::temp_directory_path() / ("hp-loader-multi-" + std::to_string(::getpid()) + ".json");
    // Two separate mistakes in one object: an unknown layer name, and 1.5 for a field that takes
    // whole numbers. Both must be reported, so loading may not stop at the first.
    std::ofstream(file)
        << R"({"objects": [{"name": "A", "layer": "Radr", "components": [{"type": "Probe", "count": 1.5}]}]})";
    EXPECT_FALSE(loader.loadSceneFile(file));
    EXPECT_EQ(loader.lastErrors().size(), 2u);
    fs::remove(file);
}

TEST_F(SceneLoading, BuildListComesFromData) {
    // install fills the engine's build list from the data folder and connects the loader as the
    // scene source, so that load(0) below can build "Harbour" in the next frame.
    ASSERT_TRUE(loader.install());
    EXPECT_THAT(engine.scenes().buildList(), ElementsAre("Harbour"));
    engine.scenes().load(0);
    engine.frame(0.001f);
    EXPECT_NE(engine.find("Watcher"), nullptr);
    // Only the first four entries are compared, since start and the per-frame callbacks follow
    // them. The copy needs at least four entries in the journal. The boat's Probe wakes before the
    // watcher's.
    EXPECT_THAT(std::vector<std::string>(journal().begin(), journal().begin() + 4),
                ElementsAre("player.awake", "player.onEnable", "watcher.awake", "watcher.onEnable"));
}

} // namespace
} // namespace hp::test
