#pragma once
// An RGBA8 picture in memory, top row first: what screenshots read back and textures upload.
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace hp {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes, row 0 is the top

    Picture() = default;
    Picture(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 c);
    /// Reverses the row order (GL reads bottom row first).
    void flipVertically();
};

/// Writes `image` as a PNG; false with "path: what went wrong" in `error`.
bool writePng(const Picture& image, const std::string& path, std::string* error = nullptr);
/// Reads a PNG (or any format stb_image knows) as RGBA8; false with "path: what went wrong".
bool readPicture(const std::string& path, Picture& out, std::string* error = nullptr);

} // namespace hp
