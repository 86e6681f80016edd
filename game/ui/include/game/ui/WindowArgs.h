#pragma once

#include "engine/platform/Log.h"
#include "game/core/UIListener.h"

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace VantyrGame {

/// The callback type windows hand each other in opening arrays (confirm actions, the settings
/// window's two buttons); it runs on the main thread.
using WindowAction = std::function<void()>;

/// Element `index` of an opening array as a T, or none. A missing element or one of another
/// kind breaks the contract between opener and window, so it is logged naming the window, the
/// index and the kind expected. Stateless; main thread (it logs).
template <class T>
std::optional<T> WindowArg(const ObjectArray& par, std::size_t index, std::string_view window) {
    if (index >= par.size()) {
        engine::log::error(std::string(window) + ": the opening array has no element " +
                           std::to_string(index));
        return std::nullopt;
    }
    if (const T* value = std::any_cast<T>(&par[index])) {
        return *value;
    }
    engine::log::error(std::string(window) + ": element " + std::to_string(index) +
                       " of the opening array is not a " + engine::qualifiedTypeName(typeid(T)));
    return std::nullopt;
}

} // namespace VantyrGame
