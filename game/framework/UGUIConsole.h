// UGUIConsole: a small on-screen console; a text label showing the last 50 printed lines,
// each with its index. Every print also goes to the platform log.
#pragma once

#include <string>
#include <vector>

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
    void OnCreated() override { s_instance = this; }

private:
    static inline engine::Ref<UGUIConsole> s_instance;
};
