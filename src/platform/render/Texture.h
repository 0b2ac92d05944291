#pragma once
// A picture the renderer samples. The pixels stay on the CPU side; the GL backend uploads them
// on first use and again whenever the revision changes (the glyph atlas grows this way).
#include "platform/render/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hp {

class Texture {
  public:
    enum class Filter { Linear, Nearest };

    Texture();
    /// A repeating texture is tiled over surfaces and so drawn ever smaller into the distance: it
    /// gets mip-maps.
    explicit Texture(Picture image, Filter filter = Filter::Linear, bool repeat = false);

    /// Loads a picture file; null with "path: what is wrong" in `error`.
    static std::shared_ptr<Texture> load(const std::string& path, std::string* error = nullptr,
                                         bool repeat = false);

    const Picture& image() const { return image_; }
    /// Write access; call touch() after changing the pixels.
    Picture& editImage() { return image_; }
    void touch() { ++revision_; }

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Filter filter() const { return filter_; }
    bool repeat() const { return repeat_; }
    std::uint64_t id() const { return id_; }
    std::uint32_t revision() const { return revision_; }

  private:
    Picture image_;
    Filter filter_ = Filter::Linear;
    bool repeat_ = false;
    std::uint64_t id_;
    std::uint32_t revision_ = 1;
};

} // namespace hp
