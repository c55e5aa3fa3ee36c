// The level editor: the level list, selection and fields, adding and deleting, dragging,
// saving, undo and play.
#include "game/devtools/PanelLevelBtn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Utf8.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemObstacles.h"
#include "game/devtools/ItemLoadLevelBtn.h"
#include "game/devtools/LevelFile.h"
#include "game/devtools/PanelLevelBtnLayout.h"
#include "game/framework/DestoryManager.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/HideObjectManager.h"
#include "game/framework/LayerControl.h"
#include "game/framework/MyDebug.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/PanelGame.h"
#include "game/frontend/PanelWaiting.h"
#include "game/input/CameraView.h"
#include "game/input/ItemBuildingCubeMouse.h"
#include "game/resources/tables/LevelPathInfo.h"
#include "game/util/CommonFunction.h"

namespace {

// Decimal text of the general format with at most 7 significant digits.
std::string Decimal(float v) {
    // Seven digits hide the noise of widening to double: 0.1f prints as "0.1", not "0.1000000015".
    // The longest such text fits the buffer easily.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

void Show(engine::InputField* field, const std::string& text) {
    if (field) field->SetText(text);
}

// The fallback serves a missing control only; text that is present goes through ConvertInt
// whatever it holds.
int ReadInt(const engine::Ref<engine::InputField>& field, int fallback) {
    engine::InputField* f = field.get();
    return f ? CommonFunction::ConvertInt(f->text()) : fallback;
}

bool AngleDiffers(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d) > 1e-3f;
}

// The tolerance holds for each axis alone, not for the length of the difference.
bool Differs(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance || std::fabs(a.z - b.z) > tolerance;
}

// A drag starts once the finger has moved this far (pixels): a tap only selects.
constexpr float kDragSlop = 12.0f;

}  // namespace

PanelLevelBtn* PanelLevelBtn::Create() {
    if (PanelLevelBtn* open = s_current.get()) {
        MyDebug::LogWarning("PanelLevelBtn: the editor is open already; no second panel is made");
        return open;
    }
    PanelLevelBtn* panel =
        CommonFunction::InstanceTemplate<PanelLevelBtn>("PanelLevelBtn", LayerControl::LayerWindowUI.get());
    if (!panel) return nullptr;
    // The controls join the template's instance here, not in its Awake: an instance of
    // the template alone is the template's tree.
    PanelLevelBtnLayout::Build(*panel);
    panel->ShowGroup(2);
    for (auto& des : panel->m_Des)
        if (des) des->SetActive(false);
    panel->SetStatus("选一个关卡开始编辑");
    return panel;
}

PanelLevelBtn* PanelLevelBtn::Open(int level) {
    if (PanelLevelBtn* open = s_current.get()) {
        if (level > 0 && open->levelId() != level && !open->isPlaying()) open->LoadLevel(level);
        return open;
    }
    PanelLevelBtn* panel = Create();
    if (!panel) return nullptr;
    panel->SetInit();
    panel->EnterEditing();
    const Data& data = Data::Instance();
    auto listed = [panel](int id) {
        return id > 0 && std::any_of(panel->m_rows.begin(), panel->m_rows.end(),
                                     [id](const LevelButtonInfo& row) { return row.id == id && row.cityInfo; });
    };
    int chosen = 0;
    if (listed(level))
        chosen = level;
    else if (data.m_cityInfo && listed(data.CityInxde))
        chosen = data.CityInxde;
    else
        for (const LevelButtonInfo& row : panel->m_rows)
            if (row.cityInfo) {
                chosen = row.id;
                break;
            }
    if (level > 0 && chosen != level)
        MyDebug::LogWarning("PanelLevelBtn: level " + std::to_string(level) + " is not in the list; the editor opens on level " +
                            std::to_string(chosen));
    if (chosen > 0) panel->LoadLevel(chosen);
    return panel;
}

bool PanelLevelBtn::LoadCity(std::shared_ptr<CityInfo> city, int level) {
    // The hooks are the front end's; they come back whatever happens in the load.
    struct Without {
        decltype(BattleHooks::StartGuide) guide = std::exchange(BattleHooks::StartGuide, nullptr);
        decltype(BattleHooks::InitResultPanel) results = std::exchange(BattleHooks::InitResultPanel, nullptr);
        ~Without() {
            BattleHooks::StartGuide = std::move(guide);
            BattleHooks::InitResultPanel = std::move(results);
        }
    } without;
    // The city edited plays under its own number, also past the game's table (a level
    // just saved as a new number).
    const bool loaded = CityFun::LoadingCityAsGiven(std::move(city), level);
    // A city that ends as it loads (every building one team's) opens its results panel
    // at once; an edit is no game, so it goes unopened and unpaid.
    if (loaded && Data::Instance().IsGameOver)
        if (engine::Transform* layer = LayerControl::LayerWindowUI.get())
            for (engine::Transform* child : layer->children()) {
                const std::string& name = child->gameObject().name();
                if (name.rfind("PanelWin", 0) == 0 || name.rfind("PanelLost", 0) == 0) engine::Destroy(&child->gameObject());
            }
    return loaded;
}

bool PanelLevelBtn::IsText(const std::string& text) {
    // Malformed bytes decode as U+FFFD: whole text encodes back to itself.
    std::string again;
    for (std::size_t i = 0; i < text.size();) engine::AppendUtf8(again, engine::NextCodepoint(text, i));
    return again == text;
}

void PanelLevelBtn::OnCreated() { s_current = this; }

void PanelLevelBtn::RegistEvent() {
    // RemoveEvent names the same three pairs of event and method, so a handler added here needs
    // its line there as well.
    DispathMethod::registerEvent(EventCity, MethodDelgate(this, &PanelLevelBtn::OnEventCity));
    DispathMethod::registerEvent(ItemBuilding::EventOnClick, MethodDelgate(this, &PanelLevelBtn::OnEventBuildingOnClick));
    DispathMethod::registerEvent(ItemObstacles::EventOnClick, MethodDelgate(this, &PanelLevelBtn::OnEventObstaclesOnClick));
}

void PanelLevelBtn::RemoveEvent() {
    DispathMethod::removeEvent(EventCity, MethodDelgate(this, &PanelLevelBtn::OnEventCity));
    DispathMethod::removeEvent(ItemBuilding::EventOnClick, MethodDelgate(this, &PanelLevelBtn::OnEventBuildingOnClick));
    DispathMethod::removeEvent(ItemObstacles::EventOnClick, MethodDelgate(this, &PanelLevelBtn::OnEventObstaclesOnClick));
}

// --- the level list --------------------------------------------------------------------

void PanelLevelBtn::SetInit() {
    // Fills m_rows from the table in the content folder, or from the game's own when that cannot
    // be read. Only levels read from the folder get an entry in m_documents, which is what later
    // lets a save keep the file's spelling.
    m_rows.clear();
    std::vector<LevelFile::Row> table;
    const auto read = LevelFile::ReadLevelPath(ContentFolder);
    if (read) {
        table = *read;
    } else {
        // Without a content folder to write to, the list still comes from the game's table.
        MyDebug::LogWarning("PanelLevelBtn: " + read.error() + "; the levels are listed from the catalogue");
        for (const LevelPathInfo& row : LevelPathInfo::GetAllInfo(1)) table.push_back({row.m_Id, row.m_Path});
    }
    for (const LevelFile::Row& row : table) {
        if (row.path.find(".meta") != std::string::npos) continue;
        std::string name = row.path;
        // "Level_3.asset" becomes "Level_3". The length test keeps a path that is nothing but the
        // extension from becoming an empty name.
        if (name.size() > 6 && name.ends_with(".asset")) name.resize(name.size() - 6);
        std::shared_ptr<CityInfo> city;
        nlohmann::ordered_json document;
        if (read) {
            const std::string file = (std::filesystem::path(LevelFile::LevelFolder(ContentFolder)) / row.path).string();
            auto loaded = LevelFile::Read(file, name, &document);
            if (!loaded) {
                // A description that fails to load still gets its row below, with a null record,
                // so the level does not vanish from the list.
                MyDebug::LogError("PanelLevelBtn: " + loaded.error());
            } else {
                city = *loaded;
                // Keyed by the record's address: DescriptionText finds the document through
                // m_cityInfo, so the record object must stay the same while it is edited.
                m_documents[city.get()] = std::move(document);
            }
        } else {
            city = CityInfo::Load(name);
        }
        m_rows.push_back({city, row.path, row.id});
    }
    RefreshList();
}

void PanelLevelBtn::RefreshList() {
    LoopPool* list = m_list.get();
    if (!list) return;
    // The list gets copies of the rows, so a change to m_rows shows only after another call. ReSet
    // also scrolls back to the top.
    std::vector<std::any> rows(m_rows.begin(), m_rows.end());
    list->SetList(std::move(rows));
    list->ReSet();
}

bool PanelLevelBtn::LoadLevel(int level) {
    if (m_playing) return false;
    for (const LevelButtonInfo& row : m_rows)
        if (row.id == level) {
            // The list's own button when it is in sight, else the same steps without one.
            if (LoopPool* list = m_list.get())
                for (const auto& item : list->m_pool)
                    if (auto* button = dynamic_cast<ItemLoadLevelBtn*>(item.get());
                        button && button->gameObject().activeSelf() && button->m_id == level) {
                        button->Btn_LoadLevel();
                        return m_levelId == level;
                    }
            Data::Instance().isEffectLine = true;
            AudioControl::PlayAudioDic("Button");
            LoadCity(row.cityInfo, row.id);
            ItemLoadLevelBtn::OnPatch = {};
            ItemLoadLevelBtn::OnPatchId = row.id;
            RefreshList();
            return m_levelId == level;
        }
    return false;
}

// --- events ----------------------------------------------------------------------------

void PanelLevelBtn::OnEventCity(const std::any& city) {
    if (m_playing) return;
    const auto* info = std::any_cast<std::shared_ptr<CityInfo>>(&city);
    if (!info || !*info) return;
    m_cityInfo = *info;
    m_levelId = Data::Instance().CityInxde;
    m_levelPath.clear();
    for (const LevelButtonInfo& row : m_rows)
        if (row.id == m_levelId) m_levelPath = row.name;
    if (!m_keepSelection) ShowGroup(2);
    for (auto& des : m_Des)
        if (des) des->SetActive(true);
    m_live.clear();
    m_pairPending = true;
    if (!m_keepSelection) m_dragging = false;
    if (!m_keepHistory) {
        m_history.Reset(DescriptionText());
        SetStatus("已载入 " + (m_levelPath.empty() ? m_cityInfo->m_Name : m_levelPath));
    }
}

void PanelLevelBtn::OnEventBuildingOnClick(const std::any& record) {
    if (m_playing) return;
    const auto* clicked = std::any_cast<std::shared_ptr<BuildingInfo>>(&record);
    if (!clicked || !*clicked) return;
    // A click may come before the next Update has paired the new city; without the links the
    // search below could not lead from a playing copy back to its record.
    PairLiveBuildings();
    // Loaded buildings play on copies of the description's records: select the record.
    std::shared_ptr<BuildingInfo> chosen = *clicked;
    if (m_cityInfo)
        for (const auto& r : m_cityInfo->m_Buildings) {
            ItemBuilding* live = LiveBuilding(r);
            if (r == *clicked || (live && live->m_Info == *clicked)) chosen = r;
        }
    // Update writes the number fields and toggles back into m_BuildingInfo, so they must be filled
    // in the same call that changes the selection. Otherwise the new building would take over the
    // values of the one before it.
    ShowGroup(0);
    onClickType = OnClickType::Building;
    m_BuildingInfo = chosen;
    // Only one of the two selections is set at a time; MoveSelection and PlaceMarker look at the
    // building first.
    m_ObstaclesInfo = nullptr;
    Show(team.get(), std::to_string(chosen->team));
    Show(type.get(), std::to_string(chosen->type));
    Show(id.get(), std::to_string(chosen->id));
    Show(startScore.get(), std::to_string(chosen->startScore));
    Show(maxScore.get(), std::to_string(chosen->maxScore));
    if (isMystery) isMystery->SetIsOn(chosen->isMystery, false);
    if (isFlying) isFlying->SetIsOn(chosen->isFlying, false);
    // The position fields only display: WriteFieldsToSelection does not read them, so a position
    // changes through the scene.
    Show(m_PosX.get(), Decimal(chosen->m_Pos.x));
    Show(m_PosY.get(), Decimal(chosen->m_Pos.y));
    Show(m_PosZ.get(), Decimal(chosen->m_Pos.z));
    // The press that selects may also begin a drag. FollowDrag decides by the distance from this
    // point.
    m_dragging = true;
    m_dragMoved = false;
    m_dragStart = engine::Input::mousePosition();
}

void PanelLevelBtn::OnEventObstaclesOnClick(const std::any& record) {
    if (m_playing) return;
    const auto* clicked = std::any_cast<std::shared_ptr<ObstaclesInfo>>(&record);
    if (!clicked || !*clicked) return;
    // Works like the building's click but needs no search for a record: an obstacle's record leads
    // to its scene object through owner(). The nine fields are not read back and show the values
    // at the time of the click.
    ShowGroup(1);
    onClickType = OnClickType::Obstacle;
    m_ObstaclesInfo = *clicked;
    m_BuildingInfo = nullptr;
    const ObstaclesInfo& o = **clicked;
    Show(obstacles_posX.get(), Decimal(o.obstacles_pos.x));
    Show(obstacles_posY.get(), Decimal(o.obstacles_pos.y));
    Show(obstacles_posZ.get(), Decimal(o.obstacles_pos.z));
    Show(obstacles_rotX.get(), Decimal(o.obstacles_rot.x));
    Show(obstacles_rotY.get(), Decimal(o.obstacles_rot.y));
    Show(obstacles_rotZ.get(), Decimal(o.obstacles_rot.z));
    Show(obstacles_scaleX.get(), Decimal(o.obstacles_scale.x));
    Show(obstacles_scaleY.get(), Decimal(o.obstacles_scale.y));
    Show(obstacles_scaleZ.get(), Decimal(o.obstacles_scale.z));
    m_dragging = true;
    m_dragMoved = false;
    m_dragStart = engine::Input::mousePosition();
}

void PanelLevelBtn::ShowGroup(int k) {
    // Shows group k and hides the others; a k outside the list hides them all. The selection is
    // not touched, so callers that need it gone clear it themselves.
    for (std::size_t i = 0; i < m_InfoList.size(); ++i)
        if (engine::GameObject* group = m_InfoList[i].get()) group->SetActive(static_cast<int>(i) == k);
}

void PanelLevelBtn::SetStatus(const std::string& text, bool bad) {
    m_statusText = text;
    m_statusBad = bad;
    // The card names its level already: the loader's "level \"Level_3\": " goes.
    std::string shown = text;
    if (m_cityInfo) {
        const std::string prefix = "level \"" + m_cityInfo->m_Name + "\": ";
        if (const auto at = shown.find(prefix); at != std::string::npos) shown.erase(at, prefix.size());
    }
    if (engine::Text* t = m_status.get()) {
        t->SetText(shown);
        t->color = bad ? engine::Color{0.85f, 0.22f, 0.2f, 1.0f} : engine::Color{0.3f, 0.36f, 0.48f, 1.0f};
    }
}

// --- every frame -----------------------------------------------------------------------

void PanelLevelBtn::Update() {
    if (m_playing) return;
    // Editing holds the battle still: nothing the scene does is an edit (a tutorial's
    // end or the in-game speed would set the clock going again).
    if (engine::Time::timeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
    // The input shield of a camera glide goes after game seconds, which stand still
    // here: once the camera rests, it goes at once.
    if (PanelWaiting::panel.get()) {
        const engine::Camera* camera = engine::Camera::main();
        const CameraView* view = camera ? camera->gameObject().GetComponent<CameraView>() : nullptr;
        if (!view || !view->isGliding()) PanelWaiting::StaticDestroy(0.0f);
    }
    if (m_pairPending) PairLiveBuildings();
    RefuseMalformedText();
    FollowDrag();
    const bool shown = WriteFieldsToSelection();
    if (m_cityInfo) CopySceneToDescription();
    if (shown) Rebuild();
    // An edit is one step of undo once it is over: no field is being typed into and no
    // drag is under way.
    bool typing = false;
    for (const Field* f : {&team, &type, &id, &startScore, &maxScore})
        if (f->get() && (*f)->isFocused()) typing = true;
    if (!typing && !m_dragMoved) CommitEdit();
}

void PanelLevelBtn::PairLiveBuildings() {
    if (!m_pairPending || !m_cityInfo) return;
    // The city's buildings are made in the order of its records.
    const auto& built = Data::Instance().m_itemBuildings;
    // Pairing goes by index, so it waits until both lists are equally long. The pending flag stays
    // set on a mismatch, and Update tries again the next frame.
    if (built.size() != m_cityInfo->m_Buildings.size()) return;
    m_live.clear();
    for (std::size_t i = 0; i < built.size(); ++i) m_live[m_cityInfo->m_Buildings[i].get()] = built[i];
    m_pairPending = false;
}

ItemBuilding* PanelLevelBtn::LiveBuilding(const std::shared_ptr<BuildingInfo>& record) const {
    // Gives null for a record without a link, as before pairing or when no object could be made
    // for it; callers test for that.
    const auto it = m_live.find(record.get());
    return it == m_live.end() ? nullptr : it->second.get();
}

bool PanelLevelBtn::WriteFieldsToSelection() {
    BuildingInfo* b = m_BuildingInfo.get();
    if (!b) return false;
    const int before[] = {b->team, b->type, b->id, b->startScore, b->maxScore};
    b->team = ReadInt(team, b->team);
    b->type = ReadInt(type, b->type);
    b->id = ReadInt(id, b->id);
    b->startScore = ReadInt(startScore, b->startScore);
    b->maxScore = ReadInt(maxScore, b->maxScore);
    if (isMystery) b->isMystery = isMystery->isOn();
    if (isFlying) b->isFlying = isFlying->isOn();
    const int after[] = {b->team, b->type, b->id, b->startScore, b->maxScore};
    return !std::equal(std::begin(before), std::end(before), std::begin(after));
}

void PanelLevelBtn::ApplyFields() {
    if (!m_playing && WriteFieldsToSelection()) Rebuild();
    CommitEdit();
}

void PanelLevelBtn::RefuseMalformedText() {
    // A field's text is shown, read and reported as UTF-8: bytes that are not (typed
    // through the automation) are refused, and the field keeps its last whole text.
    const Field* all[] = {&team,           &type,           &id,             &startScore,     &maxScore,
                          &m_PosX,         &m_PosY,         &m_PosZ,         &obstacles_posX, &obstacles_posY,
                          &obstacles_posZ, &obstacles_rotX, &obstacles_rotY, &obstacles_rotZ, &obstacles_scaleX,
                          &obstacles_scaleY, &obstacles_scaleZ};
    for (const Field* field : all) {
        engine::InputField* f = field->get();
        if (!f) continue;
        if (IsText(f->text())) {
            m_goodText[f] = f->text();
            continue;
        }
        MyDebug::LogWarning("PanelLevelBtn: the text typed into " + f->gameObject().name() +
                          " is not UTF-8; it is refused and the field keeps \"" + m_goodText[f] + "\"");
        f->SetText(m_goodText[f]);
    }
}

void PanelLevelBtn::Rebuild() {
    if (!m_cityInfo || m_playing) return;
    // A city the loader refuses stays as last shown; the status line says why.
    if (const auto checked = m_cityInfo->Check(); !checked) {
        SetStatus(checked.error(), true);
        return;
    }
    m_keepHistory = m_keepSelection = true;
    LoadCity(m_cityInfo, m_levelId);
    m_keepHistory = m_keepSelection = false;
    if (m_statusBad) SetStatus("已载入 " + m_levelPath);
}

void PanelLevelBtn::ShowSelectionPosition() {
    if (const BuildingInfo* b = m_BuildingInfo.get()) {
        Show(m_PosX.get(), Decimal(b->m_Pos.x));
        Show(m_PosY.get(), Decimal(b->m_Pos.y));
        Show(m_PosZ.get(), Decimal(b->m_Pos.z));
    } else if (const ObstaclesInfo* o = m_ObstaclesInfo.get()) {
        Show(obstacles_posX.get(), Decimal(o->obstacles_pos.x));
        Show(obstacles_posY.get(), Decimal(o->obstacles_pos.y));
        Show(obstacles_posZ.get(), Decimal(o->obstacles_pos.z));
    }
}

void PanelLevelBtn::CopySceneToDescription() {
    if (!m_cityInfo) return;
    // Only real moves are copied: a position read back as the same float, or an angle
    // read back in [0, 360), must not change the file's spelling.
    for (const auto& record : m_cityInfo->m_Buildings) {
        ItemBuilding* live = LiveBuilding(record);
        if (!live || !live->gameObject().activeSelf()) continue;
        const glm::vec3 p = live->transform().localPosition();
        if (Differs(p, record->m_Pos, 1e-4f)) record->m_Pos = p;
    }
    for (const auto& record : m_cityInfo->m_Obstacles) {
        engine::GameObject* object = record->owner();
        if (!object || !object->activeSelf()) continue;
        const engine::Transform& t = object->transform();
        const glm::vec3 p = t.localPosition();
        if (Differs(p, record->obstacles_pos, 1e-4f)) record->obstacles_pos = p;
        const glm::vec3 r = t.localEulerAngles();
        if (AngleDiffers(r.x, record->obstacles_rot.x) || AngleDiffers(r.y, record->obstacles_rot.y) ||
            AngleDiffers(r.z, record->obstacles_rot.z))
            record->obstacles_rot = r;
        const glm::vec3 s = t.localScale();
        if (Differs(s, record->obstacles_scale, 1e-5f)) record->obstacles_scale = s;
    }
}

void PanelLevelBtn::FollowDrag() {
    if (!m_dragging) return;
    // The release ends the drag. The flag is cleared even after a plain tap, so the next press
    // starts from a new click event.
    if (!engine::Input::GetMouseButton(0)) {
        m_dragging = false;
        if (m_dragMoved) {
            m_dragMoved = false;
            // The scene is copied before the commit so that the step holds the final position.
            CopySceneToDescription();
            CommitEdit();
        }
        return;
    }
    const glm::vec2 at = engine::Input::mousePosition();
    // From (100, 100), a finger at (107, 107) has gone about 9.9 pixels and is still a tap; at
    // (109, 109) it has gone about 12.7 and drags. Once the drag has begun, coming back near the
    // start does not stop it.
    if (!m_dragMoved && glm::length(at - m_dragStart) < kDragSlop) return;
    m_dragMoved = true;
    // Moving the building is the drag, not a link from it.
    if (ItemBuildingCubeMouse* preview = ItemBuildingCubeMouse::Dragging()) preview->DestroyPitch();
    const glm::vec3 ground = CommonFunction::GetPlaneInteractivePoint(0.0f);
    // Only x and z of the hit point are used, so the object keeps its height.
    MoveSelection(ground.x, ground.z);
}

bool PanelLevelBtn::MoveSelection(float x, float z) {
    if (m_BuildingInfo) {
        if (ItemBuilding* live = LiveBuilding(m_BuildingInfo)) {
            const glm::vec3 p = live->transform().localPosition();
            live->transform().SetLocalPosition({x, p.y, z});
        }
        m_BuildingInfo->m_Pos = {x, m_BuildingInfo->m_Pos.y, z};
        // The editor moved it: its fields show where it is now.
        ShowSelectionPosition();
        return true;
    }
    if (m_ObstaclesInfo) {
        if (engine::GameObject* object = m_ObstaclesInfo->owner()) {
            const glm::vec3 p = object->transform().position();
            object->transform().SetPosition({x, p.y, z});
        }
        m_ObstaclesInfo->obstacles_pos = {x, m_ObstaclesInfo->obstacles_pos.y, z};
        ShowSelectionPosition();
        return true;
    }
    return false;
}

// --- what the designer sees ------------------------------------------------------------

// While the card covers the bottom third of the screen, the camera looks a little
// steeper and from a little farther, so the whole city stands above the card.
constexpr float kEditPitch = 5.5f;     // degrees more
constexpr float kEditPullBack = 9.0f;  // units back along the view

void PanelLevelBtn::LateUpdate() {
    // The way back stays above the play-test's panels, the results opened over it too.
    if (m_playing)
        if (const engine::Transform* layer = transform().parent();
            layer && !layer->children().empty() && layer->children().back() != &transform())
            transform().SetAsLastSibling();
    FitCard();
    FrameCamera();
    PlaceMarker();
}

void PanelLevelBtn::FitCard() {
    // The interface scales with the screen's width: on screens wider than 9:16 the card
    // would cover half the city, so it shrinks about its bottom edge to the share of the
    // height it has on a 9:16 screen.
    engine::GameObject* body = m_body.get();
    // A width of zero, as a window without a size may report, would make the division below
    // meaningless.
    if (!body || engine::Screen::width() <= 0) return;
    const float tallness = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // A 1080 by 1920 screen gives 1.0, 1200 by 1600 gives 0.75, and a square one would give 0.56
    // but stops at 0.7. Screens taller than 9:16 stay at 1.0.
    const float scale = std::clamp(tallness / (16.0f / 9.0f), 0.7f, 1.0f);
    body->transform().SetLocalScale({scale, scale, 1.0f});
}

void PanelLevelBtn::FrameCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    const CameraView* view = camera->gameObject().GetComponent<CameraView>();
    if (view && view->isGliding()) {
        m_cameraFramed = false;  // the glide sets the camera; frame it again once there
        return;
    }
    const engine::GameObject* body = m_body.get();
    const bool editing = body && body->activeSelf() && !m_playing && m_cityInfo;
    // Acts only when the state changes. Without this the pitch and the pull-back would be added
    // again on each frame and the camera would drift away.
    if (editing == m_cameraFramed) return;
    if (editing) {
        // The pose is saved before it is changed; leaving the editor view restores exactly this
        // one, not a computed reverse.
        m_cameraPos = t.position();
        m_cameraRot = t.localEulerAngles();
        t.SetLocalEulerAngles(m_cameraRot + glm::vec3(kEditPitch, 0.0f, 0.0f));
        // Uses the forward direction after the new pitch is set, so the pull-back follows the
        // steeper view. Swapping the two lines would move the camera along the old one.
        t.SetPosition(m_cameraPos - t.forward() * kEditPullBack);
    } else {
        t.SetLocalEulerAngles(m_cameraRot);
        t.SetPosition(m_cameraPos);
    }
    m_cameraFramed = editing;
}

// One marker serves buildings and obstacles: it is made at the first selection, then moved or
// hidden. A deleted object is inactive, so it gives no target and the marker goes with it,
// although the selection pointer is still set.
void PanelLevelBtn::PlaceMarker() {
    engine::Transform* target = nullptr;
    if (!m_playing && m_BuildingInfo) {
        if (ItemBuilding* live = LiveBuilding(m_BuildingInfo); live && live->gameObject().activeSelf()) target = &live->transform();
    } else if (!m_playing && m_ObstaclesInfo) {
        if (engine::GameObject* o = m_ObstaclesInfo->owner(); o && o->activeSelf()) target = &o->transform();
    }
    ItemPitchBuild* marker = m_marker.get();
    if (!target) {
        if (marker) marker->gameObject().SetActive(false);
        return;
    }
    if (!marker) {
        marker = ItemPitchBuild::Create();
        if (!marker) return;
        m_marker = marker;
        marker->gameObject().SetName("EditorSelection");
        marker->ShowMarker(ItemPitchBuild::Marker::Building);
    }
    marker->gameObject().SetActive(true);
    // The marker lies at height 0.02 whatever the target's own height is, so a raised object is
    // marked on the ground below it.
    const glm::vec3 at = target->position();
    marker->transform().SetPosition({at.x, 0.02f, at.z});
}

void PanelLevelBtn::Destroy() {
    // The engine:: prefix is needed: inside the class, a plain Destroy would find this method. The
    // marker may never have been made, hence the test.
    if (ItemPitchBuild* marker = m_marker.get()) engine::Destroy(&marker->gameObject());
}

// --- adding and deleting ---------------------------------------------------------------

void PanelLevelBtn::Btn_AddBuilding() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || m_playing) return;
    PairLiveBuildings();
    auto record = std::make_shared<BuildingInfo>();
    // The number of buildings is the new id, unless a building has it already (cities
    // that number from 1): then the first free id above it, since the loader refuses a
    // city with two buildings of one id.
    std::set<int> taken;
    for (const auto& b : m_cityInfo->m_Buildings) taken.insert(b->id);
    int newId = static_cast<int>(m_cityInfo->m_Buildings.size());
    while (taken.count(newId)) ++newId;
    record->id = newId;
    record->startScore = 10;
    record->maxScore = 65;
    m_cityInfo->m_Buildings.push_back(record);
    if (ItemBuilding* building = CityFun::CreateItemBuilding(record)) m_live[record.get()] = building;
    CommitEdit();
}

void PanelLevelBtn::Btn_AddObstacles() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || m_playing) return;
    auto record = std::make_shared<ObstaclesInfo>();
    record->obstacles_pos = glm::vec3(0.0f);
    record->obstacles_rot = glm::vec3(0.0f);
    record->obstacles_scale = {10.0f, 2.0f, 0.5f};
    CityFun::CreateItemObstacles(record, static_cast<int>(m_cityInfo->m_Obstacles.size()));
    m_cityInfo->m_Obstacles.push_back(record);
    CommitEdit();
}

void PanelLevelBtn::Btn_DeleteBuilding() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || !m_BuildingInfo || m_playing) return;
    auto& list = m_cityInfo->m_Buildings;
    list.erase(std::remove(list.begin(), list.end(), m_BuildingInfo), list.end());
    if (ItemBuilding* live = LiveBuilding(m_BuildingInfo)) live->gameObject().SetActive(false);
    ShowGroup(2);
    CommitEdit();
}

void PanelLevelBtn::Btn_DeleteObstacles() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || !m_ObstaclesInfo || m_playing) return;
    auto& list = m_cityInfo->m_Obstacles;
    list.erase(std::remove(list.begin(), list.end(), m_ObstaclesInfo), list.end());
    if (engine::GameObject* object = m_ObstaclesInfo->owner()) object->SetActive(false);
    ShowGroup(2);
    CommitEdit();
}

void PanelLevelBtn::SetSpeed(float speed) {
    AudioControl::PlayAudioDic("Button");
    m_speed = speed;
    if (m_playing) engine::Time::SetTimeScale(speed);
}

void PanelLevelBtn::Btn_BtnX1() { SetSpeed(1.0f); }

void PanelLevelBtn::Btn_BtnX2() { SetSpeed(2.0f); }

void PanelLevelBtn::Btn_BtnX4() { SetSpeed(4.0f); }

// --- history ---------------------------------------------------------------------------

std::string PanelLevelBtn::DescriptionText() const {
    if (!m_cityInfo) return {};
    // A record without a document, such as one from the catalogue, is written with a null original
    // and so without borrowed spelling.
    const auto it = m_documents.find(m_cityInfo.get());
    return LevelFile::Write(*m_cityInfo, it == m_documents.end() ? nullptr : &it->second);
}

void PanelLevelBtn::CommitEdit() {
    if (!m_cityInfo) return;
    // The history works on whole description texts, not on single changes, so a new kind of edit
    // needs no undo code as long as Write puts it in the text.
    m_history.Commit(DescriptionText());
}

void PanelLevelBtn::Restore(const std::string& text) {
    const auto document = engine::JsonText::Parse(text);
    if (!document) {
        SetStatus("the history step is not JSON: " + document.error(), true);
        return;
    }
    auto city = CityInfo::FromJson(*document, m_cityInfo->m_Name);
    if (!city) {
        SetStatus(city.error(), true);
        return;
    }
    // The same record object stays the level's, with the restored lists.
    m_cityInfo->m_Buildings = (*city)->m_Buildings;
    m_cityInfo->m_Robots = (*city)->m_Robots;
    m_cityInfo->m_Obstacles = (*city)->m_Obstacles;
    ReloadEdited();
}

void PanelLevelBtn::ReloadEdited() {
    m_BuildingInfo = nullptr;
    m_ObstaclesInfo = nullptr;
    m_dragging = m_dragMoved = false;
    m_keepHistory = true;
    const int level = m_levelId;
    if (!LoadCity(m_cityInfo, level)) SetStatus("这个关卡现在不能载入（日志里有原因）", true);
    m_keepHistory = false;
    ShowGroup(2);
}

void PanelLevelBtn::Btn_Undo() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || m_playing) return;
    CommitEdit();
    if (!m_history.Undo()) {
        SetStatus("没有可以撤销的操作");
        return;
    }
    Restore(m_history.current());
    SetStatus("已撤销");
}

void PanelLevelBtn::Btn_Redo() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || m_playing) return;
    CommitEdit();
    if (!m_history.Redo()) {
        SetStatus("没有可以重做的操作");
        return;
    }
    Restore(m_history.current());
    SetStatus("已重做");
}

// --- files -----------------------------------------------------------------------------

std::string PanelLevelBtn::LevelFilePath() const {
    // An empty result means there is nowhere to save, either for want of a content folder or
    // because the level has no row in the list.
    if (ContentFolder.empty() || m_levelPath.empty()) return {};
    return (std::filesystem::path(LevelFile::LevelFolder(ContentFolder)) / m_levelPath).string();
}

engine::Expected<std::string> PanelLevelBtn::Save() {
    // WriteLevel does the work and this method reports it; the result is also returned for callers
    // that do not read the status line.
    auto saved = WriteLevel();
    if (saved)
        SetStatus("已保存 " + m_levelPath);
    else
        SetStatus("不能保存：" + saved.error(), true);
    return saved;
}

engine::Expected<std::string> PanelLevelBtn::WriteLevel() {
    if (!m_cityInfo) return engine::Fail("no level is loaded");
    CommitEdit();
    if (const auto checked = m_cityInfo->Check(); !checked) return engine::Fail(checked.error());
    const std::string file = LevelFilePath();
    if (file.empty()) return engine::Fail("the level has no file in a content folder");
    const std::string text = DescriptionText();
    if (const auto written = LevelFile::WriteAtomically(file, text); !written) return engine::Fail(written.error());
    // What is on disk now lends its spelling to the next save.
    if (auto spelled = engine::JsonText::ParseOrdered(text)) m_documents[m_cityInfo.get()] = std::move(*spelled);
    return file;
}

engine::Expected<int> PanelLevelBtn::SaveAs(int level) {
    // On success WriteLevelAs has already changed m_levelPath, so the message names the new file.
    auto saved = WriteLevelAs(level);
    if (saved)
        SetStatus("已另存为 " + m_levelPath);
    else
        SetStatus("不能另存：" + saved.error(), true);
    return saved;
}

engine::Expected<int> PanelLevelBtn::WriteLevelAs(int level) {
    if (!m_cityInfo) return engine::Fail("no level is loaded");
    if (ContentFolder.empty()) return engine::Fail("there is no content folder to save into");
    CommitEdit();
    if (const auto checked = m_cityInfo->Check(); !checked) return engine::Fail(checked.error());
    const auto table = LevelFile::ReadLevelPath(ContentFolder);
    if (!table) return engine::Fail(table.error());
    if (level <= 0) {
        level = 1;
        for (const LevelFile::Row& row : *table) level = std::max(level, row.id + 1);
    }
    for (const LevelFile::Row& row : *table)
        if (row.id == level) return engine::Fail("level " + std::to_string(level) + " exists already");
    const std::string name = "Level_" + std::to_string(level);
    const std::string file = (std::filesystem::path(LevelFile::LevelFolder(ContentFolder)) / (name + ".asset")).string();
    if (std::filesystem::exists(file)) return engine::Fail("the file " + file + " exists already");
    const std::string text = DescriptionText();
    if (const auto written = LevelFile::WriteAtomically(file, text); !written) return engine::Fail(written.error());
    if (const auto added = LevelFile::AddLevelPathRow(ContentFolder, {level, name + ".asset"}); !added) {
        std::filesystem::remove(file);
        return engine::Fail(added.error());
    }
    // The level it came from goes back to its file; the edited record is the new level's.
    for (LevelButtonInfo& row : m_rows)
        if (row.id == m_levelId) {
            const std::string old = (std::filesystem::path(LevelFile::LevelFolder(ContentFolder)) / row.name).string();
            nlohmann::ordered_json document;
            if (auto reread = LevelFile::Read(old, m_cityInfo->m_Name, &document)) {
                row.cityInfo = *reread;
                m_documents[row.cityInfo.get()] = std::move(document);
            }
        }
    m_cityInfo->m_Name = name;
    if (auto spelled = engine::JsonText::ParseOrdered(text)) m_documents[m_cityInfo.get()] = std::move(*spelled);
    m_rows.push_back({m_cityInfo, name + ".asset", level});
    m_levelId = level;
    m_levelPath = name + ".asset";
    Data::Instance().CityInxde = level;
    ItemLoadLevelBtn::OnPatch = {};
    ItemLoadLevelBtn::OnPatchId = level;
    RefreshList();
    return level;
}

void PanelLevelBtn::Btn_Save() {
    AudioControl::PlayAudioDic("Button");
    (void)Save();  // the status line tells the designer
}

void PanelLevelBtn::Btn_SaveAs() {
    AudioControl::PlayAudioDic("Button");
    (void)SaveAs();  // the status line tells the designer
}

// --- play ------------------------------------------------------------------------------

void PanelLevelBtn::Btn_Play() {
    AudioControl::PlayAudioDic("Button");
    if (!m_cityInfo || m_playing) return;
    CommitEdit();
    if (const auto checked = m_cityInfo->Check(); !checked) {
        SetStatus("不能试玩：" + checked.error(), true);
        return;
    }
    // A copy plays, so the battle changes nothing of the edited description.
    const auto description = engine::JsonText::Parse(DescriptionText());
    if (!description) {
        SetStatus("不能试玩：" + description.error(), true);
        return;
    }
    auto copy = CityInfo::FromJson(*description, m_cityInfo->m_Name);
    if (!copy) {
        SetStatus(copy.error(), true);
        return;
    }
    m_playing = true;
    m_BuildingInfo = nullptr;
    m_ObstaclesInfo = nullptr;
    m_dragging = m_dragMoved = false;
    // Entered as the main menu's start enters a level (PanelMain::EntryCity: the clock
    // going, the menu's and the 3D objects' groups, the game view, the in-game panel),
    // without the player's tutorial.
    engine::Time::SetTimeScale(m_speed);
    const auto guide = std::exchange(BattleHooks::StartGuide, nullptr);
    const bool loaded = CityFun::LoadingCityAsGiven(*copy, m_levelId);
    BattleHooks::StartGuide = guide;
    if (!loaded) {
        m_playing = false;
        EnterEditing();
        ReloadEdited();
        SetStatus("不能试玩：这个关卡载入失败", true);
        return;
    }
    DestoryManager::DispathEvent(DestoryEvent::EntryGame);
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, true);
    HideObjectManager::DispathEvent(HideEvent::Gold, false);
    DispathMethod::dispathNullParamEvent(CameraView::EventGameView);
    if (PanelGame* game = PanelGame::Create()) game->SetInit();
    Data::Instance().isEffectLine = true;
    if (engine::GameObject* body = m_body.get()) body->SetActive(false);
    if (engine::GameObject* edit = m_edit.get()) edit->SetActive(true);
    // Above the in-game panel and the results panels that open over it.
    transform().SetAsLastSibling();
}

void PanelLevelBtn::Btn_Edit() {
    AudioControl::PlayAudioDic("Button");
    if (!m_playing) return;
    m_playing = false;
    // The play-test's panels go: its results, the menu its next-city button opened.
    if (engine::Transform* layer = LayerControl::LayerWindowUI.get())
        for (engine::Transform* child : layer->children()) {
            const std::string& name = child->gameObject().name();
            if (name.rfind("PanelWin", 0) == 0 || name.rfind("PanelLost", 0) == 0) engine::Destroy(&child->gameObject());
        }
    EnterEditing();
    if (engine::GameObject* body = m_body.get()) body->SetActive(true);
    if (engine::GameObject* edit = m_edit.get()) edit->SetActive(false);
    ReloadEdited();
    SetStatus("回到编辑 " + m_levelPath);
}

void PanelLevelBtn::EnterEditing() {
    // The editor stands in for the main menu and the in-game panel: both go, as they go
    // when a level starts and when it ends.
    DestoryManager::DispathEvent(DestoryEvent::EntryGame);
    DestoryManager::DispathEvent(DestoryEvent::EntryMain);
    HideObjectManager::DispathEvent(HideEvent::Hide3DObject, true);
    HideObjectManager::DispathEvent(HideEvent::Gold, false);
    if (engine::Camera* camera = engine::Camera::main())
        if (const CameraView* view = camera->gameObject().GetComponent<CameraView>();
            view && view->view() != CameraView::View::Game)
            DispathMethod::dispathNullParamEvent(CameraView::EventGameView);
    engine::Time::SetTimeScale(0.0f);
    transform().SetAsLastSibling();
}
