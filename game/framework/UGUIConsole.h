// UGUIConsole: a small on-screen console; a text label showing the last 50 printed lines,
// each with its index. Every print also goes to the platform log, and every line the
// platform log writes (the game's MyDebug lines, warnings and errors) reaches the console
// too: it listens to the log while it lives and shows what arrived once a frame, after
// the frame's updates, so the on-screen log viewer ("Reporter") shows the game's log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/MyBehaviour.h"

class UGUIConsole : public MyBehaviour {
public:
    static UGUIConsole* Instance() { return s_instance.get(); }

    static void Print(const std::string& content);
    static void Clear();
    // Toggles the console; switching it off also empties it.
    static void ChangeState();

    engine::Ref<engine::Text> m_UIlabel;
    std::vector<std::string> StringList;
    bool enable = true;

    static constexpr std::size_t kShownLines = 50;

protected:
    void OnCreated() override;
    void LateUpdate() override { ShowLogged(); }
    void Destroy() override { m_logFeed.reset(); }

private:
    // Shows the lines the log wrote since the last call (lines below Info are left out).
    void ShowLogged();
    void Show(const std::vector<std::string>& lines);

    static inline engine::Ref<UGUIConsole> s_instance;
    std::unique_ptr<engine::Log::Capture> m_logFeed;
};
