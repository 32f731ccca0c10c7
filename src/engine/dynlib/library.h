#pragma once
// Libraries that a run may never need (SDL with its window systems, sound decoders, image codecs,
// text shaping, web requests) are opened on first use rather than by the dynamic loader at
// process start: each pulls dozens of others with it, and resolving them all was most of a short
// run's start-up. Their functions
// are thin forwarders (the *_calls.cpp files) to the symbols looked up here.
#include <atomic>
#include <mutex>

namespace engine::dynlib {

class Library {
 public:
  /// `soname` as the linker would have recorded it; `purpose` names it in the error.
  constexpr Library(const char* soname, const char* purpose) : soname_(soname), purpose_(purpose) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  /// Opens the library now; false (and the reason kept) when it cannot be opened.
  bool Open();
  /// The function `name`; a library or function that cannot be found ends the process with a
  /// message naming both, as the loader would have done at start.
  void* Symbol(const char* name);
  const char* soname() const { return soname_; }

 private:
  const char* soname_;
  const char* purpose_;
  std::once_flag once_;
  void* handle_ = nullptr;
};

Library& Sdl();
Library& Mixer();
Library& Image();
Library& Ttf();
Library& Curl();

/// Starts opening, on a worker, the GL driver that the window's creation will load (its code
/// generator alone takes tens of milliseconds to relocate), while the main thread sets up the
/// window system. Once called, later calls do nothing.
void PreloadGlDriver();
/// Starts opening, on a worker, the libraries the first frames and the sound card need. Called
/// once the window is up, so that its loads never hold the loader's lock while the window waits.
void PreloadMedia();
/// Starts opening libcurl on a worker (headless runs, whose first frames wait for web requests).
void PreloadCurl();

}  // namespace engine::dynlib

/// Defines the C function `name` of `lib` as a forwarder: `params` with types, `args` the names.
#define CD_DYNLIB_FORWARD(lib, ret, name, params, args)                                              \
  extern "C" ret name params {                                                                      \
    static const auto fn = reinterpret_cast<decltype(&name)>(::engine::dynlib::lib().Symbol(#name)); \
    return fn args;                                                                                 \
  }
