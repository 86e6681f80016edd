#include "game/config/GameCulture.h"

#include <algorithm>
#include <cstdlib>

namespace VantyrGame {

namespace {

std::optional<std::string>& cultureOverride() {
    static std::optional<std::string> value;
    return value;
}

std::optional<std::string> processEnvironment(const char* name) {
    if (const char* value = std::getenv(name)) {
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace

void GameCulture::SetCultureOverride(std::string name) {
    cultureOverride() = std::move(name);
}

void GameCulture::ClearCultureOverride() {
    cultureOverride().reset();
}

std::optional<std::string> GameCulture::CurrentCultureName() {
    if (cultureOverride()) {
        return CultureFromLocaleName(*cultureOverride());
    }
    return CultureFromEnvironment(processEnvironment);
}

std::optional<std::string> GameCulture::CultureFromEnvironment(const EnvironmentReader& read) {
    // The POSIX precedence for message texts: LC_ALL, then LC_MESSAGES, then LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = read(name); value && !value->empty()) {
            return CultureFromLocaleName(*value);
        }
    }
    return std::nullopt;
}

std::string GameCulture::CultureFromLocaleName(std::string_view localeName) {
    // Encoding (".UTF-8") and modifier ("@euro") say nothing about the language and could
    // contain letters that the language check would misread.
    const auto end = localeName.find_first_of(".@");
    std::string culture(localeName.substr(0, end));
    if (culture == "C" || culture == "POSIX") {
        return {};
    }
    std::replace(culture.begin(), culture.end(), '_', '-');
    return culture;
}

} // namespace VantyrGame
