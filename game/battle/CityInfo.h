// CityInfo: the description of one level: its buildings, scripted robots and obstacles,
// each list in the order stored. Levels are JSON data assets (docs/content.md gives the
// format field by field); reading one never throws: a field that is missing or of the
// wrong type keeps its default with one log line naming the level and the field, and
// Check() decides whether the city may be played at all.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Expected.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/ObstaclesInfo.h"
#include "game/battle/RobotInfo.h"

class CityInfo {
  public:
    std::vector<std::shared_ptr<BuildingInfo>> m_Buildings;   // in creation order
    std::vector<std::shared_ptr<RobotInfo>> m_Robots;         // possibly empty
    std::vector<std::shared_ptr<ObstaclesInfo>> m_Obstacles;  // in creation order
    // The resource id the description was read from, for log lines ("Level_7").
    std::string m_Name;

    // Reads a description. A document that is not an object or has no building list
    // fails; anything else gives a city, with one log line per problem: a missing or
    // mistyped field (default kept), an unknown building type (loaded as a normal
    // building), a robot action naming a building the city does not have.
    static engine::Expected<std::shared_ptr<CityInfo>> FromJson(const nlohmann::json& json,
                                                                const std::string& name);
    // The description in the data asset `id` (the level-path row's file name without
    // ".asset"), through the loader; null, with a log line, when it is missing or unusable.
    static std::shared_ptr<CityInfo> Load(const std::string& id);
    // The rules a city must keep to be played: building ids unique and within 0 to 999
    // (soldier keys combine two ids), and every team a building starts with, and the
    // neutral team, within every per-team list of the configuration (materials, colours,
    // soldier figures, effects). The failure is one line naming the level and the
    // building, list or ids.
    engine::Expected<void> Check() const;
};
