// EditHistory: the undo and redo of the level editor's session. Each state is the level
// description's text (LevelFile's layout): small for a city, and a restored state is read
// back by the same reader as a saved file, so undo can never build a city the loader
// would not.
#pragma once

#include <string>
#include <vector>

class EditHistory {
  public:
    // Starts over from `state` (a level just loaded): nothing to undo or redo.
    void Reset(std::string state);
    // Records `state` when it differs from the current one: the current goes on the undo
    // list and the redo list is emptied. True when something was recorded.
    bool Commit(std::string state);
    // The state before the current (now current), or nothing when there is none.
    bool Undo();
    bool Redo();
    const std::string& current() const { return current_; }
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }

  private:
    std::string current_;
    std::vector<std::string> undo_, redo_;
};
