// LinkCrossings: answers the ground-plane crossing tests of links (a segment against every
// obstacle footprint and building square) through a grid over the city, and remembers the
// two-building answer per ordered pair. Both stay valid while the city's geometry stands:
// Refresh compares the buildings (which, in which order, where), the obstacle footprints
// and the square's side with what the index was built from, and rebuilds on any
// difference, so a moved, added or removed building or obstacle, or a new city, is never
// answered from the old one. Links, teams and scores do not enter these answers.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

class ItemBuilding;
class ItemObstacles;

class LinkCrossings {
  public:
    static LinkCrossings& Instance();

    // Off, the crossing tests take the plain walk over the whole city (comparisons, benches).
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }

    // Brings the index up to the city as it stands now; linear in the city, and cheap
    // when nothing moved.
    void Refresh();
    // The segment crosses an obstacle side or a side of a building square other than
    // those of skip0 and skip1. Call Refresh first (after any change to the city).
    bool Crosses(glm::vec3 p0, glm::vec3 p1, const ItemBuilding* skip0,
                 const ItemBuilding* skip1);
    // No crossing between the two buildings; remembered per ordered pair until the next
    // rebuild. Call Refresh first.
    bool CanLinkTwo(const ItemBuilding* building0, const ItemBuilding* building1);

    // Times the index was built anew (tests follow the invalidations through it).
    std::uint64_t rebuilds() const { return rebuilds_; }

  private:
    struct Placed {
        const ItemBuilding* building;
        float x, z;
    };
    struct Footprint {
        const ItemObstacles* obstacle;
        std::array<glm::vec3, 4> corners;  // V0, V1, V4, V5
    };
    struct Box {
        float x0, z0, x1, z1;
    };

    bool Stands(const std::vector<Placed>& buildings, const std::vector<Footprint>& obstacles,
                float side) const;
    void Build();
    int Column(float x) const;
    int Row(float z) const;
    // Tests item k (obstacles first, then buildings) as the plain walk does.
    bool ItemCrosses(int k, glm::vec3 p0, glm::vec3 p1, const ItemBuilding* skip0,
                     const ItemBuilding* skip1) const;

    static inline bool enabled_ = true;

    // What the index was built from.
    std::vector<Placed> buildings_;
    std::vector<Footprint> obstacles_;
    float side_ = 0.0f;
    bool built_ = false;
    std::uint64_t rebuilds_ = 0;
    // Scratch of Refresh, kept for its capacity.
    std::vector<Placed> seenBuildings_;
    std::vector<Footprint> seenObstacles_;

    // The grid: cells of side cell_ from (x0_, z0_), items listed per cell (CSR).
    float x0_ = 0.0f, z0_ = 0.0f, cell_ = 1.0f, margin_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<Box> boxes_;  // per item
    std::vector<int> cellStart_;
    std::vector<int> cellItems_;
    std::vector<std::uint32_t> visited_;  // per item, the query stamp that saw it last
    std::uint32_t stamp_ = 0;

    // Per ordered building pair (indices into buildings_): -1 unknown, 0 crosses, 1 clear.
    std::unordered_map<const ItemBuilding*, int> index_;
    std::vector<std::int8_t> pairs_;
};
