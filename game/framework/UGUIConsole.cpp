// The on-screen console's label text.
#include "game/framework/UGUIConsole.h"

#include "engine/core/Log.h"

// Mirrors log lines into a label holding the latest entries, with state kept on the console
// instance. Printing reaches the platform log even when no console can show it.
void UGUIConsole::Print(const std::string& content) {
    engine::Log::Info(content);
    UGUIConsole* console = Instance();
    if (!console || !console->m_UIlabel || !console->enable) return;
    console->StringList.push_back(content);
    const std::size_t count = console->StringList.size();
    // The comparison keeps the unsigned subtraction from wrapping while the list is short.
    const std::size_t from = count > kShownLines ? count - kShownLines : 0;
    std::string label;
    // Numbers are positions in the whole list, so they keep rising until it is cleared.
    for (std::size_t i = from; i < count; ++i) label += "\n" + std::to_string(i) + " : " + console->StringList[i];
    console->m_UIlabel->SetText(label);
}

void UGUIConsole::Clear() {
    UGUIConsole* console = Instance();
    if (!console || !console->m_UIlabel) return;
    console->StringList.clear();
    console->m_UIlabel->SetText("");
}

void UGUIConsole::ChangeState() {
    UGUIConsole* console = Instance();
    if (!console) return;
    console->enable = !console->enable;
    if (!console->enable) {
        console->StringList.clear();
        if (console->m_UIlabel) console->m_UIlabel->SetText("");
    }
}
