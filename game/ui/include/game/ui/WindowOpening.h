#pragma once

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "game/core/UIListener.h"

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace VantyrGame {

/// The callback type windows hand each other in their openings (confirm actions, the settings
/// window's two buttons); it runs on the main thread.
using WindowAction = std::function<void()>;

/// Reads an opening array element by element into the typed fields of a window's opening: the
/// one place where array elements become values. An element that is missing or of another kind
/// breaks the contract between opener and window, so it is logged naming the window, the index
/// and the kind expected, and the field keeps its default. Lives on the stack of one conversion;
/// the array must outlive it. Main thread (it logs).
class OpeningReader {
public:
    /// Reads `par` from its first element; `window` names the window in the log lines.
    OpeningReader(const ObjectArray& par, std::string_view window) : par_(par), window_(window) {}

    /// The next element into `into`; logged and left as it is when absent or of another kind.
    template <class T> OpeningReader& Read(T& into) {
        if (const T* value = Take<T>()) {
            into = *value;
        }
        return *this;
    }
    /// The next element into `into` when the array still has one: an absent trailing element is
    /// no fault and leaves `into` empty; one of another kind is logged.
    template <class T> OpeningReader& ReadIfPresent(std::optional<T>& into) {
        if (next_ >= par_.size()) {
            return *this;
        }
        if (const T* value = Take<T>()) {
            into = *value;
        }
        return *this;
    }
    /// Goes on reading at element `index`: for arrays where a later element says what the
    /// earlier ones are.
    OpeningReader& At(std::size_t index) {
        next_ = index;
        return *this;
    }
    /// Steps over an element the window does not read, whatever it holds.
    OpeningReader& Skip() {
        ++next_;
        return *this;
    }
    /// True when the next element exists and holds a T; reads and logs nothing.
    template <class T> bool NextIs() const {
        return next_ < par_.size() && std::any_cast<T>(&par_[next_]) != nullptr;
    }

private:
    template <class T> const T* Take() {
        const std::size_t index = next_++;
        if (index >= par_.size()) {
            engine::log::error(window_ + ": the opening array has no element " + std::to_string(index));
            return nullptr;
        }
        if (const T* value = std::any_cast<T>(&par_[index])) {
            return value;
        }
        engine::log::error(window_ + ": element " + std::to_string(index) +
                           " of the opening array is not a " + engine::qualifiedTypeName(typeid(T)));
        return nullptr;
    }

    const ObjectArray& par_;
    std::string window_;
    std::size_t next_ = 0;
};

} // namespace VantyrGame
