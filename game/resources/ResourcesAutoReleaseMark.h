// ResourcesAutoReleaseMark: the mark on an instance made by LoadManager::LoadAutoRelease.
#pragma once

#include <string>

#include "engine/core/Component.h"

class ResourcesAutoReleaseMark : public engine::Component {
public:
    void SetMark(const std::string& item);
    std::string itemMark;

protected:
    void OnDestroy() override;
};
