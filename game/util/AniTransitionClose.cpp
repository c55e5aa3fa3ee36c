// The closing transition.
#include "game/util/AniTransitionClose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Takes the current scale as the base and runs the fade; OnFinished only raises a flag for Update.
void AniTransitionClose::Close(float a, float b, float duration) {
    m_baseScale = transform().localScale();
    m_destroyNext = false;
    Run(a, b, duration, 1.0f);
}

void AniTransitionClose::CloseWithTransition(engine::GameObject& panel) {
    panel.AddComponent<AniTransitionClose>()->Close(1.0f, 0.7f, 0.2f);
}

void AniTransitionClose::Update() {
    // Tested before the base update, so destruction waits for the Update after the finish.
    if (m_destroyNext) {
        m_destroyNext = false;
        engine::Destroy(&gameObject());
        return;
    }
    PanelTransition::Update();
}
