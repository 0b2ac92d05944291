#include "app/AssetDir.h"

#include <SDL.h>
#include <cstdlib>

#ifndef HARBOR_ASSET_DIR
#define HARBOR_ASSET_DIR ""
#endif

namespace hp {

namespace fs = std::filesystem;

std::vector<fs::path> assetCandidates(const AssetSearch& search) {
    std::vector<fs::path> out;
    if (!search.environment.empty()) out.emplace_back(search.environment);
    if (!search.executable.empty())
        out.push_back((search.executable / ".." / "share" / "harbor-pilot").lexically_normal());
    if (!search.configured.empty()) out.push_back(search.configured);
    return out;
}

fs::path findAssetDir(const AssetSearch& search) {
    if (!search.environment.empty()) return search.environment;
    std::error_code ec;
    for (const fs::path& dir : assetCandidates(search))
        if (fs::is_regular_file(dir / "scenes" / "build.json", ec)) return dir;
    return {};
}

AssetSearch processAssetSearch() {
    AssetSearch search;
    if (const char* dir = std::getenv("HARBOR_ASSETS"); dir && *dir) search.environment = dir;
    // SDL reads /proc/self/exe (and the like elsewhere); it needs no SDL_Init.
    if (char* base = SDL_GetBasePath()) {
        search.executable = base;
        SDL_free(base);
    }
    search.configured = HARBOR_ASSET_DIR;
    return search;
}

} // namespace hp
