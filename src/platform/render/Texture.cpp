/*
 * Constructs textures, each taking a new id from nextResourceId, and loads them from picture files
 * with linear filtering, returning null when the read fails.
 */
#include "platform/render/Texture.h"

#include "platform/render/ResourceId.h"

namespace hp {

Texture::Texture() : id_(nextResourceId()) {}

Texture::Texture(Picture image, Filter filter, bool repeat)
    : image_(std::move(image)), filter_(filter), repeat_(repeat), id_(nextResourceId()) {}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string* error, bool repeat) {
    Picture image;
    if (!readPicture(path, image, error)) return nullptr;
    return std::make_shared<Texture>(std::move(image), Filter::Linear, repeat);
}

} // namespace hp
