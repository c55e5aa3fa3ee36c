// The developer gesture: left, left, right, right.
#include "game/devtools/DeveloperModel.h"

#include "engine/core/Time.h"
#include "game/framework/DispathMethod.h"

void DeveloperModel::OnCreated() {
    // Ends with a right tap: the match is tested only after one.
    key = {0, 0, 1, 1};
    inputKey.clear();
}

void DeveloperModel::Update() {
    if (engine::Time::unscaledTime() > m_clearTime + 5.0f) inputKey.clear();
}

void DeveloperModel::OnLeft() {
    m_clearTime = engine::Time::unscaledTime();
    inputKey.push_back(0);
}

void DeveloperModel::OnRight() {
    m_clearTime = engine::Time::unscaledTime();
    inputKey.push_back(1);
    if (inputKey != key) return;
    inputKey.clear();
    if (isLoading)
        isLoading = false;
    else
        DispathMethod::dispathNullParamEvent(Show);
    state = true;
}

void DeveloperModel::OnClose() {
    inputKey.clear();
    if (state) {
        DispathMethod::dispathNullParamEvent(Hide);
        state = false;
    } else {
        DispathMethod::dispathNullParamEvent(Show);
        state = true;
    }
}
