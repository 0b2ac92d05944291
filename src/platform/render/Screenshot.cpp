/*
 * Reads the renderer's pixels into a Picture and writes them as a PNG; a failed read returns
 * before the file is touched.
 */
#include "platform/render/Screenshot.h"

#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"

namespace hp {

bool saveScreenshot(Renderer& renderer, const std::string& path, std::string* error) {
    Picture image;
    if (!renderer.readPixels(image)) {
        if (error) *error = path + ": the " + renderer.backendName() + " renderer has no pixels to save";
        return false;
    }
    return writePng(image, path, error);
}

} // namespace hp
