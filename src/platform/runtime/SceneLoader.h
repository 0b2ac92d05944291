#pragma once
// Builds objects from JSON: scenes (assets/scenes/NAME.json) and templates
// (assets/templates/NAME.json, scene fragments instantiated by name).
//
// A scene file is {"objects": [object, ...]}; a template file is one object. An object:
//     { "name": "Ship", "tag": "Player", "layer": "Default", "active": true,
//       "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//       "template": "Player1",          // build that template here, then apply these keys to it
//       "components": [ { "type": "BoatController", "enabled": true, "field": value, ... } ],
//       "children": [ object, ... ] }
// References to objects are paths of names: from the scene root in a scene ("HUD/Canvas/FuelBar"),
// from the template root in a template ("" is the root itself; a leading '/' searches the scene).
// A component listed on a template instance whose type the template root already has sets
// fields of that component instead of adding a second one.
//
// A file with any problem is rejected whole: nothing of it is created, and each problem is one
// log line "file: object/path: field: problem".
#include "platform/runtime/Subsystem.h"

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class Engine;
class GameObject;
class LoadContext;
class Transform;

class SceneLoader : public Subsystem {
  public:
    SceneLoader(Engine& engine, std::filesystem::path assetDir);
    ~SceneLoader() override;

    /// Makes the engine's scene manager build scenes from this loader, with the build list of
    /// scenes/build.json. False (logged) when the build list is missing or malformed.
    bool install();

    /// Builds scenes/NAME.json into the engine now. False when the file is rejected.
    bool loadScene(std::string_view name);
    /// Builds a scene file from any path (fixtures); `label` names it in error lines.
    bool loadSceneFile(const std::filesystem::path& file);

    /// Copies a template to a world position and rotation under `parent`; nullptr when the
    /// template is missing or malformed (logged). Awake/onEnable run before it returns.
    GameObject* instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    GameObject* instantiate(std::string_view templateName) {
        return instantiate(templateName, {}, {1, 0, 0, 0});
    }
    bool hasTemplate(std::string_view templateName) const;
    /// The text of a template (defined, else shipped), or null when there is none or it does not
    /// read. Lets a reader of downloaded content see what a template would bring.
    std::shared_ptr<const nlohmann::json> templateText(std::string_view templateName);
    /// Makes `object` (one object, as in a template file) instantiable as `templateName` until
    /// it is forgotten; it shadows a shipped template of that name. Downloaded content comes in
    /// this way, checked by its reader first.
    void defineTemplate(const std::string& templateName, const nlohmann::json& object);
    void forgetTemplate(const std::string& templateName);

    /// The problems of the last load or instantiation, one line each.
    const std::vector<std::string>& lastErrors() const { return lastErrors_; }

    /// Reads scenes/build.json: {"scenes": ["Splash", "Menu", ...]}.
    std::vector<std::string> readBuildList(std::vector<std::string>& errors) const;

    const std::filesystem::path& assetDir() const { return assetDir_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Engine& engine_;
    std::filesystem::path assetDir_;
    std::vector<std::string> lastErrors_;
};

} // namespace hp
