#pragma once
// Where the program finds its shipped content, in this order: the HARBOR_ASSETS environment
// variable (an explicit override, taken as given), ../share/harbor-pilot beside the executable
// (an installed copy, or the build tree's link to the sources), then the directory configured
// at build time.
#include <filesystem>
#include <string>
#include <vector>

namespace hp {

struct AssetSearch {
    std::string environment;          ///< HARBOR_ASSETS, "" when unset
    std::filesystem::path executable; ///< the running program's directory, empty when unknown
    std::filesystem::path configured; ///< the build's HARBOR_ASSET_DIR
};

/// The places `findAssetDir` tries, in order.
std::vector<std::filesystem::path> assetCandidates(const AssetSearch& search);
/// The first candidate holding the build list (scenes/build.json); HARBOR_ASSETS even when it
/// does not (the run then names it in its errors); empty when nothing fits.
std::filesystem::path findAssetDir(const AssetSearch& search);
/// The search for this process: environment, own executable, configured directory.
AssetSearch processAssetSearch();

} // namespace hp
