// The on-screen console's label text, fed by prints and by the platform log.
#include "game/framework/UGUIConsole.h"

void UGUIConsole::OnCreated() {
    s_instance = this;
    m_logFeed = std::make_unique<engine::Log::Capture>();
}

void UGUIConsole::ShowLogged() {
    if (!m_logFeed || m_logFeed->lines().empty()) return;
    std::vector<std::string> lines;
    for (const auto& line : m_logFeed->lines())
        if (line.level >= engine::LogLevel::Info) lines.push_back(line.text);
    m_logFeed->Clear();
    // A console switched off or without its label drops them, as it drops prints.
    if (enable && m_UIlabel) Show(lines);
}

void UGUIConsole::Show(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    StringList.insert(StringList.end(), lines.begin(), lines.end());
    const std::size_t count = StringList.size();
    const std::size_t from = count > kShownLines ? count - kShownLines : 0;
    std::string label;
    for (std::size_t i = from; i < count; ++i) label += "\n" + std::to_string(i) + " : " + StringList[i];
    m_UIlabel->SetText(label);
}

void UGUIConsole::Print(const std::string& content) {
    UGUIConsole* console = Instance();
    // Lines logged before this print come first, and this one is shown once, here.
    if (console) console->ShowLogged();
    engine::Log::Info(content);
    if (console && console->m_logFeed) console->m_logFeed->Clear();
    if (!console || !console->m_UIlabel || !console->enable) return;
    console->Show({content});
}

void UGUIConsole::Clear() {
    UGUIConsole* console = Instance();
    if (!console || !console->m_UIlabel) return;
    if (console->m_logFeed) console->m_logFeed->Clear();
    console->StringList.clear();
    console->m_UIlabel->SetText("");
}

void UGUIConsole::ChangeState() {
    UGUIConsole* console = Instance();
    if (!console) return;
    console->enable = !console->enable;
    if (!console->enable) {
        if (console->m_logFeed) console->m_logFeed->Clear();
        console->StringList.clear();
        if (console->m_UIlabel) console->m_UIlabel->SetText("");
    }
}
