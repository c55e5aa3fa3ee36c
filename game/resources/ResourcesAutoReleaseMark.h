// ResourcesAutoReleaseMark: the mark on an instance made by LoadManager::LoadAutoRelease.
// It counts its id when set and uncounts it when the mark is freed. The uncount sits in
// the destructor rather than in OnDestroy: the scene frees every component it destroys
// (with its object, alone, or when it is cleared) whatever its activation history, but
// runs OnDestroy only after Awake, so an instance whose root starts inactive and never
// becomes active would otherwise hold its id for the rest of the run.
#pragma once

#include <string>

#include "engine/core/Component.h"

class ResourcesAutoReleaseMark : public engine::Component {
public:
    ~ResourcesAutoReleaseMark() override;
    // Counts `item`; set once, right after the mark is added.
    void SetMark(const std::string& item);
    std::string itemMark;
};
