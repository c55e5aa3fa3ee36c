// The marker over a scene object.
#include "game/util/Follow3DTarget.h"

#include "engine/ui/RectTransform.h"
#include "game/util/AddTimeProgress.h"
#include "game/util/CommonFunction.h"

void Follow3DTarget::LateUpdate() {
    engine::Image* marker = m_imageTarget.get();
    if (!marker) return;
    const glm::vec3 p =
        CommonFunction::Pos3DToScreenPosition(m_target ? &m_target->transform() : nullptr);
    // An interface element is placed by its anchored position (the marker is anchored at
    // the lower left of its parent, as the label layer is); a plain object by its position.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&marker->transform()))
        rect->SetAnchoredPosition({p.x, p.y});
    else
        marker->transform().SetLocalPosition(p);
    if (engine::Image* image = m_image.get())
        CommonFunction::UILookAtTarget(&image->transform(), &marker->transform());
}

void Follow3DTarget::OnButton() {
    auto* progress = gameObject().AddComponent<AddTimeProgress>();
    progress->OnPlay(2.0f, AddTimeProgress::FloatDelegate(this, &Follow3DTarget::OnProgress), {});
}

void Follow3DTarget::OnProgress(float progress) {
    CommonFunction::SetObjcetProgress(m_objectLists, progress);
}
