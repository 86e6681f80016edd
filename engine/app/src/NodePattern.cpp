#include "engine/app/NodePattern.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <charconv>

namespace engine {

bool nameMatches(std::string_view segment, std::string_view name) {
    // Glob with '*' only: greedy match with backtracking to the last star.
    std::size_t s = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (s < segment.size() && segment[s] == '*') {
            star = s++;
            mark = n;
        } else if (s < segment.size() && segment[s] == name[n]) {
            ++s;
            ++n;
        } else if (star != std::string_view::npos) {
            s = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (s < segment.size() && segment[s] == '*') {
        ++s;
    }
    return s == segment.size();
}

std::optional<NodePattern> NodePattern::parse(std::string_view text) {
    NodePattern pattern;
    if (auto hash = text.rfind('#'); hash != std::string_view::npos && hash > 0) {
        std::string_view digits = text.substr(hash + 1);
        std::size_t value = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (!digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size()) {
            pattern.index_ = value;
            text = text.substr(0, hash);
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = std::min(text.find('/', pos), text.size());
        std::string_view segment = text.substr(pos, end - pos);
        if (segment.empty()) {
            return std::nullopt;
        }
        pattern.segments_.emplace_back(segment);
        pos = end + 1;
    }
    return pattern;
}

namespace {

bool matchFrom(const std::vector<std::string>& segments, std::size_t si,
               const std::vector<std::string_view>& names, std::size_t ni) {
    if (si == segments.size()) {
        return ni == names.size();
    }
    if (segments[si] == "**") {
        for (std::size_t skip = ni; skip <= names.size(); ++skip) {
            if (matchFrom(segments, si + 1, names, skip)) {
                return true;
            }
        }
        return false;
    }
    return ni < names.size() && nameMatches(segments[si], names[ni]) &&
           matchFrom(segments, si + 1, names, ni + 1);
}

void collect(const NodePattern& pattern, Node& node, std::vector<std::string_view>& names,
             std::vector<Node*>& out) {
    if (!node.activeSelf()) {
        return;
    }
    names.push_back(node.name());
    if (pattern.matchesPath(names)) {
        out.push_back(&node);
    }
    for (const auto& child : node.children()) {
        collect(pattern, *child, names, out);
    }
    names.pop_back();
}

} // namespace

bool NodePattern::matchesPath(const std::vector<std::string_view>& names) const {
    return matchFrom(segments_, 0, names, 0);
}

std::vector<Node*> NodePattern::find(const Scene& scene) const {
    std::vector<Node*> found;
    std::vector<std::string_view> names;
    for (const auto& root : scene.roots()) {
        collect(*this, *root, names, found);
    }
    if (index_) {
        if (*index_ < found.size()) {
            return {found[*index_]};
        }
        return {};
    }
    return found;
}

} // namespace engine
