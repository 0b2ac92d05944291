#pragma once
// Writes what the renderer last drew as a PNG (F12, --screenshot).
#include <string>

namespace hp {

class Renderer;

/// False with "path: what went wrong" in `error` (no pixels from this backend, or the write failed).
bool saveScreenshot(Renderer& renderer, const std::string& path, std::string* error = nullptr);

} // namespace hp
