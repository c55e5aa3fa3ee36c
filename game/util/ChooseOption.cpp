// The render queue of the object's own material.
#include "game/util/ChooseOption.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

// Copies the material once and then writes the queue each frame; a material set from elsewhere no
// longer equals m_own and is copied anew.
void ChooseOption::Update() {
    engine::MeshRenderer* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->material()) return;
    if (renderer->material() != m_own) {
        m_own = std::make_shared<engine::Material>(*renderer->material());
        renderer->SetMaterial(m_own);
    }
    m_own->renderQueue = renderQueue;
}
