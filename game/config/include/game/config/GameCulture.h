#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VantyrGame {

/// The device culture that picks the text language. On the desktop it comes from LC_ALL,
/// LC_MESSAGES or LANG (the first one set and not empty). The executable's `--culture NAME`
/// option (run setting "culture", engine/app/Settings.h) replaces it: start-up passes the
/// setting to SetCultureOverride before CFGMananger::Init. Main thread only.
class GameCulture {
public:
    /// Reads an environment variable; none when it is not set.
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

    /// Uses `name` (a culture such as "ru-RU" or a locale such as "ru_RU.UTF-8") from now on;
    /// an empty name goes back to the environment.
    static void SetCultureOverride(std::string name);
    static void ClearCultureOverride();

    /// The culture name ("ru-RU", "en-US", "" for the C locale): the override, else the process
    /// environment; none when neither names one.
    static std::optional<std::string> CurrentCultureName();

    /// The culture named by LC_ALL, LC_MESSAGES or LANG as `read` reports them; none when unset.
    static std::optional<std::string> CultureFromEnvironment(const EnvironmentReader& read);

    /// A POSIX locale name as a culture name: "ru_RU.UTF-8" gives "ru-RU", "C" and "POSIX" give "".
    static std::string CultureFromLocaleName(std::string_view localeName);
};

} // namespace VantyrGame
