/*
 * Collects the possible content directories into an AssetSearch, then picks one from that struct
 * and the disk alone, without reading the environment again.
 */
#include "platform/app/AssetDir.h"

#include <cstdlib>

#ifndef HARBOR_ASSET_DIR
#define HARBOR_ASSET_DIR ""
#endif

namespace hp {

namespace fs = std::filesystem;

std::vector<fs::path> assetCandidates(const AssetSearch& search) {
    std::vector<fs::path> out;
    if (!search.environment.empty()) out.emplace_back(search.environment);
    // The path is folded as text, without touching the disk: /opt/hp/bin gives
    // /opt/hp/share/harbor-pilot.
    if (!search.executable.empty())
        out.push_back((search.executable / ".." / "share" / "harbor-pilot").lexically_normal());
    if (!search.configured.empty()) out.push_back(search.configured);
    return out;
}

fs::path findAssetDir(const AssetSearch& search) {
    if (!search.environment.empty()) return search.environment;
    // With the error code passed, a directory that cannot be read counts as no match instead of
    // throwing.
    std::error_code ec;
    for (const fs::path& dir : assetCandidates(search))
        if (fs::is_regular_file(dir / "scenes" / "build.json", ec)) return dir;
    return {};
}

AssetSearch processAssetSearch() {
    AssetSearch search;
    // A variable set to nothing counts as unset.
    if (const char* dir = std::getenv("HARBOR_ASSETS"); dir && *dir) search.environment = dir;
    // The kernel names the running program; where it cannot (a browser), the search skips this.
    std::error_code ec;
    if (const fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec && exe.has_parent_path())
        search.executable = exe.parent_path();
    search.configured = HARBOR_ASSET_DIR;
    return search;
}

} // namespace hp
