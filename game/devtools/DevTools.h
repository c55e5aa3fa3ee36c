// DevTools: the developer tools' start-up. The launcher hands its options to TakeOptions
// (`--editor` opens the level editor, `--content DIR` names the content folder it reads
// and saves levels in) and calls Open once the game has booted and loaded its level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Expected.h"

class DevTools {
  public:
    static constexpr const char* kUsage =
        "  --editor            open the level editor over the level (saves into the content folder)\n"
        "  --content DIR       the content folder the editor reads and saves levels in\n"
        "                      (default: the source tree's content/Resources)\n";

    // Takes "--editor" and "--content DIR" out of `options`; the words left.
    static engine::Expected<std::vector<std::string>> TakeOptions(const std::vector<std::string>& options);
    // With --editor: the editor opens on its first frame and loads `level`; the
    // automation's `editor` command and state section are installed either way.
    static engine::Expected<void> Open(int level);

    static bool editorRequested() { return s_editor; }

  private:
    static inline bool s_editor = false;
};
