#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Sdk::Ads {

class BannerView;

// Draws every live banner view as a strip at its edge of the screen: the view's pixel height,
// its dp width times the density (never wider than the screen), shown exactly while the view
// is displayed (loaded, visible, not destroyed). Strips let presses through to the game below,
// so the game's tap area is the same with or without banners.
//
// It follows the views from a frame hook of the input step rather than from Update, so strips
// stay right while a full-screen ad has suspended the game's updates.
class BannerStripView final : public Engine::Behaviour {
public:
    // Creates the view on its own overlay canvas (sorting order c_SortingOrder, one canvas unit
    // per screen pixel) that survives scene loads, and returns it. Call it from the scene builder.
    static BannerStripView* Build();
    static constexpr int c_SortingOrder = 1000;

    void Awake() override;
    void OnDestroy() override;

    // Matches the strips to the live views now.
    void Refresh();
    // The strips of live views, oldest view first, shown or not.
    std::vector<Engine::GameObject*> GetStrips() const;

private:
    struct Strip {
        std::weak_ptr<BannerView> View;
        Engine::Ref<Engine::GameObject> Object;
        Engine::Ref<Engine::RectTransform> Badge;
        Engine::Ref<Engine::Text> Label;
    };

    Strip MakeStrip(const std::shared_ptr<BannerView>& view);
    static void Place(Strip& strip, const BannerView& view);

    std::vector<Strip> m_Strips;
    Engine::FrameHooks::HookId m_Hook = 0;
};

}  // namespace Sdk::Ads
