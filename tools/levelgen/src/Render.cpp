/*
 * Paints a scene with cairo and returns the pixels as a detector::Image. Order decides what covers
 * what: the backdrop first, the items in their stored order, the atmosphere last.
 */
#include "levelgen/Render.h"

#include "Items.h"
#include "Themes.h"

#include <cstdint>
#include <memory>

namespace tools::levelgen {

detector::Image render(const Scene& scene) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceGuard(surface,
                                                                                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> contextGuard(cr, cairo_destroy);
    drawBackdrop(cr, scene);
    for (const Item& item : scene.items) {
        drawItem(cr, item);
    }
    drawAtmosphere(cr, scene);
    // Cairo may still hold pending drawing, so the flush has to come before the pixel memory is
    // read.
    cairo_surface_flush(surface);
    return detector::fromCairoData(cairo_image_surface_get_data(surface), scene.width, scene.height,
                                   cairo_image_surface_get_stride(surface));
}

} // namespace tools::levelgen
