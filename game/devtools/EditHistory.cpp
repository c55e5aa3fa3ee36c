// Undo and redo as two stacks of description texts.
#include "game/devtools/EditHistory.h"

void EditHistory::Reset(std::string state) {
    current_ = std::move(state);
    undo_.clear();
    redo_.clear();
}

bool EditHistory::Commit(std::string state) {
    // An unchanged text returns before the redo list is touched, so a commit without an edit keeps
    // the redo steps.
    if (state == current_) return false;
    undo_.push_back(std::move(current_));
    current_ = std::move(state);
    redo_.clear();
    return true;
}

bool EditHistory::Undo() {
    if (undo_.empty()) return false;
    // With A on the undo list and B current, A becomes current and B goes on the redo list.
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditHistory::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}
