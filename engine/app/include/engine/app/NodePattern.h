#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;

/// A pattern over node paths as scripts write them: node names from a root down, joined
/// by '/'. A segment "*" stands for exactly one node of any name, "**" for any number of
/// levels (none too), and '*' inside a name for any run of characters ("Clicker_*").
/// A trailing "#i" picks the i-th match (0-based) in draw order. Plain value.
class NodePattern {
public:
    /// Reads a pattern; none when it is malformed (empty segment, bad index).
    static std::optional<NodePattern> parse(std::string_view text);

    /// True when the names from a root down to a node match the pattern (the index aside).
    bool matchesPath(const std::vector<std::string_view>& names) const;

    /// The effectively active nodes matching, depth-first in draw order; with an index only
    /// that match (or none).
    std::vector<Node*> find(const Scene& scene) const;

    /// The index of "#i", when given.
    std::optional<std::size_t> index() const { return index_; }

private:
    std::vector<std::string> segments_;
    std::optional<std::size_t> index_;
};

/// True when a name matches a segment in which '*' stands for any run of characters.
bool nameMatches(std::string_view segment, std::string_view name);

} // namespace engine
