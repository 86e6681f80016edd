#pragma once

#include <array>
#include <string_view>

namespace engine {

/// The 16 bytes of the MD5 digest of `bytes` (RFC 1321). A pure function; any thread.
std::array<unsigned char, 16> md5Digest(std::string_view bytes);

} // namespace engine
