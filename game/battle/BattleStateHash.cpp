// The battle's state hash.
#include "game/battle/BattleStateHash.h"

#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/battle/BuildingInfo.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemHuman.h"
#include "game/battle/ItemProgress.h"

namespace {

// Running hash: each byte is mixed in by xor and then a multiplication, so the result depends on
// the order of the Add calls as well as on their values. Changing the order or the width of a
// field changes every hash stored earlier.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Add(int v) { Add(&v, sizeof v); }
    void Add(long long v) { Add(&v, sizeof v); }
    // Hashes the bit pattern, so 0.0 and -0.0 differ although they compare equal.
    void Add(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(&bits, sizeof bits);
    }
    // Rounded to steps of `step`, as a whole number: values a bit apart on either side of
    // a step's middle still differ, but the last bits of a long sum do not.
    void AddRounded(double v, double step) { Add(static_cast<long long>(std::llround(v / step))); }
};

// Stands in for a missing building or record, so that a lost reference still adds a value.
int IdOf(const ItemBuilding* building) { return building && building->info() ? building->info()->id : -1; }

}  // namespace

std::uint64_t BattleStateHash::Compute(Form form, double clockOrigin) {
    const bool exact = form == Form::Exact;
    Fnv h;
    const Data& data = Data::Instance();
    for (const auto& ref : data.m_itemBuildings) {
        const BuildingInfo* info = ref->info();
        h.Add(info->id);
        h.Add(info->m_team());
        h.Add(info->Score);
        // The count goes in before the targets, which keeps the end of one list apart from the
        // start of the next building.
        h.Add(static_cast<int>(info->LinkItem.size()));
        for (const auto& target : info->LinkItem) h.Add(IdOf(target.get()));
    }
    // Lanes in key order: the registry is a hash map, whose order is not the battle's.
    const std::map<int, ItemHuman::HumanList> lanes(ItemHuman::LinkHuman.begin(), ItemHuman::LinkHuman.end());
    for (const auto& [key, list] : lanes) {
        h.Add(key);
        h.Add(static_cast<int>(list.size()));
        for (const auto& ref : list) {
            const ItemHuman* human = ref.get();
            // A dead entry is hashed as -1 instead of being left out: the lane's count above
            // includes it, and its place in the lane is part of the state.
            if (!human) {
                h.Add(-1);
                continue;
            }
            h.Add(human->group);
            h.Add(static_cast<int>(human->m_humanType));
            h.Add(IdOf(human->m_Start.get()));
            h.Add(IdOf(human->m_End.get()));
            const glm::vec3 p = human->transform().position();
            // On the grid of 1/256 a coordinate of 0.5 becomes 128, and 0.501 (128.256 steps)
            // becomes 128 as well; the exact form tells them apart.
            for (float c : {p.x, p.y, p.z}) exact ? h.Add(c) : h.AddRounded(c, kGrid);
        }
    }
    for (int team : {1, 2, 3, 5}) h.Add(ItemHuman::CountOfTeam(team));
    if (exact) return h.value;
    if (const ItemProgress* progress = ItemProgress::Live()) {
        h.Add(static_cast<int>(progress->m_rank.size()));
        for (std::size_t i = 0; i < progress->m_rank.size(); ++i) {
            // A rank without an image counts as an empty fill, so the two lists may differ in
            // length.
            const engine::Image* image = i < progress->m_Buildings.size() ? progress->m_Buildings[i].get() : nullptr;
            h.Add(progress->m_rank[i]);
            h.AddRounded(image ? image->fillAmount() : 0.0f, 1.0 / 1024.0);
        }
    } else {
        // Keeps a battle without a bar apart from one whose bar has no segments, which adds 0.
        h.Add(-1);
    }
    h.Add(static_cast<int>(data.IsGameOver));
    h.Add(static_cast<int>(data.m_LevelResult));
    // Measured from the origin so that runs started at different times can match: 12.3456 with an
    // origin of 10 gives 2346 milliseconds.
    h.AddRounded(engine::Time::timeAsDouble() - clockOrigin, 0.001);
    return h.value;
}
