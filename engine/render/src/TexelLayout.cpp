#include "engine/render/TexelLayout.h"

#include <algorithm>

namespace engine {
namespace {

// A blit costs about as much as blending a few hundred texels: more boxes than this eat
// what leaving out and copying save.
constexpr std::size_t kMaxBoxes = 16;

enum class Kind : std::uint8_t { Clear, Opaque, Partial };

struct Run {
    int x0, x1, y0, y1;
    Kind kind;
};

// Blocks of `block` texels classified, then runs of equal blocks in a row merged with
// the same run of the row above.
bool boxesAt(const SDL_Surface* argb, int block, TexelLayout& out) {
    const int w = argb->w, h = argb->h;
    const int columns = (w + block - 1) / block, rows = (h + block - 1) / block;
    std::vector<Kind> kinds(static_cast<std::size_t>(columns));
    std::vector<Run> open, closed;
    for (int by = 0; by < rows; ++by) {
        const int y0 = by * block, y1 = std::min(h, y0 + block);
        for (int bx = 0; bx < columns; ++bx) {
            const int x0 = bx * block, x1 = std::min(w, x0 + block);
            bool anyOpaque = false, anyClear = false, anyPartial = false;
            for (int y = y0; y < y1 && !anyPartial; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                            y * argb->pitch);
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
        closed.insert(closed.end(), open.begin(), open.end());
        open.swap(next);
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

std::shared_ptr<const TexelLayout> texelLayout(SDL_Surface* surface) {
    if (!surface || !surface->format->Amask || surface->w <= 0 || surface->h <= 0) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        return nullptr;
    }
    std::shared_ptr<TexelLayout> layout;
    SDL_LockSurface(argb);
    for (int block : {8, 16, 32}) {
        auto candidate = std::make_shared<TexelLayout>();
        candidate->width = argb->w;
        candidate->height = argb->h;
        if (boxesAt(argb, block, *candidate)) {
            layout = std::move(candidate);
            break;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (!layout) {
        return nullptr;
    }
    // Worth it only when some of the picture needs no blending.
    long blended = 0;
    for (const SDL_Rect& r : layout->partial) {
        blended += static_cast<long>(r.w) * r.h;
    }
    const long area = static_cast<long>(layout->width) * layout->height;
    if (blended * 4 > area * 3 ||
        (layout->partial.empty() && layout->opaque.size() == 1 && layout->opaque[0].w == layout->width &&
         layout->opaque[0].h == layout->height)) {
        return nullptr;
    }
    return layout;
}

} // namespace engine
