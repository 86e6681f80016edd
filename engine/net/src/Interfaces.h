#pragma once

namespace engine::net::detail {

/// True when the device has a network of the wanted kind (the loopback one, or any other)
/// up; the desktop asks its interfaces, the browser its online flag. Any thread.
bool interfaceUp(bool loopback);

} // namespace engine::net::detail
