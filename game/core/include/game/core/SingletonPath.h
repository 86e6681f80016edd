#pragma once

#include <concepts>
#include <string>
#include <utility>

namespace VantyrGame {

/// Where in the scene hierarchy the creator helper puts a singleton: object names joined by '/'
/// from the top of the hierarchy down. C++ has no class attributes, so a class "carries" one by
/// a static member function `static SingletonPath singletonPath()`; a derived class inherits its
/// base's, as an inherited attribute would be. Plain value.
class SingletonPath {
public:
    explicit SingletonPath(std::string pathInHierarchy) : mPathInHierarchy(std::move(pathInHierarchy)) {}
    const std::string& PathInHierarchy() const { return mPathInHierarchy; }

private:
    std::string mPathInHierarchy;
};

/// True for classes that carry a SingletonPath.
template <class T>
concept HasSingletonPath = requires {
    { T::singletonPath() } -> std::convertible_to<SingletonPath>;
};

} // namespace VantyrGame
