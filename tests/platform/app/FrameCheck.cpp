// Looks at a frame the windowed program wrote: the right size, a picture rather than one flat
// colour, and a sailed level's look (sea below the horizon, a lighter sky above it).
//   frame-check FILE WIDTH HEIGHT
#include "platform/render/Picture.h"

#include <cstdio>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <set>
#include <string>

namespace {
glm::vec3 mean(const hp::Picture& p, int y0, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.width; ++x) {
            const auto c = p.pixel(x, y);
            sum += glm::vec3(c.r, c.g, c.b);
        }
    return sum / static_cast<float>((y1 - y0) * p.width);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    hp::Picture p;
    std::string error;
    if (!hp::readPicture(argv[1], p, &error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    if (p.width != std::atoi(argv[2]) || p.height != std::atoi(argv[3])) {
        std::printf("%s: %dx%d, wanted %sx%s\n", argv[1], p.width, p.height, argv[2], argv[3]);
        return 1;
    }
    std::set<unsigned> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const auto c = p.pixel(x, y);
            colours.insert(unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b);
        }
    const glm::vec3 sky = mean(p, 0, p.height / 8), sea = mean(p, p.height * 3 / 4, p.height);
    std::printf("%s: %zu colours, sky %.0f %.0f %.0f, sea %.0f %.0f %.0f\n", argv[1], colours.size(), sky.r,
                sky.g, sky.b, sea.r, sea.g, sea.b);
    const bool picture = colours.size() > 200;
    const bool seaBelow = sea.b > sea.r + 20.0f && sea.b > 40.0f;
    const bool skyAbove = sky.r + sky.g + sky.b > sea.r + sea.g + sea.b + 60.0f;
    return picture && seaBelow && skyAbove ? 0 : 1;
}
