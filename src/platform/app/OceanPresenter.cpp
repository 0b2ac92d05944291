/*
 * Builds one ocean draw per frame from the active sea surface and submits it; the grid and
 * material are members because the draw points to them.
 */
#include "app/OceanPresenter.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/Primitives.h"
#include "render/RenderSystem.h"
#include "runtime/Engine.h"
#include "water/OceanSurface.h"

namespace hp {

void OceanPresenter::render() {
    const OceanSurface* sea = OceanSurface::active();
    if (!sea) return;
    const float radius = std::max(10.0f, sea->extent * 0.5f);
    // The mesh is rebuilt only when the radius changes. An extent of 15 would give 7.5, which is
    // raised to 10.
    if (!grid_ || gridRadius_ != radius) {
        grid_ = std::make_unique<Mesh>(primitives::oceanGrid(radius));
        gridRadius_ = radius;
    }
    material_.setColor("_Color", sea->deepColor);
    material_.setColor("_HorizonColor", sea->shallowColor);

    glm::vec3 centre(0.0f);
    if (const Camera* cam = Camera::main()) {
        // Whole metres only, so the grid's vertices do not crawl over the waves as the camera moves.
        const glm::vec3 p = cam->transform().position();
        // Floor rounds down below zero as well, so -0.5 becomes -1 and the steps stay even across
        // the origin.
        centre = {std::floor(p.x), 0.0f, std::floor(p.z)};
    }
    OceanDraw draw;
    draw.grid = grid_.get();
    draw.material = &material_;
    draw.model = glm::translate(glm::mat4(1.0f), centre);
    draw.waves = OceanWaves::from(sea->ocean().waves(), sea->scale);
    draw.time = static_cast<float>(engine_.time().time);
    draw.layer = sea->gameObject().layer();
    render_.submitOcean(draw);
}

} // namespace hp
