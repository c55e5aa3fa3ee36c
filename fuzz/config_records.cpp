// Fuzz target: the configuration records and data tables, each read from the same
// document as the game reads its asset: every record's reader behind the record's
// backstop, every table's sheets ("m_sheet1" ...) through its row reader, and the sound
// table and the interface texts.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzGame.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/JsonText.h"
#include "game/frontend/AudioSpace.h"
#include "game/frontend/TextTranslator.h"
#include "game/online/ConfigTovan.h"
#include "game/resources/config/ConfigAward.h"
#include "game/resources/config/ConfigBuilding.h"
#include "game/resources/config/ConfigColor.h"
#include "game/resources/config/ConfigCurve.h"
#include "game/resources/config/ConfigDev.h"
#include "game/resources/config/ConfigMaterial.h"
#include "game/resources/config/ConfigOther.h"
#include "game/resources/config/ConfigSpeed.h"
#include "game/resources/config/ConfigTime.h"
#include "game/resources/config/CurveRandomMove.h"
#include "game/resources/tables/Guide01Info.h"
#include "game/resources/tables/GuideSummaryInfo.h"
#include "game/resources/tables/HeadInfo.h"
#include "game/resources/tables/LevelPathInfo.h"

namespace {

// Reads the asset into a fresh Record, so nothing carries over from an earlier input. Record needs
// a default constructor, kAssetName and Read(json).
template <class Record>
void ReadRecord(const engine::DataAsset& asset) {
    Record record;
    // The lambda holds record by reference, so it may run only while this call lasts.
    ReadConfigRecord(Record::kAssetName, asset, [&record](const nlohmann::json& json) { record.Read(json); });
}

// Sheets are numbered from 1 up to and including kSheets: with kSheets of 2, m_sheet1 and m_sheet2
// are tried. A missing sheet, or one that is not an array, is skipped and the later ones are still
// read.
template <class Table>
void ReadTable(const nlohmann::json& root) {
    if (!root.is_object()) return;
    for (int i = 1; i <= Table::kSheets; ++i) {
        const auto it = root.find("m_sheet" + std::to_string(i));
        if (it == root.end() || !it->is_array()) continue;
        // Declared inside the loop so that rows of one sheet never mix with the next.
        typename Table::Sheet sheet;
        Table::ReadSheet(*it, sheet);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame::Boot();
    auto json = engine::JsonText::Parse(fuzz::FuzzGame::Text(data, size));
    // Text that does not parse reaches no reader; 0 still lets the fuzzer keep the input.
    if (!json) return 0;
    // Every reader below shares this one asset, whatever its own asset name, so a single input
    // exercises them all.
    const engine::DataAsset asset("DataAsset/Fuzz", "Fuzz.asset", *json);
    ReadRecord<ConfigAward>(asset);
    ReadRecord<ConfigBuilding>(asset);
    ReadRecord<ConfigColor>(asset);
    ReadRecord<ConfigCurve>(asset);
    ReadRecord<ConfigDev>(asset);
    ReadRecord<ConfigMaterial>(asset);
    ReadRecord<ConfigOther>(asset);
    ReadRecord<ConfigSpeed>(asset);
    ReadRecord<ConfigTime>(asset);
    ReadRecord<CurveRandomMove>(asset);
    ReadRecord<ConfigTovan>(asset);
    // Tables take the root directly, not through ReadConfigRecord: an exception escaping a row
    // reader is not caught here and ends the run as a crash.
    ReadTable<HeadInfo>(asset.root());
    ReadTable<Guide01Info>(asset.root());
    ReadTable<GuideSummaryInfo>(asset.root());
    ReadTable<LevelPathInfo>(asset.root());
    (void)AudioSpace::FromJson(asset.root(), "Fuzz.asset");
    (void)TextTranslator::FromJson(asset.root(), "Fuzz.asset");
    return 0;
}
