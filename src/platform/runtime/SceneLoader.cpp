/*
 * Builds live object trees from JSON scene and template files, and refuses a file whole when
 * anything in it is wrong. A load parses the file, creates objects and components recursively,
 * decodes fields through each class's table, resolves references, and then runs the class checks.
 * Problems are collected in a LoadContext instead of stopping at the first one, so one load can
 * report many. Templates recurse through the same build step with a context of their own, whose
 * errors are passed on to the file that used them. The template cache, the stack of open templates
 * and the pending checks are shared by all loads of one loader.
 */
#include "platform/runtime/SceneLoader.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/LoadContext.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflect.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

namespace hp {

namespace fs = std::filesystem;

namespace {
// Keys that build() and applyKeys() understand. A new key has to be added here too, or objects
// that use it are reported as having an unknown key.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",    "active",     "position",
                                            "rotation", "scale", "template", "components", "children"};

bool isObjectKey(std::string_view key) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

/// Parses a file; problems go to ctx. Null when the file cannot be used.
std::shared_ptr<const Json> parseFile(const fs::path& file, LoadContext& ctx) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ctx.error("cannot open the file");
        return nullptr;
    }
    std::string problem;
    auto json = parseJsonStream(in, problem);
    if (!json) {
        ctx.error("not valid JSON: " + problem);
        return nullptr;
    }
    return std::make_shared<const Json>(std::move(*json));
}

// Joins labels for error messages: "Canvas" and "Panel" give "Canvas/Panel", and an empty parent
// gives just the name.
std::string childPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}
} // namespace

struct SceneLoader::Impl {
    Engine& engine;
    fs::path assets;
    // Parsed templates by name without ".json", either read from disk or put there by
    // defineTemplate().
    std::unordered_map<std::string, std::shared_ptr<const Json>> templates;
    // Names of the templates being built right now, outermost first; buildTemplate() uses it to
    // detect a template that contains itself.
    std::vector<std::string> templateStack;

    struct ToCheck {
        // Not owned. The pointer is used only by runChecks(), and the list is emptied before the
        // load ends.
        Component* component;
        std::string where; // "file: object/path: field"
    };
    // Components whose class checks itself, run once the outermost file is built, so a template
    // is checked with the values its instance overrides.
    std::vector<ToCheck> checks;

    // Runs the pending checks and empties the list. After an error nothing is checked, because the
    // list may then point into template instances that buildTemplate() has already destroyed.
    void runChecks(LoadContext& ctx) {
        if (!ctx.failed())
            for (const ToCheck& c : checks) {
                std::string problem = c.component->classInfo().check(*c.component);
                if (!problem.empty()) ctx.addErrors({c.where + ": " + problem});
            }
        checks.clear();
    }

    // Returns the cached tree, reading the file on first use. A failed read is not cached, so the
    // next request tries the disk again. The shared pointer keeps a tree alive for its user even
    // if the cache entry is replaced or erased meanwhile.
    std::shared_ptr<const Json> templateJson(const std::string& name, LoadContext& ctx) {
        if (auto it = templates.find(name); it != templates.end()) return it->second;
        auto json = parseFile(assets / "templates" / (name + ".json"), ctx);
        if (json) templates.emplace(name, json);
        return json;
    }

    /// Builds one object (and its subtree) from j under parent. Null when it could not be made.
    GameObject* build(const Json& j, Transform* parent, const std::string& path, LoadContext& ctx) {
        ctx.setObjectPath(path);
        if (!j.is_object()) {
            ctx.error("expected an object");
            return nullptr;
        }
        // An unknown key is reported but does not stop the build, so the remaining keys are still
        // read and their problems listed too.
        for (const auto& [key, value] : j.items())
            if (!isObjectKey(key)) {
                LoadContext::FieldScope f(ctx, key);
                ctx.error("unknown key");
            }

        std::string name;
        if (auto it = j.find("name"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "name");
            if (it->is_string() && !it->get<std::string>().empty())
                name = it->get<std::string>();
            else
                ctx.error("expected a non-empty string");
        }

        // The object comes either from a template, whose values the keys in j then override, or
        // from createObject(), which needs a name.
        GameObject* go = nullptr;
        bool fromTemplate = false;
        if (auto it = j.find("template"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "template");
            if (!it->is_string()) {
                ctx.error("expected the name of a template");
                return nullptr;
            }
            go = buildTemplate(it->get<std::string>(), parent, ctx);
            ctx.setObjectPath(path);
            if (!go) return nullptr;
            fromTemplate = true;
            // The name is optional here; without one the instance keeps the name of the template's
            // root.
            if (!name.empty()) go->setName(name);
        } else {
            if (name.empty()) {
                // An empty name with the key present was already reported above, so only an absent
                // key is reported here.
                if (!j.contains("name")) {
                    LoadContext::FieldScope f(ctx, "name");
                    ctx.error("missing");
                }
                return nullptr;
            }
            go = &engine.createObject(name, parent);
        }

        applyKeys(j, *go, fromTemplate, path, ctx);
        return go;
    }

    // Applies everything except name and template. For a template instance this runs after the
    // template is fully built, so keys that are left out keep the template's values.
    void applyKeys(const Json& j, GameObject& go, bool fromTemplate, const std::string& path,
                   LoadContext& ctx) {
        if (auto it = j.find("tag"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "tag");
            if (it->is_string())
                go.setTag(it->get<std::string>());
            else
                ctx.error("expected a string");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "layer");
            // -1 stands for "no valid layer". Names go through Layers::fromName(), integers must
            // lie in 0..kCount-1, and anything else, such as 2.5 or true, stays at -1 and is
            // reported.
            int layer = -1;
            if (it->is_string())
                layer = Layers::fromName(it->get<std::string>());
            else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < Layers::kCount)
                layer = it->get<int>();
            if (layer >= 0)
                go.setLayer(layer);
            else
                ctx.error("unknown layer " + it->dump());
        }
        Transform& t = go.transform();
        if (auto it = j.find("position"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "position");
            // Starts from the current value, so whatever the decoder does not write stays as the
            // object or its template had it.
            glm::vec3 v = t.localPosition();
            decodeValue(*it, v, ctx);
            t.setLocalPosition(v);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "rotation");
            glm::vec3 v{0.0f};
            decodeValue(*it, v, ctx);
            t.setLocalEulerAngles(v);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "scale");
            glm::vec3 v = t.localScale();
            decodeValue(*it, v, ctx);
            t.setLocalScale(v);
        }
        if (auto it = j.find("components"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "components");
            if (!it->is_array())
                ctx.error("expected an array");
            else
                for (std::size_t i = 0; i < it->size(); ++i)
                    addComponent((*it)[i], go, fromTemplate, i, ctx);
        }
        // Children are always created as new objects. On a template instance they are added to the
        // template's own children, not matched with them by name.
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                LoadContext::FieldScope f(ctx, "children");
                ctx.error("expected an array");
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& c = (*it)[i];
                    // The label names the child in messages: its name, else its template, else its
                    // index, so a nameless third child shows as "[2]".
                    std::string label = "[" + std::to_string(i) + "]";
                    if (c.is_object()) {
                        if (auto n = c.find("name"); n != c.end() && n->is_string())
                            label = n->get<std::string>();
                        else if (auto tn = c.find("template"); tn != c.end() && tn->is_string())
                            label = tn->get<std::string>();
                    }
                    build(c, &t, childPath(path, label), ctx);
                }
                // Each child's build() moved the object path; put it back so that later errors
                // name this object again.
                ctx.setObjectPath(path);
            }
        }
        // Applied last, when the components and children are already attached.
        if (auto it = j.find("active"); it != j.end()) {
            LoadContext::FieldScope f(ctx, "active");
            bool active = true;
            decodeValue(*it, active, ctx);
            go.setActive(active);
        }
    }

    // Adds one component, or overrides one the template supplied, then decodes its keys. A bad key
    // is reported and the others are still decoded.
    void addComponent(const Json& j, GameObject& go, bool fromTemplate, std::size_t index, LoadContext& ctx) {
        LoadContext::FieldScope at(ctx, index);
        if (!j.is_object()) return ctx.error("expected an object");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            LoadContext::FieldScope f(ctx, "type");
            return ctx.error(type == j.end() ? "missing" : "expected the name of a component type");
        }
        const std::string typeName = type->get<std::string>();
        const ClassInfo* cls = ClassRegistry::find(typeName);
        // ClassBuilder leaves create empty for abstract classes and those without a default
        // constructor, so they are refused like unknown names.
        if (!cls || !cls->create) {
            LoadContext::FieldScope f(ctx, "type");
            return ctx.error("unknown component type '" + typeName + "'");
        }
        // On a template instance an entry changes the existing component of that type, and a new
        // one is added only if there is none. On a plain object each entry adds a component, so
        // repeating a type gives several.
        Component* c = fromTemplate ? go.getComponent(typeName) : nullptr;
        if (!c) {
            c = &go.addComponent(*cls);
            // Queued only on creation, so an overridden component is not checked twice. The
            // location is stored as text now because the field scopes are closed by the time the
            // check runs.
            if (cls->check)
                checks.push_back(
                    {c, ctx.file() + ": " + ctx.objectPath() + ": " + ctx.fieldPath() + "." + typeName});
        }
        LoadContext::FieldScope named(ctx, typeName);
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            LoadContext::FieldScope f(ctx, key);
            // Handled here for every component, before the class table is consulted, so a class
            // field named "enabled" or "type" cannot be set from JSON.
            if (key == "enabled") {
                bool enabled = true;
                decodeValue(value, enabled, ctx);
                c->setEnabled(enabled);
                continue;
            }
            const FieldInfo* field = cls->field(key);
            if (!field) {
                ctx.error(typeName + " has no field '" + key + "'");
                continue;
            }
            field->decode(c, value, ctx);
        }
    }

    // Builds one instance under parent and resolves the template's own references. Returns null on
    // failure, with the errors in outer and the partly built tree destroyed.
    GameObject* buildTemplate(const std::string& name, Transform* parent, LoadContext& outer) {
        if (std::find(templateStack.begin(), templateStack.end(), name) != templateStack.end()) {
            outer.error("template '" + name + "' contains itself");
            return nullptr;
        }
        // Tested before reading so that a wrong name is reported at the place that uses it, not
        // inside the template. The cache is tested first because a defined template need not have
        // a file.
        if (!templates.contains(name) && !fs::exists(assets / "templates" / (name + ".json"))) {
            outer.error("no template named '" + name + "'");
            return nullptr;
        }
        // A separate context makes errors name the template's file and keeps its references apart
        // from those of the outer file.
        LoadContext ctx("templates/" + name + ".json");
        auto json = templateJson(name, ctx);
        GameObject* root = nullptr;
        if (json) {
            templateStack.push_back(name);
            std::string rootName = name;
            // Used only as the label in error paths; build() still requires the root to have a
            // name or a template of its own.
            if (auto n = json->find("name"); json->is_object() && n != json->end() && n->is_string())
                rootName = n->get<std::string>();
            root = build(*json, parent, rootName, ctx);
            templateStack.pop_back();
            if (root)
                ctx.resolveReferences([this, root](std::string_view p) -> GameObject* {
                    if (p.empty() || p == ".") return root;
                    // A leading slash leaves the template and searches the scene, so "/Player/Gun"
                    // starts at a root named "Player". Other paths are relative to the template's
                    // root. The lookup happens now and finds only objects that already exist.
                    if (p.front() == '/') return findInScene(p.substr(1), {});
                    Transform* t = root->transform().find(p);
                    return t ? &t->gameObject() : nullptr;
                });
        }
        outer.addErrors(ctx.errors());
        // The errors have already gone to outer, so the enclosing file fails as well and its
        // queued checks are skipped.
        if (ctx.failed() && root) {
            engine.destroyImmediate(*root);
            return nullptr;
        }
        return root;
    }

    /// A path from the scene root: first among `fileRoots`, then among every object.
    GameObject* findInScene(std::string_view path, const std::vector<GameObject*>& fileRoots) const {
        // "Canvas/Panel/Button" splits into first "Canvas" and rest "Panel/Button"; without a
        // slash the rest is empty and the root itself is the result.
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto descend = [rest](GameObject* go) -> GameObject* {
            if (rest.empty()) return go;
            Transform* t = go->transform().find(rest);
            return t ? &t->gameObject() : nullptr;
        };
        // The file's own roots win over objects of the same name that were in the engine before.
        // Several roots may share a name, so the search goes on when one of them lacks the rest of
        // the path.
        for (GameObject* r : fileRoots)
            if (r->name() == first && !r->destroyed())
                if (GameObject* g = descend(r)) return g;
        for (GameObject* r : engine.roots())
            if (r->name() == first)
                if (GameObject* g = descend(r)) return g;
        return nullptr;
    }

    // Builds a scene file inside one engine batch, all or nothing: on any error each root it
    // created is destroyed again. errors is overwritten, and is empty on success.
    bool buildScene(const fs::path& file, const std::string& label, std::vector<std::string>& errors) {
        LoadContext ctx(label);
        std::vector<GameObject*> roots;
        // Needed if building throws: a root that was still under construction is not in roots yet
        // and can be found only by comparing with this snapshot.
        const std::vector<GameObject*> before = engine.roots();
        engine.beginBatch();
        try {
            buildObjects(file, roots, ctx);
        } catch (const std::exception& e) {
            // No reader check foresaw it; the file is refused whole, like any other problem.
            ctx.error(std::string("cannot be built: ") + e.what());
            // The exception skipped the pop in buildTemplate(). A name left behind would make
            // later uses of that template fail as containing itself.
            templateStack.clear();
            roots.clear();
            for (GameObject* r : engine.roots())
                if (std::find(before.begin(), before.end(), r) == before.end()) roots.push_back(r);
        }
        // Must be empty before the objects below are destroyed; runChecks() is not reached when
        // parsing fails or building throws.
        checks.clear();
        if (ctx.failed())
            for (GameObject* r : roots)
                engine.destroyImmediate(*r);
        engine.endBatch();
        errors = ctx.errors();
        return !ctx.failed();
    }

    // Fills roots and ctx for buildScene(). The order matters: all objects first, then references,
    // which may point forward in the file, then checks, which rely on resolved references.
    void buildObjects(const fs::path& file, std::vector<GameObject*>& roots, LoadContext& ctx) {
        auto json = parseFile(file, ctx);
        if (json) {
            if (!json->is_object()) {
                ctx.error("expected {\"objects\": [...]}");
            } else {
                for (const auto& [key, value] : json->items())
                    if (key != "objects") {
                        LoadContext::FieldScope f(ctx, key);
                        ctx.error("unknown key");
                    }
                auto objects = json->find("objects");
                if (objects == json->end() || !objects->is_array()) {
                    LoadContext::FieldScope f(ctx, "objects");
                    ctx.error(objects == json->end() ? "missing" : "expected an array");
                } else {
                    for (std::size_t i = 0; i < objects->size(); ++i) {
                        const Json& o = (*objects)[i];
                        std::string label = "[" + std::to_string(i) + "]";
                        if (o.is_object()) {
                            if (auto n = o.find("name"); n != o.end() && n->is_string())
                                label = n->get<std::string>();
                            else if (auto t = o.find("template"); t != o.end() && t->is_string())
                                label = t->get<std::string>();
                        }
                        if (GameObject* go = build(o, nullptr, label, ctx)) roots.push_back(go);
                    }
                    ctx.setObjectPath({});
                    // Scene references start at the scene root with or without the slash:
                    // "/Player/Gun" and "Player/Gun" mean the same.
                    ctx.resolveReferences([this, &roots](std::string_view p) {
                        return findInScene(!p.empty() && p.front() == '/' ? p.substr(1) : p, roots);
                    });
                    runChecks(ctx);
                }
            }
        }
    }
};

// assetDir is copied into Impl and then moved from. Members are initialised in declaration order,
// so impl_ has to be declared before assetDir_.
SceneLoader::SceneLoader(Engine& engine, fs::path assetDir)
    : impl_(std::make_unique<Impl>(Impl{engine, assetDir, {}, {}, {}})), engine_(engine),
      assetDir_(std::move(assetDir)) {}

// Defined here because destroying the unique_ptr needs the complete Impl type.
SceneLoader::~SceneLoader() = default;

// Reads scenes/build.json and checks that each listed scene has a file. Any error yields an empty
// list, never a partial one.
std::vector<std::string> SceneLoader::readBuildList(std::vector<std::string>& errors) const {
    LoadContext ctx("scenes/build.json");
    std::vector<std::string> scenes;
    if (auto json = parseFile(assetDir_ / "scenes" / "build.json", ctx)) {
        LoadContext::FieldScope f(ctx, "scenes");
        auto list = json->is_object() ? json->find("scenes") : json->end();
        // The order of the tests matters: list may be dereferenced only once it is known not to be
        // the end iterator.
        if (!json->is_object() || list == json->end() || !list->is_array() || list->empty()) {
            ctx.error("expected a non-empty array of scene names");
        } else {
            for (std::size_t i = 0; i < list->size(); ++i) {
                LoadContext::FieldScope at(ctx, i);
                std::string name;
                decodeValue((*list)[i], name, ctx);
                if (!name.empty() && !fs::exists(assetDir_ / "scenes" / (name + ".json")))
                    ctx.error("no scene file scenes/" + name + ".json");
                scenes.push_back(name);
            }
        }
    }
    errors = ctx.errors();
    return errors.empty() ? scenes : std::vector<std::string>{};
}

bool SceneLoader::install() {
    std::vector<std::string> errors;
    auto scenes = readBuildList(errors);
    for (const auto& e : errors)
        log().error("{}", e);
    // Returns before touching the engine, so a bad build list leaves its current list and scene
    // source as they were.
    if (!errors.empty()) return false;
    engine_.scenes().setBuildList(std::move(scenes));
    // The callback captures this, so the loader must outlive the engine's use of it as a scene
    // source.
    engine_.scenes().setSource([this](Engine&, const std::string& name) { return loadScene(name); });
    return true;
}

bool SceneLoader::loadScene(std::string_view name) {
    const std::string label = "scenes/" + std::string(name) + ".json";
    const bool ok =
        impl_->buildScene(assetDir_ / "scenes" / (std::string(name) + ".json"), label, lastErrors_);
    for (const auto& e : lastErrors_)
        log().error("{}", e);
    return ok;
}

// Takes the path as given instead of looking under scenes/, but templates still come from the
// asset directory. Errors show only the file name.
bool SceneLoader::loadSceneFile(const fs::path& file) {
    const bool ok = impl_->buildScene(file, file.filename().string(), lastErrors_);
    for (const auto& e : lastErrors_)
        log().error("{}", e);
    return ok;
}

// Stores a copy that replaces any cached template of this name and takes precedence over a file.
// Existing instances do not change.
void SceneLoader::defineTemplate(const std::string& templateName, const Json& object) {
    impl_->templates[templateName] = std::make_shared<const Json>(object);
}

// Drops the cached tree; the next use reads the file again, if there is one.
void SceneLoader::forgetTemplate(const std::string& templateName) {
    impl_->templates.erase(templateName);
}

// Problems stay in the local context and are neither logged nor kept in lastErrors_; the caller
// just gets null.
std::shared_ptr<const Json> SceneLoader::templateText(std::string_view templateName) {
    LoadContext quiet("templates/" + std::string(templateName) + ".json");
    return impl_->templateJson(std::string(templateName), quiet);
}

bool SceneLoader::hasTemplate(std::string_view templateName) const {
    if (impl_->templates.contains(std::string(templateName))) return true;
    return fs::exists(assetDir_ / "templates" / (std::string(templateName) + ".json"));
}

// Builds a template at run time, with the same checks as a scene load. Returns null on failure and
// leaves the reasons in lastErrors_.
GameObject* SceneLoader::instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation,
                                     Transform* parent) {
    LoadContext ctx("templates/" + std::string(templateName) + ".json");
    engine_.beginBatch();
    GameObject* root = nullptr;
    try {
        root = impl_->buildTemplate(std::string(templateName), parent, ctx);
        impl_->runChecks(ctx);
    } catch (const std::exception& e) {
        ctx.error(std::string("cannot be built: ") + e.what());
        impl_->templateStack.clear();
        impl_->checks.clear();
    }
    // buildTemplate() cleans up its own failures; this handles a root that was built but then
    // failed its checks.
    if (root && ctx.failed()) {
        engine_.destroyImmediate(*root);
        root = nullptr;
    }
    if (root) {
        // Set after the build, so these replace the position and rotation authored on the
        // template's root, while its scale is kept.
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    engine_.endBatch();
    lastErrors_ = ctx.errors();
    for (const auto& e : lastErrors_)
        log().error("{}", e);
    return root;
}

} // namespace hp
