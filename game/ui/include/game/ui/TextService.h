#pragma once

#include <string>

namespace VantyrGame {

/// The localized texts of the running game. Main thread only.
class TextService {
public:
    virtual ~TextService() = default;
    /// The text of the id in the player's language; "Error" (logged by the lookup) when missing.
    virtual std::string Get(int id) = 0;
    /// Position of the language the texts are in (0 English, 1 Russian); the null form's is 0.
    virtual int Language() { return 0; }
    /// Shows every text in the language at `index` from now on, in the open windows at once,
    /// and keeps the choice for the next start; a negative index follows the device's language
    /// again. The null form does nothing.
    virtual void SetLanguage(int /*index*/) {}
};

/// Without a game every text is "Error".
class NullTextService : public TextService {
public:
    std::string Get(int) override { return "Error"; }
};

/// The installed texts (SetServices), else the null form. Main thread only.
TextService& Texts();

} // namespace VantyrGame
