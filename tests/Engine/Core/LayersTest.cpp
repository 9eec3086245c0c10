/*
 * Checks the table of layer names, numbered 0 to 31, and the layer number carried by a game
 * object. Names are looked up in both directions, and input that cannot be accepted leaves the
 * earlier state as it was.
 */
#include "CoreFixture.h"
#include "Engine/Core/Layers.h"

namespace {

using namespace Engine;

class LayersTest : public CoreTest::Fixture {};

TEST_F(LayersTest, NamesMapToLayersBothWays) {
    EXPECT_TRUE(Layers::SetLayerName(8, "Effects"));
    EXPECT_TRUE(Layers::SetLayerName(31, "Overlay"));
    struct Case {
        const char* name;
        int layer;
    };
    // Lookup is case-sensitive, and -1 stands for a name no layer has; the empty name matches
    // none, though unnamed layers report an empty string.
    const Case cases[] = {{"Default", 0}, {"Effects", 8}, {"Overlay", 31}, {"effects", -1}, {"", -1}, {"Nothing", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer);
        if (c.layer >= 0) {
            EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(Layers::LayerToName(7), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");

    // Layer 0 keeps its name, numbers outside the range and names in use are refused.
    EXPECT_FALSE(Layers::SetLayerName(0, "Ground"));
    EXPECT_FALSE(Layers::SetLayerName(32, "Ground"));
    EXPECT_FALSE(Layers::SetLayerName(9, "Effects"));
    EXPECT_EQ(Layers::NameToLayer("Effects"), 8);
    // An empty name frees the layer's old one.
    EXPECT_TRUE(Layers::SetLayerName(8, ""));
    EXPECT_EQ(Layers::NameToLayer("Effects"), -1);
}

TEST_F(LayersTest, ObjectsStartOnTheDefaultLayerAndIgnoreNumbersOutsideTheRange) {
    GameObject* go = GameObject::Create("Thing");
    EXPECT_EQ(go->GetLayer(), 0);
    go->SetLayer(31);
    EXPECT_EQ(go->GetLayer(), 31);
    go->SetLayer(32);
    // Neither number is clamped or wrapped: the layer stays at 31.
    go->SetLayer(-1);
    EXPECT_EQ(go->GetLayer(), 31);
}

}  // namespace
