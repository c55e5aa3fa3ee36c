// Emscripten library functions the web build links that no C++ names directly: SDL's
// browser audio calls autoResumeAudioContext (which starts the sound context on the first
// touch or key) and dynCall; Emscripten's own SDL port would ask for them, our build of
// SDL from its Debian source asks through this entry.
mergeInto(LibraryManager.library, {
  stoneridge_sdl_audio_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  stoneridge_sdl_audio_needs: function () {}
});
