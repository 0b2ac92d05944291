/*
 * Stores, flips, loads and saves pictures of four bytes per pixel, with stb doing the PNG and
 * decoding work. Rows are tightly packed, so a pixel's offset is (y * width + x) * 4.
 */
#include "platform/render/Picture.h"

#include <algorithm>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace hp {

Picture::Picture(int w, int h, glm::u8vec4 fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::memcpy(&rgba[i], &fill[0], 4);
}

glm::u8vec4 Picture::pixel(int x, int y) const {
    // Widened before multiplying so a large picture does not overflow int. The caller keeps x and
    // y inside the picture.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Picture::setPixel(int x, int y, glm::u8vec4 c) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    std::memcpy(&rgba[i], &c[0], 4);
}

void Picture::flipVertically() {
    const size_t row = static_cast<size_t>(width) * 4;
    // Stops at half the height, so with 5 rows the pairs 0-4 and 1-3 swap and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row,
                         rgba.begin() + (height - 1 - y) * row);
}

bool writePng(const Picture& image, const std::string& path, std::string* error) {
    // The encoder reads width * height * 4 bytes, so the buffer must hold exactly that.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = path + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

bool readPicture(const std::string& path, Picture& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    // On failure `out` is left untouched.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = path + ": cannot read the picture: " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

} // namespace hp
