#pragma once

namespace VantyrGame {

/// Common base of the configuration tables, so that a table can be handed out by type name.
class BaseCFG {
public:
    virtual ~BaseCFG() = default;
};

} // namespace VantyrGame
