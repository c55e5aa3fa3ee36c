// The render passes walk lists of enabled components instead of the scene: those lists
// must follow enabling, deactivation and destruction, and keep order where order decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;

class EnabledListsTest : public enginetest::EngineFixture {};

std::vector<MeshRenderer*> Sorted(std::vector<MeshRenderer*> list) {
    std::sort(list.begin(), list.end());
    return list;
}

TEST_F(EnabledListsTest, MeshRenderersListedAreExactlyTheEnabledOnes) {
    std::vector<MeshRenderer*> r;
    for (int i = 0; i < 5; ++i) r.push_back(GameObject::Create("Part")->AddComponent<MeshRenderer>());
    r[1]->SetEnabled(false);
    r[2]->gameObject().SetActive(false);
    Destroy(&r[3]->gameObject());
    app->Step();  // the destruction happens at the end of the frame
    EXPECT_EQ(Sorted(MeshRenderer::All()), Sorted({r[0], r[4]}));
    r[1]->SetEnabled(true);
    r[2]->gameObject().SetActive(true);
    r[0]->SetEnabled(false);
    EXPECT_EQ(Sorted(MeshRenderer::All()), Sorted({r[1], r[2], r[4]}));
}

TEST_F(EnabledListsTest, TheSunIsTheLightEnabledFirst) {
    Light* first = GameObject::Create("First")->AddComponent<Light>();
    Light* second = GameObject::Create("Second")->AddComponent<Light>();
    Light* third = GameObject::Create("Third")->AddComponent<Light>();
    EXPECT_EQ(Light::sun(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Light::sun(), second);  // not the last one moved into the first's place
    first->SetEnabled(true);          // enabled again, it now comes last
    Destroy(&second->gameObject());
    app->Step();
    EXPECT_EQ(Light::sun(), third);
    third->gameObject().SetActive(false);
    EXPECT_EQ(Light::sun(), first);
}

}  // namespace
