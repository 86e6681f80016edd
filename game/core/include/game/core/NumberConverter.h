#pragma once

#include <string>

namespace VantyrGame {

/// Digit grouping for counters shown to the player. Stateless; any thread.
class NumberConverter {
public:
    /// Below 1000 the plain decimal text; otherwise groups of three digits joined by "，".
    static std::string GetNum(int number);
    /// The text with its characters (code points) in reverse order; logs the result.
    static std::string Reverse(const std::string& ReverseString);
};

} // namespace VantyrGame
