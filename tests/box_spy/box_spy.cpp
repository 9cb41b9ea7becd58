// Stands in for SDL's message box when preloaded into the game (LD_PRELOAD): writes the box's title and
// text to the file KINGDOM_BOX_FILE names and returns as if the player had pressed OK, so that a test sees
// the box that a player who started the game from the desktop would see, with no display to click on.
#include <cstdio>
#include <cstdlib>

extern "C" int SDL_ShowSimpleMessageBox(unsigned /*flags*/, const char* title, const char* message,
                                        void* /*window*/) {
  const char* path = std::getenv("KINGDOM_BOX_FILE");
  std::FILE* out = path ? std::fopen(path, "a") : nullptr;
  if (!out) return -1;
  std::fprintf(out, "%s: %s\n", title, message);
  std::fclose(out);
  return 0;
}
