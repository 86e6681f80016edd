#pragma once

#include <string>

namespace VantyrGame {

/// The localized texts of the running game. Main thread only.
class TextService {
public:
    virtual ~TextService() = default;
    /// The text of the id in the player's language; "Error" (logged by the lookup) when missing.
    virtual std::string Get(int id) = 0;
};

/// Without a game every text is "Error".
class NullTextService : public TextService {
public:
    std::string Get(int) override { return "Error"; }
};

/// The installed texts (SetServices), else the null form. Main thread only.
TextService& Texts();

} // namespace VantyrGame
