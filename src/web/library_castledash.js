// JavaScript helpers SDL2's browser code calls by name; the SDL2 we build ourselves does not
// pull them in as the toolchain's own port would.
mergeInto(LibraryManager.library, {
  cd_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  cd_keep_sdl_helpers: function () {},
});
