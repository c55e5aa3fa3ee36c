// ConfigTovan's reader and the addresses it derives.
#include "game/online/ConfigTovan.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "game/framework/MyDebug.h"
#include "game/resources/config/ConfigField.h"

using nlohmann::json;

namespace {

// Wraps config::Field so that each field of this record is passed on with the same "ConfigTovan."
// prefix.
template <class T>
void Field(const json& j, const char* name, T& out) {
    config::Field(j, name, out, "ConfigTovan.");
}

// Query values: everything but the unreserved characters percent-encoded.
std::string Escape(const std::string& text) {
    // The loop reads bytes as unsigned, because a negative char would break both isalnum and the
    // hex index. A space (0x20) becomes %20, and a two-byte UTF-8 letter such as C3 A9 becomes
    // %C3%A9.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// An empty address stays empty instead of becoming "/", because Derived and HasBackend take empty
// to mean that there is no backend.
std::string WithSlash(std::string base) {
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

}  // namespace

void ConfigTovan::Read(const json& j) {
    Field(j, "isNeed", isNeed);
    // The backend by number (0, 1) or by name ("DevServer", "ProdServer"); any other number
    // is kept, and then every address is empty, as the record defines.
    if (auto it = j.find("urlType"); it != j.end()) {
        // A number is cast without a range check, so 5 is kept as it is. A value of another kind,
        // such as 1.0 or "dev", is logged and leaves urlType as it was; a missing key does the
        // same silently.
        if (it->is_number_integer())
            urlType = static_cast<TovanUrl>(it->get<int>());
        else if (it->is_string() && *it == "DevServer")
            urlType = TovanUrl::DevServer;
        else if (it->is_string() && *it == "ProdServer")
            urlType = TovanUrl::ProdServer;
        else
            MyDebug::LogError(
                "configuration field ConfigTovan.urlType: not 0, 1, \"DevServer\" or "
                "\"ProdServer\"");
    }
    Field(j, "gameName", gameName);
    Field(j, "code", code);
    Field(j, "m_DevServerUrl", m_DevServerUrl);
    Field(j, "m_ProdServerUrl", m_ProdServerUrl);
    Field(j, "m_AdAppId", m_AdAppId);
    Field(j, "m_AdAppKey", m_AdAppKey);
    Field(j, "m_RewardedVideoId", m_RewardedVideoId);
    Field(j, "m_BannerId", m_BannerId);
    Field(j, "m_InterstitaId", m_InterstitaId);
    Field(j, "m_AdCustomDataKey", m_AdCustomDataKey);
    Field(j, "m_AdChannel", m_AdChannel);
    Field(j, "m_AdSubChannel", m_AdSubChannel);
    Field(j, "m_AttributionDevKey", m_AttributionDevKey);
}

void ConfigTovan::SetBackendOverride(const std::string& base) { s_override = WithSlash(base); }
const std::string& ConfigTovan::BackendOverride() { return s_override; }

std::string ConfigTovan::EscapeQuery(const std::string& text) { return Escape(text); }

bool ConfigTovan::HasBackend() {
    // The override is tested before the record, so a tester's backend counts even when no record
    // is loaded.
    if (!s_override.empty()) return true;
    const ConfigTovan* config = i();
    if (!config) return false;
    switch (config->urlType) {
        case TovanUrl::DevServer:
            return !config->m_DevServerUrl.empty();
        case TovanUrl::ProdServer:
            return !config->m_ProdServerUrl.empty();
    }
    // Reached only for an urlType outside the enum; Base returns an empty address for the same
    // value.
    return true;
}

std::string ConfigTovan::Base() const {
    if (!s_override.empty()) return s_override;
    switch (urlType) {
        case TovanUrl::DevServer:
            return WithSlash(m_DevServerUrl);
        case TovanUrl::ProdServer:
            return WithSlash(m_ProdServerUrl);
    }
    return {};
}

// An empty base gives an empty address, not a bare "user" that would look like a relative one.
std::string ConfigTovan::Derived(const char* path) const {
    const std::string base = Base();
    return base.empty() ? std::string() : base + path;
}

std::string ConfigTovan::WebConfig() const {
    const std::string base = Base();
    if (base.empty()) return {};
    // {0} stays literal for WebConfigFor. A gameName containing "{0}" is escaped to %7B0%7D, so it
    // can't be mistaken for the placeholder.
    return base +
           "SerConfig/getSerConfigByName?CName={0}&region=&chaanel=&GameName=" + Escape(gameName);
}

std::string ConfigTovan::WebConfigFor(const std::string& name) const {
    std::string format = WebConfig();
    // An empty WebConfig has no placeholder and comes back empty. The name is escaped before it
    // goes in, so "a&b" becomes a%26b and can't start another parameter.
    if (const auto at = format.find("{0}"); at != std::string::npos)
        format.replace(at, 3, Escape(name));
    return format;
}
