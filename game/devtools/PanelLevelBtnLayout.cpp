// The level editor's controls, laid out on the panel's template in reference units.
#include "game/devtools/PanelLevelBtnLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/devtools/PanelLevelBtn.h"
#include "game/framework/MyDebug.h"
#include "game/resources/LoadManager.h"

namespace {

using Handler = void (PanelLevelBtn::*)();

// Makes one control from a widget template under `parent`, measured from the parent's top-left
// corner. Callers give y as a distance downwards, so it is negated for the rect: a control asked
// for at y = 116 gets an anchored position of -116. Returns null when the template does not load,
// and the callers turn that into an incomplete build.
engine::GameObject* Place(const char* widget, engine::Transform* parent, const std::string& name, float x, float y,
                          float width) {
    engine::GameObject* object = LoadManager::Load(widget, parent);
    if (!object) return nullptr;
    object->SetName(name);
    object->SetActive(true);
    // A template whose root has some other kind of transform keeps the place and size it was
    // loaded with.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform())) {
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetAnchoredPosition({x, -y});
        // Only the width is set; the height stays the template's own, so the row offsets in Build
        // have to leave room for it.
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
    return object;
}

// Sets the visible text of a control. Both child names are tried because the templates share this
// one helper; a child that is absent, or has no Text component, is passed over without a log line.
void Caption(engine::GameObject& object, const std::string& text) {
    if (engine::Transform* label = object.transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->SetText(text);
    if (engine::Transform* label = object.transform().Find("Text"))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->SetText(text);
}

// One input field of a table: the panel member that will refer to it, the name its object gets,
// and the caption shown to the user. The pointer to member lets one lambda fill any of the panel's
// fields.
struct FieldEntry {
    PanelLevelBtn::Field PanelLevelBtn::*member;
    const char* name;
    const char* caption;
};

}  // namespace

// Meant to run once per panel: each call makes new controls, adds listeners and appends to m_Des.
// There are two kinds of failure: a missing template part returns before the panel is touched,
// while a missing widget leaves the rest built and wired and still gives false.
bool PanelLevelBtnLayout::Build(PanelLevelBtn& panel) {
    engine::Transform& root = panel.transform();
    engine::Transform* body = root.Find("Body");
    engine::Transform* building = root.Find("Body/Fields/Building");
    engine::Transform* obstacle = root.Find("Body/Fields/Obstacle");
    engine::Transform* none = root.Find("Body/Fields/None");
    engine::Transform* buttons = root.Find("Body/Buttons");
    engine::Transform* status = root.Find("Body/Status");
    engine::Transform* list = root.Find("Body/List");
    engine::Transform* edit = root.Find("Btn_Edit");
    // Checked before the first dereference below, so every pointer can be used without a further
    // test.
    if (!body || !building || !obstacle || !none || !buttons || !status || !list || !edit) {
        MyDebug::LogError("PanelLevelBtn: the template lacks a part of Body (Fields, Buttons, Status, List) or Btn_Edit");
        return false;
    }
    panel.m_body = &body->gameObject();
    panel.m_edit = &edit->gameObject();
    panel.m_status = status->gameObject().GetComponent<engine::Text>();
    panel.m_list = list->gameObject().GetComponent<LoopPool>();
    panel.m_InfoList = {&building->gameObject(), &obstacle->gameObject(), &none->gameObject()};

    // Cleared by any control that fails to load. Building goes on regardless, and the result is
    // reported once at the end.
    bool complete = true;
    auto field = [&](engine::Transform* group, const FieldEntry& entry, float x, float y, float width) {
        engine::GameObject* object = Place("EditorField", group, entry.name, x, y, width);
        if (!object) {
            complete = false;
            return;
        }
        Caption(*object, entry.caption);
        // The input field may sit on a child of the widget, hence the search below its root. When
        // the widget failed to load, this member keeps the value it had.
        panel.*entry.member = object->GetComponentInChildren<engine::InputField>(true);
    };
    // A building: its numbers across the first row, its flags and position below.
    const FieldEntry numbers[] = {{&PanelLevelBtn::team, "team", "队伍"},
                                 {&PanelLevelBtn::type, "type", "类型"},
                                 {&PanelLevelBtn::id, "id", "编号"},
                                 {&PanelLevelBtn::startScore, "startScore", "初始兵力"},
                                 {&PanelLevelBtn::maxScore, "maxScore", "兵力上限"}};
    // A step of 160 with a width of 150 leaves gaps of 10; the fifth field runs from 640 to 790.
    // The loop bound must follow the table's length.
    for (int i = 0; i < 5; ++i) field(building, numbers[i], 160.0f * static_cast<float>(i), 0.0f, 150.0f);
    auto toggle = [&](engine::Ref<engine::Toggle> PanelLevelBtn::*member, const char* name, const char* caption,
                      float x) {
        engine::GameObject* object = Place("EditorToggle", building, name, x, 116.0f, 150.0f);
        if (!object) {
            complete = false;
            return;
        }
        Caption(*object, caption);
        panel.*member = object->GetComponentInChildren<engine::Toggle>(true);
    };
    toggle(&PanelLevelBtn::isMystery, "isMystery", "神秘", 0.0f);
    toggle(&PanelLevelBtn::isFlying, "isFlying", "飞行", 160.0f);
    const FieldEntry position[] = {{&PanelLevelBtn::m_PosX, "m_PosX", "位置 X"},
                                  {&PanelLevelBtn::m_PosY, "m_PosY", "位置 Y"},
                                  {&PanelLevelBtn::m_PosZ, "m_PosZ", "位置 Z"}};
    // Starts at 320 because the two toggles take the columns at 0 and 160 of this row; the last
    // field ends at 790, level with the row above.
    for (int i = 0; i < 3; ++i) field(building, position[i], 320.0f + 160.0f * static_cast<float>(i), 116.0f, 150.0f);

    // An obstacle: position and rotation across the first row, scale below.
    const FieldEntry placement[] = {{&PanelLevelBtn::obstacles_posX, "obstacles_posX", "位置 X"},
                                   {&PanelLevelBtn::obstacles_posY, "obstacles_posY", "位置 Y"},
                                   {&PanelLevelBtn::obstacles_posZ, "obstacles_posZ", "位置 Z"},
                                   {&PanelLevelBtn::obstacles_rotX, "obstacles_rotX", "旋转 X"},
                                   {&PanelLevelBtn::obstacles_rotY, "obstacles_rotY", "旋转 Y"},
                                   {&PanelLevelBtn::obstacles_rotZ, "obstacles_rotZ", "旋转 Z"}};
    // Six fields need a tighter step: 134 with a width of 126, so the last runs from 670 to 796.
    for (int i = 0; i < 6; ++i) field(obstacle, placement[i], 134.0f * static_cast<float>(i), 0.0f, 126.0f);
    const FieldEntry scale[] = {{&PanelLevelBtn::obstacles_scaleX, "obstacles_scaleX", "缩放 X"},
                               {&PanelLevelBtn::obstacles_scaleY, "obstacles_scaleY", "缩放 Y"},
                               {&PanelLevelBtn::obstacles_scaleZ, "obstacles_scaleZ", "缩放 Z"}};
    // Same step as the row above, so each scale field stands under the position field of its axis.
    for (int i = 0; i < 3; ++i) field(obstacle, scale[i], 134.0f * static_cast<float>(i), 116.0f, 126.0f);

    // Three rows of four buttons: edits, speed and play, history and files.
    struct ButtonEntry {
        const char* name;
        const char* caption;
        // Called on the panel being built, so it must be a method without parameters that returns
        // nothing.
        Handler handler;
        engine::Color color;
    };
    const engine::Color blue{0.27f, 0.52f, 0.92f, 1.0f}, red{0.88f, 0.33f, 0.3f, 1.0f},
        green{0.24f, 0.66f, 0.38f, 1.0f}, orange{0.98f, 0.62f, 0.16f, 1.0f}, slate{0.45f, 0.52f, 0.64f, 1.0f};
    // A button's place in this table is its place on screen, row by row and left to right. The two
    // delete buttons must stay third and fourth in the first row, since the loop below picks them
    // out by index.
    const ButtonEntry rows[3][4] = {
        {{"Btn_AddBuilding", "添加建筑", &PanelLevelBtn::Btn_AddBuilding, blue},
         {"Btn_AddObstacles", "添加障碍", &PanelLevelBtn::Btn_AddObstacles, blue},
         {"Btn_DeleteBuilding", "删除建筑", &PanelLevelBtn::Btn_DeleteBuilding, red},
         {"Btn_DeleteObstacles", "删除障碍", &PanelLevelBtn::Btn_DeleteObstacles, red}},
        {{"Btn_BtnX1", "1倍速", &PanelLevelBtn::Btn_BtnX1, slate},
         {"Btn_BtnX2", "2倍速", &PanelLevelBtn::Btn_BtnX2, slate},
         {"Btn_BtnX4", "4倍速", &PanelLevelBtn::Btn_BtnX4, slate},
         {"Btn_Play", "试玩", &PanelLevelBtn::Btn_Play, orange}},
        {{"Btn_Undo", "撤销", &PanelLevelBtn::Btn_Undo, slate},
         {"Btn_Redo", "重做", &PanelLevelBtn::Btn_Redo, slate},
         {"Btn_Save", "保存", &PanelLevelBtn::Btn_Save, green},
         {"Btn_SaveAs", "另存为", &PanelLevelBtn::Btn_SaveAs, green}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const ButtonEntry& entry = rows[r][c];
            // Columns are 202 apart and 194 wide, so the fourth runs from 606 to 800; the third
            // row starts 200 down.
            engine::GameObject* object = Place("EditorButton", buttons, entry.name, 202.0f * static_cast<float>(c),
                                               100.0f * static_cast<float>(r), 194.0f);
            if (!object) {
                complete = false;
                continue;
            }
            Caption(*object, entry.caption);
            if (auto* image = object->GetComponent<engine::Image>()) image->color = entry.color;
            if (auto* button = object->GetComponent<engine::Button>())
                button->onClick.AddListener(engine::Delegate<>(&panel, entry.handler));
            // Collects the delete buttons in the order of m_InfoList: building first, then
            // obstacle.
            if (r == 0 && c >= 2) panel.m_Des.emplace_back(object);
        }
    // This button belongs to the template and stands outside Body, so it is only wired here, not
    // made or captioned.
    if (auto* button = edit->gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(engine::Delegate<>(&panel, &PanelLevelBtn::Btn_Edit));
    // One line covers any number of failed controls.
    if (!complete) MyDebug::LogError("PanelLevelBtn: a widget template (EditorField, EditorToggle, EditorButton) is missing");
    return complete;
}
