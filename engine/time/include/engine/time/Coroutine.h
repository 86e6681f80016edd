#pragma once

// The coroutine library types under one name. The standard header is used where the library
// has it; older C++ libraries (the browser build's) have only the experimental header, whose
// types the compiler accepts for the same C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
// The compiler names the library's header deprecated at every coroutine of the file that
// includes this one; the library has no other.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
