// Which queued draws, or which parts of them, later opaque draws paint over.
//
// A draw in blend mode "none" replaces every pixel it writes, whatever was there; so any
// pixel it surely writes needs nothing drawn under it first. The boxes here are kept
// conservative both ways: what a draw may touch is rounded out, what an opaque draw surely
// writes is rounded in, so the result does not hang on how SDL rounds float rects.
#include "engine/render/Canvas.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kMaxOccluders = 64;
constexpr std::size_t kMaxParts = 16;

int down(float v) {
    return static_cast<int>(std::floor(v));
}
int up(float v) {
    return static_cast<int>(std::ceil(v));
}

} // namespace

Painter::Box Painter::reach(const Command& command) const {
    Box box;
    const SDL_FRect& d = command.dst;
    switch (command.kind) {
    case Kind::CopyWhole:
        box = Box{down(d.x), down(d.y), up(d.x + d.w), up(d.y + d.h)};
        break;
    case Kind::Copy:
    case Kind::Fill:
        box = Box{down(d.x) - 1, down(d.y) - 1, up(d.x + d.w) + 1, up(d.y + d.h) + 1};
        break;
    case Kind::Turned: {
        double rad = command.angle * 3.14159265358979 / 180.0;
        auto c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
        float px = d.x + command.centre.x, py = d.y + command.centre.y;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto [x, y] :
             {std::pair{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}}) {
            float rx = px + (x - px) * c - (y - py) * s, ry = py + (x - px) * s + (y - py) * c;
            x0 = std::min(x0, rx);
            y0 = std::min(y0, ry);
            x1 = std::max(x1, rx);
            y1 = std::max(y1, ry);
        }
        box = Box{down(x0) - 2, down(y0) - 2, up(x1) + 2, up(y1) + 2};
        break;
    }
    case Kind::Geometry: {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int i = 0; i < command.vertexCount; ++i) {
            const SDL_FPoint& p =
                vertices_[static_cast<std::size_t>(command.firstVertex) + static_cast<std::size_t>(i)]
                    .position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        box = Box{down(x0) - 2, down(y0) - 2, up(x1) + 2, up(y1) + 2};
        break;
    }
    }
    return box;
}

Painter::Box Painter::covers(const Command& command) const {
    if (command.blend != SDL_BLENDMODE_NONE) {
        return Box{};
    }
    const SDL_FRect& d = command.dst;
    switch (command.kind) {
    case Kind::CopyWhole:
        return Box{up(d.x), up(d.y), down(d.x + d.w), down(d.y + d.h)};
    case Kind::Copy:
    case Kind::Fill:
        return Box{up(d.x), up(d.y), down(d.x + d.w) - 1, down(d.y + d.h) - 1};
    case Kind::Turned:
    case Kind::Geometry:
        break;
    }
    return Box{};
}

bool Painter::exactInParts(const Command& command) const {
    // Drawing through a smaller clip leaves each pixel as it was only where no resampling
    // depends on the clipped rect: flat fills and blits at one texel per pixel.
    switch (command.kind) {
    case Kind::Fill:
    case Kind::CopyWhole:
        return true;
    case Kind::Copy:
        return command.dst.w == static_cast<float>(command.src.w) &&
               command.dst.h == static_cast<float>(command.src.h);
    case Kind::Turned:
    case Kind::Geometry:
        break;
    }
    return false;
}

void Painter::cull() {
    auto intersect = [](Box a, const Box& b) {
        a.x0 = std::max(a.x0, b.x0);
        a.y0 = std::max(a.y0, b.y0);
        a.x1 = std::min(a.x1, b.x1);
        a.y1 = std::min(a.y1, b.y1);
        return a;
    };
    const Box canvas{0, 0, kCanvasWidth, kCanvasHeight};
    occluders_.clear();
    parts_.clear();
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        Command& command = *it;
        Box limit = canvas;
        if (command.clipped) {
            const SDL_Rect& c = command.clip;
            limit = intersect(limit, Box{c.x, c.y, c.x + c.w, c.y + c.h});
        }
        Box reached = intersect(reach(command), limit);
        // What is left of the draw once the later opaque draws are taken out.
        pending_.assign(1, reached);
        bool cut = false;
        for (const Box& o : occluders_) {
            next_.clear();
            for (const Box& p : pending_) {
                Box overlap = intersect(p, o);
                if (overlap.empty()) {
                    next_.push_back(p);
                    continue;
                }
                cut = true;
                for (const Box& rest : {Box{p.x0, p.y0, p.x1, overlap.y0}, Box{p.x0, overlap.y1, p.x1, p.y1},
                                        Box{p.x0, overlap.y0, overlap.x0, overlap.y1},
                                        Box{overlap.x1, overlap.y0, p.x1, overlap.y1}}) {
                    if (!rest.empty()) {
                        next_.push_back(rest);
                    }
                }
            }
            pending_.swap(next_);
            if (pending_.empty() || pending_.size() > kMaxParts) {
                break;
            }
        }
        command.skipped = reached.empty() || pending_.empty();
        if (command.skipped) {
            continue;
        }
        if (cut && pending_.size() <= kMaxParts && exactInParts(command)) {
            command.firstPart = static_cast<int>(parts_.size());
            command.partCount = static_cast<int>(pending_.size());
            parts_.insert(parts_.end(), pending_.begin(), pending_.end());
        }
        Box covered = intersect(covers(command), limit);
        if (covered.empty()) {
            continue;
        }
        if (occluders_.size() < kMaxOccluders) {
            occluders_.push_back(covered);
            continue;
        }
        auto area = [](const Box& b) { return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); };
        auto smallest = std::min_element(occluders_.begin(), occluders_.end(),
                                         [&](const Box& a, const Box& b) { return area(a) < area(b); });
        if (area(*smallest) < area(covered)) {
            *smallest = covered;
        }
    }
}

} // namespace engine
