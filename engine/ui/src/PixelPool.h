#pragma once

#include <cstddef>

namespace engine::detail {

/// Pixel buffers of large decoded pictures, kept for the next picture of the same size when
/// one is freed: a level's two pictures take the buffers the previous level's left, whose
/// pages are already mapped, instead of faulting in fresh ones. Keeps only buffers of at least
/// `kPooledMinBytes`, the newest `kPooledBuffers` of them (a level's pair) and at most
/// `kPixelPoolBytes` in all, so that what it holds back stays small. Process-wide; thread-safe.
namespace pixel_pool {

inline constexpr std::size_t kPooledMinBytes = std::size_t{1} << 20;
inline constexpr std::size_t kPooledBuffers = 2;
inline constexpr std::size_t kPixelPoolBytes = std::size_t{8} << 20;

/// A buffer of `bytes` (16-byte aligned), reused when one of that size is free; nullptr when
/// memory runs out.
void* take(std::size_t bytes);
/// Gives a buffer `take` made back; it is kept or freed.
void give(void* buffer, std::size_t bytes);

} // namespace pixel_pool
} // namespace engine::detail
