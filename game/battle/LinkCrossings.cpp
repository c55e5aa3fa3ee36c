// The crossing index: a uniform grid of the items' bounding boxes. A side can only cross
// the segment at a point inside its item's box, so walking the cells the segment passes
// through, column by column, meets every item that can cross it; the items met are tested
// side by side exactly as the plain walk tests them, and a yes/no answer does not depend
// on the order in which they are met.
#include "game/battle/LinkCrossings.h"

#include <algorithm>
#include <cmath>

#include "game/battle/CityFun.h"
#include "game/battle/Data.h"
#include "game/battle/ItemBuilding.h"
#include "game/battle/ItemObstacles.h"
#include "game/resources/config/ConfigBuilding.h"

namespace {

constexpr int kMaxCells = 256;         // per axis
// The pair table grows with the square of the building count: 2048 buildings already take
// 4,194,304 one-byte answers.
constexpr std::size_t kMaxPairs = 2048;  // buildings whose pair answers are remembered

// The value is half the side of a building's square, as ItemCrosses adds it to the centre in both
// directions; 2 stands in when there is no config.
float CurrentSide() {
    const ConfigBuilding* config = ConfigBuilding::i();
    return config ? config->m_Side : 2.0f;
}

// Height is left out, so an obstacle corner that moves only in y does not cause a rebuild.
bool Same(glm::vec3 a, glm::vec3 b) { return a.x == b.x && a.z == b.z; }

}  // namespace

LinkCrossings& LinkCrossings::Instance() {
    static LinkCrossings index;
    return index;
}

// Takes a fresh snapshot of the scene and rebuilds only if it differs from the one the index was
// built on. Crosses and CanLinkTwo never call this themselves, so it has to run after items are
// added, removed or moved and before the next query.
void LinkCrossings::Refresh() {
    const Data& data = Data::Instance();
    seenBuildings_.clear();
    for (const auto& ref : data.m_itemBuildings) {
        const ItemBuilding* b = ref.get();
        if (!b) continue;
        const glm::vec3 p = b->position();
        seenBuildings_.push_back({b, p.x, p.z});
    }
    seenObstacles_.clear();
    for (const auto& ref : data.m_itemObstacles) {
        const ItemObstacles* o = ref.get();
        Footprint f{o, {}};
        // An obstacle without a footprint blocks nothing, so it gets no box and no item number.
        if (!o || !o->WorldFootprint(f.corners)) continue;
        seenObstacles_.push_back(f);
    }
    const float side = CurrentSide();
    if (built_ && Stands(seenBuildings_, seenObstacles_, side)) return;
    // Swapping hands the old lists over as scratch space for the next call, which clears them
    // first and reuses their memory.
    buildings_.swap(seenBuildings_);
    obstacles_.swap(seenObstacles_);
    side_ = side;
    Build();
}

// Compares entry by entry with exact floats, so the same items in another order also count as a
// change. That is needed because item numbers and pair slots follow the list order.
bool LinkCrossings::Stands(const std::vector<Placed>& buildings,
                           const std::vector<Footprint>& obstacles, float side) const {
    if (side != side_ || buildings.size() != buildings_.size() ||
        obstacles.size() != obstacles_.size())
        return false;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const Placed& a = buildings[i];
        const Placed& b = buildings_[i];
        if (a.building != b.building || a.x != b.x || a.z != b.z) return false;
    }
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        const Footprint& a = obstacles[i];
        const Footprint& b = obstacles_[i];
        if (a.obstacle != b.obstacle) return false;
        for (int c = 0; c < 4; ++c)
            if (!Same(a.corners[c], b.corners[c])) return false;
    }
    return true;
}

void LinkCrossings::Build() {
    built_ = true;
    ++rebuilds_;
    const float s = side_;
    boxes_.clear();
    // Obstacles must go in first and buildings after them: ItemCrosses tells the two apart by
    // comparing the item number with the obstacle count.
    for (const Footprint& f : obstacles_) {
        Box b{f.corners[0].x, f.corners[0].z, f.corners[0].x, f.corners[0].z};
        for (const glm::vec3& c : f.corners) {
            b.x0 = std::min(b.x0, c.x);
            b.x1 = std::max(b.x1, c.x);
            b.z0 = std::min(b.z0, c.z);
            b.z1 = std::max(b.z1, c.z);
        }
        boxes_.push_back(b);
    }
    for (const Placed& p : buildings_) {
        // A negative side would turn the box inside out, with its low edge above its high one.
        const float a = std::fabs(s);
        boxes_.push_back({p.x - a, p.z - a, p.x + a, p.z + a});
    }
    const int items = int(boxes_.size());
    visited_.assign(items, 0);
    stamp_ = 0;

    // Remembered pairs.
    index_.clear();
    // One moved item can change the answer for any pair, so every remembered answer is dropped
    // with each rebuild.
    pairs_.clear();
    if (buildings_.size() <= kMaxPairs) {
        for (std::size_t i = 0; i < buildings_.size(); ++i)
            index_.emplace(buildings_[i].building, int(i));
        // One slot per ordered pair: -1 is not yet worked out, 0 is blocked and 1 is clear. Above
        // the limit the table stays empty and CanLinkTwo works out each answer anew.
        pairs_.assign(buildings_.size() * buildings_.size(), -1);
    }

    columns_ = rows_ = 0;
    cellStart_.clear();
    cellItems_.clear();
    if (items == 0) return;
    float x0 = boxes_[0].x0, z0 = boxes_[0].z0, x1 = boxes_[0].x1, z1 = boxes_[0].z1;
    for (const Box& b : boxes_) {
        x0 = std::min(x0, b.x0);
        z0 = std::min(z0, b.z0);
        x1 = std::max(x1, b.x1);
        z1 = std::max(z1, b.z1);
    }
    if (!std::isfinite(x0) || !std::isfinite(z0) || !std::isfinite(x1) || !std::isfinite(z1)) {
        columns_ = 0;  // no grid: every query walks all items
        return;
    }
    // The lower limit keeps the area above zero when all boxes lie on one line or point.
    const float w = std::max(x1 - x0, 1e-3f), h = std::max(z1 - z0, 1e-3f);
    // About one item per cell, and a cell no smaller than a building square.
    cell_ = std::max({std::sqrt(w * h / float(items)), 2.0f * std::fabs(s), 1e-3f});
    // Enlarges the cells until the grid fits the limit per axis: a width of 2560 needs cells of at
    // least 10.
    cell_ = std::max({cell_, w / float(kMaxCells), h / float(kMaxCells)});
    // Rounding in the column walk stays far inside this.
    margin_ = 1e-3f * cell_ + 1e-4f * std::max({std::fabs(x0), std::fabs(x1), std::fabs(z0),
                                                std::fabs(z1), 1.0f});
    x0_ = x0 - margin_;
    z0_ = z0 - margin_;
    columns_ = std::min(kMaxCells, int((x1 + margin_ - x0_) / cell_) + 1);
    rows_ = std::min(kMaxCells, int((z1 + margin_ - z0_) / cell_) + 1);

    // The cells' item lists lie end to end in one array, and cell i owns the entries from
    // cellStart_[i] up to cellStart_[i + 1]. The extra last entry closes the final cell.
    cellStart_.assign(std::size_t(columns_) * rows_ + 1, 0);
    auto cover = [&](const Box& b, auto&& each) {
        const int c0 = Column(b.x0 - margin_), c1 = Column(b.x1 + margin_);
        const int r0 = Row(b.z0 - margin_), r1 = Row(b.z1 + margin_);
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) each(c * rows_ + r);
    };
    // Counts go one slot late so that the running sum turns them into starts. Three cells with 2,
    // 0 and 1 items give 0, 2, 0, 1 and then 0, 2, 2, 3.
    for (const Box& b : boxes_) cover(b, [&](int cell) { ++cellStart_[cell + 1]; });
    for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellItems_.resize(cellStart_.back());
    // A separate write position per cell, so that filling leaves the starts untouched. An item is
    // entered in every cell its widened box touches.
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int k = 0; k < items; ++k) cover(boxes_[k], [&](int cell) { cellItems_[fill[cell]++] = k; });
}

// Positions outside the grid fall into the nearest end column. The limits are checked on the
// float, before the cast, because casting a value too large for an int is undefined; the negated
// test also sends NaN to column 0.
int LinkCrossings::Column(float x) const {
    const float c = std::floor((x - x0_) / cell_);
    if (!(c >= 0.0f)) return 0;
    return c >= float(columns_ - 1) ? columns_ - 1 : int(c);
}

int LinkCrossings::Row(float z) const {
    const float r = std::floor((z - z0_) / cell_);
    if (!(r >= 0.0f)) return 0;
    return r >= float(rows_ - 1) ? rows_ - 1 : int(r);
}

bool LinkCrossings::ItemCrosses(int k, glm::vec3 p0, glm::vec3 p1, const ItemBuilding* skip0,
                                const ItemBuilding* skip1) const {
    const int obstacles = int(obstacles_.size());
    // The corners come in the order V0, V1, V4, V5, so these four index pairs are the sides and
    // leave out the diagonals 0-3 and 1-2.
    if (k < obstacles) {
        const auto& v = obstacles_[k].corners;
        return CityFun::IsCrossing(p0, p1, v[0], v[1]) || CityFun::IsCrossing(p0, p1, v[2], v[3]) ||
               CityFun::IsCrossing(p0, p1, v[0], v[2]) || CityFun::IsCrossing(p0, p1, v[1], v[3]);
    }
    const Placed& b = buildings_[k - obstacles];
    // A link starts and ends inside the squares of its own two buildings and would otherwise
    // always be blocked by them.
    if (b.building == skip0 || b.building == skip1) return false;
    const float s = side_;
    const glm::vec3 p(b.x, 0.0f, b.z);
    // The corners run around the square: for a centre at (10, 20) and a side value of 2 they are
    // (12, 22), (12, 18), (8, 18) and (8, 22) in x and z.
    const glm::vec3 A = p + glm::vec3(s, 0, s), B = p + glm::vec3(s, 0, -s),
                    C = p + glm::vec3(-s, 0, -s), D = p + glm::vec3(-s, 0, s);
    return CityFun::IsCrossing(p0, p1, A, B) || CityFun::IsCrossing(p0, p1, B, C) ||
           CityFun::IsCrossing(p0, p1, C, D) || CityFun::IsCrossing(p0, p1, D, A);
}

// Works on the boxes of the last Build and writes to the shared visit stamps, so two queries must
// not run at the same time.
bool LinkCrossings::Crosses(glm::vec3 p0, glm::vec3 p1, const ItemBuilding* skip0,
                            const ItemBuilding* skip1) {
    const int items = int(boxes_.size());
    if (items == 0) return false;
    if (columns_ == 0 || !std::isfinite(p0.x) || !std::isfinite(p0.z) || !std::isfinite(p1.x) ||
        !std::isfinite(p1.z)) {
        for (int k = 0; k < items; ++k)
            if (ItemCrosses(k, p0, p1, skip0, skip1)) return true;
        return false;
    }
    if (++stamp_ == 0) {  // the stamps wrapped: forget what they saw
        std::fill(visited_.begin(), visited_.end(), 0);
        stamp_ = 1;
    }
    const double ax = p0.x, az = p0.z, dx = double(p1.x) - p0.x, dz = double(p1.z) - p0.z;
    const float xLo = std::min(p0.x, p1.x), xHi = std::max(p0.x, p1.x);
    const float zLo = std::min(p0.z, p1.z), zHi = std::max(p0.z, p1.z);
    const int c0 = Column(xLo - margin_), c1 = Column(xHi + margin_);
    for (int c = c0; c <= c1; ++c) {
        // The segment's stretch of z over this column, widened by the margin on both sides
        // (the end columns also hold what lies past the grid's edges).
        float from = zLo, to = zHi;
        // A segment with no extent in x has no slope to divide by, so it keeps its whole z range
        // in each column it touches.
        if (dx != 0.0) {
            const double left = c == 0 ? xLo : std::max(double(xLo), double(x0_) + double(c) * cell_ - margin_);
            const double right = c == columns_ - 1
                                     ? xHi
                                     : std::min(double(xHi), double(x0_) + double(c + 1) * cell_ + margin_);
            // Finds z where the segment enters and leaves the column. From (0, 0) to (10, 20), a
            // column from x 4 to 8 gives z 8 to 16 before the margin, so only the rows over that
            // stretch are searched.
            const double zl = az + (left - ax) / dx * dz, zr = az + (right - ax) / dx * dz;
            from = float(std::max(double(zLo), std::min(zl, zr)));
            to = float(std::min(double(zHi), std::max(zl, zr)));
        }
        const int r0 = Row(std::min(from, to) - margin_), r1 = Row(std::max(from, to) + margin_);
        for (int r = r0; r <= r1; ++r) {
            const int cell = c * rows_ + r;
            for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const int k = cellItems_[i];
                // An item that spans several cells turns up in each of them; the stamp has it
                // tested once per query, without clearing the list between queries.
                if (visited_[k] == stamp_) continue;
                visited_[k] = stamp_;
                if (ItemCrosses(k, p0, p1, skip0, skip1)) return true;
            }
        }
    }
    return false;
}

bool LinkCrossings::CanLinkTwo(const ItemBuilding* building0, const ItemBuilding* building1) {
    if (!building0 || !building1) return false;
    std::int8_t* known = nullptr;
    if (!pairs_.empty()) {
        const auto i = index_.find(building0), j = index_.find(building1);
        // A building that was not in the last snapshot has no slot; its answer is worked out but
        // not remembered.
        if (i != index_.end() && j != index_.end())
            known = &pairs_[std::size_t(i->second) * buildings_.size() + std::size_t(j->second)];
    }
    if (known && *known >= 0) return *known == 1;
    // The end points are read from the buildings now, while the items they are tested against come
    // from the last Refresh.
    const bool clear = !Crosses(building0->position(), building1->position(), building0, building1);
    if (known) *known = clear ? 1 : 0;
    return clear;
}
