// A downloaded content package, checked against the shipped templates and asset folder.
#include "FuzzInput.h"
#include "game/ads/ContentPackage.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

// Gives null for a template that cannot be opened. Comments in the JSON are accepted and bad
// syntax does not throw: it yields a non-null pointer to a discarded value, so null means missing,
// not broken.
std::shared_ptr<const nlohmann::json> shippedTemplate(std::string_view name) {
    std::ifstream in(std::filesystem::path(HARBOR_ASSET_DIR) / "templates" / (std::string(name) + ".json"));
    if (!in) return nullptr;
    return std::make_shared<const nlohmann::json>(nlohmann::json::parse(in, nullptr, false, true));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = hp::fuzz::writeInput("package.json", data, size);
    std::string error;
    (void)hp::ContentPackage::open(file, error, {shippedTemplate, HARBOR_ASSET_DIR});
    return 0;
}
