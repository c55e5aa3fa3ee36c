// Visibility helpers of CommonFunction: switching lists of objects on and off, by index
// and by progress.
#include <algorithm>

#include "game/util/CommonFunction.h"

namespace {

// The list helpers below go through here, so an empty slot in a list is skipped while its
// neighbours are still switched.
void Set(const engine::Ref<engine::GameObject>& item, bool active) {
    if (engine::GameObject* go = item.get()) go->SetActive(active);
}

}  // namespace

// Switches on the one object at index and the rest off. An index outside the list, such as -1,
// hides them all.
void CommonFunction::ShowItem(const ObjectList& list, int index) {
    for (std::size_t i = 0; i < list.size(); ++i) Set(list[i], static_cast<int>(i) == index);
}

void CommonFunction::SetActive(bool active, std::initializer_list<engine::Ref<engine::GameObject>> objects) {
    for (const auto& item : objects) Set(item, active);
}

// Takes nodes instead of objects and switches the game object each one belongs to; null entries
// are skipped.
void CommonFunction::SetActive2(bool active, std::initializer_list<engine::Ref<Node>> transforms) {
    for (const auto& item : transforms)
        if (Node* t = item.get()) t->gameObject().SetActive(active);
}

void CommonFunction::SetActive2(bool active, const std::vector<engine::Ref<Node>>& transforms) {
    for (const auto& item : transforms)
        if (Node* t = item.get()) t->gameObject().SetActive(active);
}

void CommonFunction::SetActive3(bool active, const ObjectList& list) {
    for (const auto& item : list) Set(item, active);
}

void CommonFunction::SetObjcetProgress(const ObjectList& list, float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float n = static_cast<float>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) Set(list[i], progress >= static_cast<float>(i + 1) / n);
}

// Empties from the front: object i stays on while progress is at most i / n. With 4 objects, 0
// shows all, 0.5 shows the last two and 1 shows none.
void CommonFunction::SetObjcetProgress2(const ObjectList& list, float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float n = static_cast<float>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) Set(list[i], progress <= static_cast<float>(i) / n);
}

void CommonFunction::SetObjcetProgressIndex(const ObjectList& list, int index) {
    // The cast to int keeps the comparison signed. Compared as unsigned, an index of -1 would
    // become huge and switch everything on instead of off.
    for (std::size_t i = 0; i < list.size(); ++i) Set(list[i], static_cast<int>(i) < index);
}

// Evenly spaced steps from 0 to 1, both ends included: a count of 5 gives 0, 0.25, 0.5, 0.75, 1.
std::vector<float> CommonFunction::CountDistribute(int count) {
    if (count <= 0) return {};
    if (count == 1) return {0.0f};
    std::vector<float> steps;
    for (int i = 0; i < count; ++i) steps.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
    steps.back() = 1.0f;
    return steps;
}

int CommonFunction::IsProgressDistribute(float progress, int count) {
    if (count <= 1 || progress <= 0.0f) return 0;
    if (progress >= 1.0f) return count - 1;
    // The steps sit at i / (count - 1); the one at or below is the floor. The small
    // allowance keeps a progress equal to a step (as CountDistribute gives it) on it.
    const float scaled = progress * static_cast<float>(count - 1) + 1e-5f;
    return std::clamp(static_cast<int>(scaled), 0, count - 1);
}

bool CommonFunction::IsProgressDifferent(float p1, float p2, int count) {
    return IsProgressDistribute(p1, count) != IsProgressDistribute(p2, count);
}

// True only when progress rises from p1 to p2 and lands on another step; movement within one step,
// or backwards, gives false.
bool CommonFunction::IsProgressDifferentInc(float p1, float p2, int count) {
    return IsProgressDifferent(p1, p2, count) && p1 < p2;
}
