#include "engine/app/NodePattern.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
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
        const bool allDigits =
            !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (allDigits && ec != std::errc()) {
            return std::nullopt; // an index too large for any scene
        }
        if (allDigits && ptr == digits.data() + digits.size()) {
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

// The pattern is matched as an automaton over the names from a root down: a state is how many
// segments have been matched, and every state reachable so far is carried at once. A name
// costs one pass over the segments, so matching is linear in the path length times the
// pattern length, whatever the number of "**".
using States = std::vector<char>;

// Adds the states that a "**" reaches by standing for no level.
void close(const std::vector<std::string>& segments, States& states) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (states[i] && segments[i] == "**") {
            states[i + 1] = 1;
        }
    }
}

States initialStates(const std::vector<std::string>& segments) {
    States states(segments.size() + 1, 0);
    states[0] = 1;
    close(segments, states);
    return states;
}

States advance(const std::vector<std::string>& segments, const States& states, std::string_view name) {
    States next(states.size(), 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!states[i]) {
            continue;
        }
        if (segments[i] == "**") {
            next[i] = 1;
            next[i + 1] = 1;
        } else if (nameMatches(segments[i], name)) {
            next[i + 1] = 1;
        }
    }
    close(segments, next);
    return next;
}

void collect(const std::vector<std::string>& segments, Node& node, const States& above,
             std::vector<Node*>& out) {
    if (!node.activeSelf()) {
        return;
    }
    const States here = advance(segments, above, node.name());
    if (std::find(here.begin(), here.end(), 1) == here.end()) {
        return; // no way left to match anything below
    }
    if (here.back()) {
        out.push_back(&node);
    }
    for (const auto& child : node.children()) {
        collect(segments, *child, here, out);
    }
}

} // namespace

bool NodePattern::matchesPath(const std::vector<std::string_view>& names) const {
    States states = initialStates(segments_);
    for (std::string_view name : names) {
        states = advance(segments_, states, name);
    }
    return states.back() != 0;
}

std::vector<Node*> NodePattern::find(const Scene& scene) const {
    std::vector<Node*> found;
    const States start = initialStates(segments_);
    for (const auto& root : scene.roots()) {
        collect(segments_, *root, start, found);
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
