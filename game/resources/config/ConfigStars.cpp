// The reader of the stars' record.
#include "game/resources/config/ConfigStars.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/framework/MyDebug.h"
#include "game/resources/config/ConfigField.h"

// The three fields are read before the checks run, so the checks also cover values that Field left
// at their defaults. The last argument puts the record's name before the field's in the log line.
void ConfigStars::Read(const nlohmann::json& j) {
    config::Field(j, "m_ParTime", m_ParTime, "ConfigStars.");
    config::Field(j, "m_DefaultParTime", m_DefaultParTime, "ConfigStars.");
    config::Field(j, "m_ReplayGold", m_ReplayGold, "ConfigStars.");
    // A par that is not a positive time would give the second star to no one (or everyone).
    for (std::size_t i = 0; i < m_ParTime.size(); ++i)
        if (!(m_ParTime[i] > 0.0f)) {
            MyDebug::LogError(std::string("ConfigStars: m_ParTime of level ") + std::to_string(i + 1) + " is " +
                              std::to_string(m_ParTime[i]) + ", not a time; the default par is used");
            m_ParTime[i] = m_DefaultParTime;
        }
    // Written as a negated comparison so that NaN fails along with zero and negative values.
    if (!(m_DefaultParTime > 0.0f)) {
        MyDebug::LogError("ConfigStars: m_DefaultParTime " + std::to_string(m_DefaultParTime) +
                          " is not a time; 120 s is used");
        m_DefaultParTime = 120.0f;
    }
    if (m_ReplayGold < 0) {
        MyDebug::LogError("ConfigStars: m_ReplayGold " + std::to_string(m_ReplayGold) + " is negative; 0 is used");
        m_ReplayGold = 0;
    }
}

// Levels count from 1, the list from 0: with three entries, level 3 reads index 2 and level 4 gets
// the default. Without the lower bound, 0 would pass the size test and index outside the list.
float ConfigStars::ParTime(int levelId) const {
    if (levelId >= 1 && static_cast<std::size_t>(levelId) <= m_ParTime.size())
        return m_ParTime[static_cast<std::size_t>(levelId - 1)];
    return m_DefaultParTime;
}
