// Regrouping the overlay's commands: fewer draws, the same picture. Every quad is drawn
// once with its own state, and any two quads that can share a pixel keep their order.
#include "engine/render/UIDrawList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

struct Quad {
    glm::vec2 min, max;
    int state;  // index into the states of the test
};

struct State {
    std::shared_ptr<Texture> texture;
    bool alphaMask = false;
    glm::vec4 clip{0, 0, -1, -1};
};

// The quad's number is kept in its colour, so the drawn order can be read back.
UIDrawList Build(const std::vector<Quad>& quads, const std::vector<State>& states) {
    UIDrawList list;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const State& s = states[quads[i].state];
        list.SetState(s.texture, s.alphaMask, false, s.clip);
        list.AddRect(quads[i].min, quads[i].max, {0, 0}, {1, 1}, static_cast<std::uint32_t>(i));
    }
    return list;
}

// Where a quad can colour pixels: its rectangle within its scissor, as the GL backend
// rounds it (whole pixels from the truncated corner and size).
Quad Drawn(const Quad& q, const std::vector<State>& states) {
    const glm::vec4 c = states[q.state].clip;
    if (c.z < 0.0f) return q;
    const glm::vec2 lo(float(int(c.x)), float(int(c.y)));
    const glm::vec2 hi = lo + glm::vec2(float(int(c.z)), float(int(c.w)));
    return {glm::max(q.min, lo), glm::min(q.max, hi), q.state};
}

bool Overlap(const Quad& a, const Quad& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Checks the regrouped list against the quads: each drawn once, under its own state, and
// overlapping quads in their first order. Returns the draw count.
std::size_t CheckBatched(const std::vector<Quad>& quads, const std::vector<State>& states) {
    UIDrawList list = Build(quads, states);
    const std::size_t before = list.commands.size();
    list.Batch();
    EXPECT_LE(list.commands.size(), before);
    std::vector<int> position(quads.size(), -1);
    int drawn = 0;
    for (const UIDrawCommand& c : list.commands) {
        for (std::uint32_t k = c.indexOffset; k < c.indexOffset + c.indexCount; k += 6) {
            const std::uint32_t quad = list.vertices[list.indices[k]].color;
            EXPECT_EQ(position[quad], -1) << "quad " << quad << " drawn twice";
            position[quad] = drawn++;
            const State& s = states[quads[quad].state];
            EXPECT_EQ(c.texture, s.texture);
            EXPECT_EQ(c.alphaMask, s.alphaMask);
            EXPECT_EQ(c.clip, s.clip);
            for (int v = 0; v < 6; ++v) EXPECT_EQ(list.vertices[list.indices[k + v]].color, quad);
        }
    }
    EXPECT_EQ(drawn, int(quads.size()));
    for (std::size_t i = 0; i < quads.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (Overlap(Drawn(quads[i], states), Drawn(quads[j], states))) {
                EXPECT_LT(position[j], position[i]) << j << " must stay under " << i;
            }
    return list.commands.size();
}

TEST(UIDrawListBatch, LabelsSideBySideBecomeOneDrawPerState) {
    // Twenty labels, each a plate, a text over it and a picture over the text.
    const std::vector<State> states = {{std::make_shared<Texture>(1, 1)}, {std::make_shared<Texture>(1, 1), true},
                                       {std::make_shared<Texture>(1, 1)}};
    std::vector<Quad> quads;
    for (int i = 0; i < 20; ++i) {
        const glm::vec2 at(float(i % 5) * 200.0f, float(i / 5) * 150.0f);
        quads.push_back({at, at + glm::vec2(150, 100), 0});
        quads.push_back({at + glm::vec2(10, 10), at + glm::vec2(140, 50), 1});
        quads.push_back({at + glm::vec2(20, 60), at + glm::vec2(60, 90), 2});
    }
    EXPECT_EQ(Build(quads, states).commands.size(), 60u);
    EXPECT_EQ(CheckBatched(quads, states), 3u);
}

TEST(UIDrawListBatch, RandomScenesKeepEveryOverlappingPairInOrder) {
    Random::InitState(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<State> states = {{nullptr}, {std::make_shared<Texture>(1, 1)}, {std::make_shared<Texture>(1, 1), true}};
        states.push_back({states[1].texture, false, {100.7f, 100.3f, 299.6f, 200.5f}});  // clipped, off the pixel grid
        std::vector<Quad> quads;
        const int count = Random::Range(2, 80);
        for (int i = 0; i < count; ++i) {
            const glm::vec2 at(Random::Range(0.0f, 500.0f), Random::Range(0.0f, 500.0f));
            const glm::vec2 size(Random::Range(1.0f, 120.0f), Random::Range(1.0f, 120.0f));
            quads.push_back({at, at + size, Random::Range(0, int(states.size()))});
        }
        CheckBatched(quads, states);
    }
}

// The backend truncates the clip to whole pixels, so a clipped quad can reach a little
// beyond its clip rectangle: a quad in that sliver must still be drawn after it.
TEST(UIDrawListBatch, TheClipCountsAsRoundedToWholePixels) {
    const std::vector<State> states = {{nullptr}, {std::make_shared<Texture>(1, 1), false, {100.7f, 0, 100, 100}}};
    const std::vector<Quad> quads = {
        {{400, 400}, {410, 410}, 0},  // far away: state 0 is met first
        {{50, 10}, {150, 20}, 1},     // clipped to x >= 100 on screen
        {{95, 10}, {100.5f, 20}, 0},  // inside the pixel column the scissor keeps at x = 100
    };
    CheckBatched(quads, states);
}

TEST(UIDrawListBatch, CommandsBeforeTheFirstStayAsTheyAre) {
    const std::vector<State> states = {{nullptr}, {std::make_shared<Texture>(1, 1)}};
    // Four quads side by side, states 0 1 0 1.
    const std::vector<Quad> quads = {
        {{0, 0}, {10, 10}, 0}, {{20, 0}, {30, 10}, 1}, {{40, 0}, {50, 10}, 0}, {{60, 0}, {70, 10}, 1}};
    UIDrawList all = Build(quads, states);
    all.Batch();
    EXPECT_EQ(all.commands.size(), 2u);
    UIDrawList tail = Build(quads, states);
    tail.Batch(1);
    ASSERT_EQ(tail.commands.size(), 3u);  // the first alone, then the rest regrouped
    EXPECT_EQ(tail.commands[0].texture, nullptr);
    EXPECT_EQ(tail.commands[0].indexCount, 6u);
    EXPECT_EQ(tail.commands[1].texture, states[1].texture);
    EXPECT_EQ(tail.commands[1].indexCount, 12u);
    EXPECT_EQ(tail.commands[2].texture, nullptr);
}

}  // namespace
