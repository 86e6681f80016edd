/*
 * Sorts a picture's texels into opaque and partly clear boxes, so that clear areas can be passed
 * over when it is drawn. A surface is first copied into tightly packed ARGB texels, which then go
 * through the same path as texels given directly. That path tries finer blocks first and coarser
 * ones when too many boxes result, ending with one box for the whole picture. A picture of a
 * single colour skips the search and stores one row.
 */
#include "engine/render/TexelLayout.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Each box costs some bookkeeping per row: past this many, blending the picture whole is
// as quick.
constexpr std::size_t kMaxBoxes = 64;

// Opaque means that every texel of the block has alpha 255, and Clear that every one has 0. A
// block mixing the two counts as Partial, even with no alpha in between.
enum class Kind : std::uint8_t { Clear, Opaque, Partial };

// Measured in texels, not blocks; x1 and y1 lie just past the last column and row.
struct Run {
    int x0, x1, y0, y1;
    Kind kind;
};

// Blocks of `block` texels classified, then runs of equal blocks in a row merged with
// the same run of the row above.
bool boxesAt(const TexelLayout& in, int block, TexelLayout& out) {
    const int w = in.width, h = in.height;
    // Rounded up so that a rest at the right or bottom gets its own, smaller block: a width of 20
    // with blocks of 8 gives 3 columns, the last covering 16..20.
    const int columns = (w + block - 1) / block, rows = (h + block - 1) / block;
    std::vector<Kind> kinds(static_cast<std::size_t>(columns));
    std::vector<Run> open, closed;
    for (int by = 0; by < rows; ++by) {
        const int y0 = by * block, y1 = std::min(h, y0 + block);
        for (int bx = 0; bx < columns; ++bx) {
            const int x0 = bx * block, x1 = std::min(w, x0 + block);
            bool anyOpaque = false, anyClear = false, anyPartial = false;
            // One partial texel settles the block, so the rows below it need no reading.
            for (int y = y0; y < y1 && !anyPartial; ++y) {
                const std::uint32_t* row =
                    in.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
                for (int x = x0; x < x1; ++x) {
                    Uint32 a = row[x] >> 24;
                    anyOpaque |= a == 255;
                    anyClear |= a == 0;
                    anyPartial |= a != 0 && a != 255;
                }
            }
            kinds[static_cast<std::size_t>(bx)] = anyPartial || (anyOpaque && anyClear) ? Kind::Partial
                                                  : anyOpaque                           ? Kind::Opaque
                                                                                        : Kind::Clear;
        }
        std::vector<Run> next;
        for (int bx = 0; bx < columns;) {
            int end = bx;
            while (end < columns &&
                   kinds[static_cast<std::size_t>(end)] == kinds[static_cast<std::size_t>(bx)]) {
                ++end;
            }
            Kind kind = kinds[static_cast<std::size_t>(bx)];
            if (kind != Kind::Clear) {
                Run run{bx * block, std::min(w, end * block), y0, y1, kind};
                // Runs join only when both ends and the kind are equal, which keeps each box a
                // plain rectangle. Two equal runs at y 0..8 and 8..16 become one box at 0..16,
                // while a run one block wider starts a new box.
                auto above = std::find_if(open.begin(), open.end(), [&](const Run& r) {
                    return r.x0 == run.x0 && r.x1 == run.x1 && r.kind == run.kind;
                });
                if (above != open.end()) {
                    run.y0 = above->y0;
                    open.erase(above);
                }
                next.push_back(run);
            }
            bx = end;
        }
        // Continued runs were taken out of the open list above, so what remains there ended with
        // the previous row of blocks.
        closed.insert(closed.end(), open.begin(), open.end());
        open.swap(next);
        // The total never shrinks from one row to the next, so stopping early is right. The output
        // lists are filled only after the last row, so a failed try adds nothing to them.
        if (closed.size() + open.size() > kMaxBoxes) {
            return false;
        }
    }
    closed.insert(closed.end(), open.begin(), open.end());
    for (const Run& r : closed) {
        SDL_Rect box{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        (r.kind == Kind::Opaque ? out.opaque : out.partial).push_back(box);
    }
    return true;
}

} // namespace

// Returns null for a surface whose format has no alpha mask. The result owns a copy of the texels,
// so the surface may be freed afterwards.
std::shared_ptr<const TexelLayout> texelLayout(SDL_Surface* surface) {
    if (!surface || !surface->format->Amask || surface->w <= 0 || surface->h <= 0) {
        return nullptr;
    }
    // Sprites are ARGB8888 already: their rows are read as they are, with no converted copy.
    const bool converted = surface->format->format != SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* argb = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : surface;
    if (!argb) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    // Copied row by row because the surface's pitch may be larger than the width times four bytes.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
    }
    SDL_UnlockSurface(argb);
    // Read before the free below, which destroys the surface these come from.
    const int width = argb->w, height = argb->h;
    if (converted) {
        SDL_FreeSurface(argb);
    }
    return texelLayout(std::move(pixels), width, height);
}

std::shared_ptr<const TexelLayout> texelLayout(std::vector<std::uint32_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    auto layout = std::make_shared<TexelLayout>();
    layout->width = width;
    layout->height = height;
    layout->pixels = std::move(pixels);
    bool found = false;
    // Small blocks follow the shape more closely but can give more boxes. A picture of 100 x 100
    // has 13 x 13 blocks at size 8 and 4 x 4 at size 32, where even a box per block stays under
    // the limit.
    for (int block : {8, 16, 32}) {
        layout->opaque.clear();
        layout->partial.clear();
        // The same layout is input and output: its size and texels are read while only the two box
        // lists are written.
        if (boxesAt(*layout, block, *layout)) {
            found = true;
            break;
        }
    }
    if (!found) {
        layout->opaque.clear();
        layout->partial.assign(1, SDL_Rect{0, 0, layout->width, layout->height});
    }
    return layout;
}

std::shared_ptr<const TexelLayout> flatLayout(std::uint32_t texel, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto layout = std::make_shared<TexelLayout>();
    layout->width = width;
    layout->height = height;
    layout->oneRow = true;
    // The one row stands for all rows, so the memory does not grow with the height: 300 x 200
    // takes 300 texels, not 60000. Readers must check oneRow before stepping down by the width. A
    // fully clear colour gets no box.
    layout->pixels.assign(static_cast<std::size_t>(width), texel);
    const Uint32 alpha = texel >> 24;
    if (alpha != 0) {
        (alpha == 255 ? layout->opaque : layout->partial).push_back(SDL_Rect{0, 0, width, height});
    }
    return layout;
}

} // namespace engine
