#pragma once
// What the field decoders see while a scene or template file is read: where they are (for
// error lines "file: object/path: field: problem") and a place to park references to objects
// that the file has not created yet.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class GameObject;

class LoadContext {
  public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    /// Records a problem at the current object and field.
    void error(std::string_view problem);
    const std::vector<std::string>& errors() const { return errors_; }
    /// Takes over the problems of a nested file (a template used by this one).
    void addErrors(const std::vector<std::string>& lines) {
        errors_.insert(errors_.end(), lines.begin(), lines.end());
    }
    bool failed() const { return !errors_.empty(); }

    /// The object whose keys are being read ("" for the file itself).
    void setObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& objectPath() const { return objectPath_; }

    /// Field names nest: "GameManager.captainVoiceText[0].captainsVoiceText".
    class FieldScope {
      public:
        FieldScope(LoadContext& ctx, std::string_view name);
        FieldScope(LoadContext& ctx, std::size_t index);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

      private:
        LoadContext& ctx_;
        std::size_t length_;
    };
    std::string fieldPath() const { return field_; }

    /// A place of its own inside the file (a list element that is reported as "states[2]", not
    /// as a field of what holds it): sets the object path, clears the field; both come back after.
    class PlaceScope {
      public:
        PlaceScope(LoadContext& ctx, std::string objectPath);
        ~PlaceScope();
        PlaceScope(const PlaceScope&) = delete;
        PlaceScope& operator=(const PlaceScope&) = delete;

      private:
        LoadContext& ctx_;
        std::string objectPath_;
        std::string field_;
    };

    /// A reference by path, resolved once every object of the file exists. `assign` returns an
    /// empty string when it took the object, else the problem to report.
    using Assign = std::function<std::string(GameObject*)>;
    void deferReference(std::string path, Assign assign);

    /// Resolves every parked reference against `resolve`; problems are recorded as errors.
    void resolveReferences(const std::function<GameObject*(std::string_view)>& resolve);

  private:
    struct Pending {
        std::string path;
        std::string objectPath;
        std::string field;
        Assign assign;
    };
    std::string file_;
    std::string objectPath_;
    std::string field_;
    std::vector<std::string> errors_;
    std::vector<Pending> pending_;
};

} // namespace hp
