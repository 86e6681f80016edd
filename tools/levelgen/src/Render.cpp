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
    cairo_surface_flush(surface);
    return detector::fromCairoData(cairo_image_surface_get_data(surface), scene.width, scene.height,
                                   cairo_image_surface_get_stride(surface));
}

cairo_surface_t* toCairoSurface(const detector::Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            row[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace tools::levelgen
