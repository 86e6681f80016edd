#pragma once

#include <span>

namespace VantyrGame {

/// What kind of place a text fills; each kind has a length limit so that it fits.
enum class TextRole { Weekday, MonthName, Tab, Button, Label, Title, Line, Paragraph, Prefix, Name };

/// One localization id the game shows: its kind, how many placeholders ({0}, {1}) its caller
/// fills, and where it appears.
struct TextUse {
    int id;
    TextRole role;
    int placeholders;
    const char* where;
};

/// Every localization id that the windows look up by number (the names of activities and
/// postcards come from their tables). Static data; any thread.
std::span<const TextUse> GameTextUses();

/// The longest text, in characters, that a place of that kind takes.
int MaxTextLength(TextRole role);

} // namespace VantyrGame
