// LaunchScript: the creation steps and the first-frame steps of the scene "Game", in
// their order.
#include "game/frontend/LaunchScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/loop/Application.h"
#include "game/battle/Data.h"
#include "game/framework/DispathMethod.h"
#include "game/framework/LayerControl.h"
#include "game/framework/LocalData.h"
#include "game/framework/MyDebug.h"
#include "game/frontend/AudioControl.h"
#include "game/frontend/PanelGold.h"
#include "game/frontend/PanelMain.h"
#include "game/frontend/SaveWatch.h"
#include "game/online/Tovan.h"
#include "game/resources/ConfigManager.h"
#include "game/resources/LoadManager.h"
#include "game/resources/config/ConfigDev.h"
#include "game/util/CommonFunction.h"
#include "game/frontend/ChangeModel.h"

void LaunchScript::MyStartRoutine(engine::Routine routine) {
    if (LaunchScript* launcher = _instance.get()) {
        launcher->StartRoutine(std::move(routine));
        return;
    }
    MyDebug::LogRed("需要实例化<LaunchScript>脚本");
}

void LaunchScript::OnCreated() {
    // 1. First, so the catalogue's start-up routine finds its host.
    _instance = this;
    ConfigManager::SetRoutineHost(this);
    // 2-5.
    engine::Application::SetTargetFrameRate(-1);
    ConfigManager::Instance().InitConfigManager();
    LoadManager::AddAllAsset();
    engine::Application::SetTargetFrameRate(60);
    // The developer record is registered now, so the log switch can follow it.
    ConfigDev::InstallAsLogSwitch();
    ConfigDev* record = ConfigDev::i();
    if (!record) return;  // no record: every switch is off (the loader has said why)
    ConfigDev& dev = *record;
    // 6. Once per process run: the record is cleared in memory, and the run remembers it
    // as well, should the record be read afresh by a later launcher.
    if (dev.IsClear && !s_cleared) {
        dev.IsClear = false;
        s_cleared = true;
        if (LocalData::DeleteAll()) MyDebug::Log("ConfigDev.IsClear: the player's store was erased");
    }
    // 7-9.
    if (dev.isLog && !CommonFunction::InstanceTemplate("Reporter", nullptr))
        MyDebug::LogWarning("ConfigDev.isLog: the template \"Reporter\" cannot be loaded");
    if (dev.IsShowFPS) AddNamedComponent(kShowFPS);
    if (dev.IsShowTest) AddNamedComponent(kDevAssistantGUI);
}

void LaunchScript::AddNamedComponent(const char* name) {
    const auto type = engine::ComponentRegistry::Instance().Find(name);
    if (!type || !type->add) {
        MyDebug::LogWarning(std::string("LaunchScript: the developer component ") + name +
                             " is not registered; it is left out");
        return;
    }
    type->add(gameObject());
}

void LaunchScript::RunFirstFrameNow() {
    if (LaunchScript* launcher = _instance.get()) launcher->FirstFrame();
    // The first frame has been and gone (a harness that ran frames first): what was to
    // follow it runs now.
    if (AfterFirstFrame) {
        const auto entry = std::move(AfterFirstFrame);
        AfterFirstFrame = nullptr;
        entry();
    }
}

void LaunchScript::OnStart() { FirstFrame(); }

void LaunchScript::FirstFrame() {
    if (m_firstFrameDone) return;
    m_firstFrameDone = true;
    if (gameObject().scene().name() == "Game") {
        Data& data = GetData();
        if (PanelMain* menu = PanelMain::Create()) menu->SetInit();
        PanelGold::Create();
        DispathMethod::dispathEvent(ChangeModel::EventModel, data.MainFBX());
        DispathMethod::dispathEvent(ChangeModel::EventAttack, data.MainAttack());
        DispathMethod::dispathEvent(ChangeModel::EventDefense, data.MainDefencs());
        DispathMethod::dispathEvent(ChangeModel::EventMap, data.MainMap());
        AudioControl::PlayAudioDic("BGM_1");
        Tovan::CreateUesd();
        Tovan::GameStart();
        Tovan::GameLoading();
        // Not one of the design's steps: the player is told when progress cannot be
        // saved, and the run's progress is written once it can.
        if (!gameObject().GetComponent<SaveWatch>()) gameObject().AddComponent<SaveWatch>();
    }
    GetData().screenHegiht = CommonFunction::ScreenHegiht();
    if (AfterFirstFrame) {
        const auto entry = std::move(AfterFirstFrame);
        AfterFirstFrame = nullptr;
        entry();
    }
}
