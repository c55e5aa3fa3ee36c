// UIComponents: the field tables of the component types of engine/ui, for templates and the
// level editor: RectTransform, Canvas, CanvasScaler, CanvasGroup, RectMask2D, GraphicRaycaster, Image, Text, Button, Toggle, InputField and ScrollRect.
#pragma once

namespace engine {

class ComponentRegistry;

class UIComponents {
public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace engine
