// The hiding transition.
#include "game/util/AniTransitionHide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Close runs the shared transition from the present scale; OnFinished then readies the panel for
// its next showing and hides it.
void AniTransitionHide::Close(float a, float b, float duration) {
    m_baseScale = transform().localScale();
    Run(a, b, duration, 1.0f);
}

void AniTransitionHide::OnFinished() {
    if (engine::CanvasGroup* g = group()) g->alpha = 1.0f;
    gameObject().SetActive(false);
    engine::Destroy(this);
}
