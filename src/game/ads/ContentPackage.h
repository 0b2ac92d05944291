#pragma once
// A downloaded content package, checked before anything of it is used. A package is data only:
//
//     {"format": "harbor-pilot-content", "version": 1,
//      "objects": {"Menu": { object, as in a template file }, ...}}
//
// It is refused whole when it is larger than kMaxBytes, is not that JSON, names a shipped
// template by anything but a plain name, holds a string that reads as a path out of its place
// ("..", "\\", "~", absolute, or a name that resolves out of the asset folder through a link) or an
// address, or adds a component that changes scenes, opens links, writes the store or fetches more
// content, itself or through a template it uses (checked as the template would expand). Only
// classes built into the game can be named, so nothing from a download is ever run. Every
// problem is reported, one line each: "file: objects/Dock: components[0].clip: holds an address".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace hp {

class LoadContext;

class ContentPackage {
  public:
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;
    static constexpr std::string_view kFormat = "harbor-pilot-content";

    /// What the checks look against: the templates a package may use, and the asset folder its
    /// names must resolve under. Without a template lookup any template is refused; without a
    /// folder only the text of names is checked.
    struct Shipped {
        std::function<std::shared_ptr<const nlohmann::json>(std::string_view)> templateText;
        std::filesystem::path assetDir;
    };

    /// Reads and checks `file`; null when refused, with every problem in ctx (ctx names the file).
    static std::unique_ptr<ContentPackage> open(const std::filesystem::path& file, LoadContext& ctx,
                                                const Shipped& shipped = {});
    /// As above, named by the file's name, with `error` holding one line per problem.
    static std::unique_ptr<ContentPackage> open(const std::filesystem::path& file, std::string& error,
                                                const Shipped& shipped = {});
    ~ContentPackage();

    /// The object named `name`, or null.
    const nlohmann::json* object(std::string_view name) const;

  private:
    ContentPackage();
    std::unique_ptr<nlohmann::json> root_;
};

} // namespace hp
