/*
 * Keeps one UI strip for each live banner view in step with that view. On the input-step hook,
 * Refresh takes the live views, drops strips whose view has gone, makes strips for new views and
 * places them all. Visibility, size and position are thus pulled from the views on every pass, not
 * pushed by their events. Strips hold their views weakly and hang under one root object that
 * outlives scene loads.
 */
#include "Sdk/Ads/BannerStripView.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Sdk/Ads/BannerView.h"
#include "Sdk/Ads/HouseAdServer.h"

namespace Sdk::Ads {

namespace {

// Normalised anchor (and pivot) of a strip at each position.
Engine::Vector2 AnchorOf(AdPosition position) {
    // Here y runs from 0 at the bottom to 1 at the top, so TopRight is (1, 1) and Bottom is (0.5,
    // 0).
    switch (position) {
        case AdPosition::Top: return {0.5f, 1.0f};
        case AdPosition::Bottom: return {0.5f, 0.0f};
        case AdPosition::TopLeft: return {0.0f, 1.0f};
        case AdPosition::TopRight: return {1.0f, 1.0f};
        case AdPosition::BottomLeft: return {0.0f, 0.0f};
        case AdPosition::BottomRight: return {1.0f, 0.0f};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

Engine::RectTransform* Child(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent->GetTransform());
    return Engine::RectTransform::Of(go);
}

// With zero size and offset the anchors alone set the rect, so the defaults fill the parent.
void Stretch(Engine::RectTransform* rt, Engine::Vector2 min = {0, 0}, Engine::Vector2 max = {1, 1}) {
    rt->SetLayout(min, max, {0, 0}, {0, 0});
}

}  // namespace

BannerStripView* BannerStripView::Build() {
    Engine::GameObject* root = Engine::GameObject::Create("BannerStrips");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(c_SortingOrder);
    Engine::Object::DontDestroyOnLoad(root);
    return root->AddComponent<BannerStripView>();
}

// The hook captures a Ref instead of a raw this, so a call that comes after the view has gone
// finds null and does nothing.
void BannerStripView::Awake() {
    Engine::Ref<BannerStripView> self(this);
    m_Hook = Engine::FrameHooks::Add(
        Engine::FrameStep::Input,
        [self] {
            if (BannerStripView* view = self.Get()) view->Refresh();
        },
        "BannerStripView");
}

void BannerStripView::OnDestroy() {
    // An id of 0 means no hook is held; clearing it keeps a second call from removing the hook
    // twice.
    if (m_Hook) Engine::FrameHooks::Remove(m_Hook);
    m_Hook = 0;
}

void BannerStripView::Refresh() {
    // These shared pointers keep the views alive until Refresh returns, so Place can take a plain
    // reference.
    const std::vector<std::shared_ptr<BannerView>> live = BannerView::GetLiveViews();
    // Strips of views that are gone go with them.
    std::erase_if(m_Strips, [&live](Strip& strip) {
        const auto view = strip.View.lock();
        // A destroyed view that its owner still holds can be locked but is missing from live, so
        // both tests are needed.
        const bool alive = view && std::find(live.begin(), live.end(), view) != live.end();
        if (!alive && strip.Object) {
            strip.Object->SetActive(false);
            Engine::Object::Destroy(strip.Object.Get());
        }
        return !alive;
    });
    for (const std::shared_ptr<BannerView>& view : live) {
        auto found = std::find_if(m_Strips.begin(), m_Strips.end(), [&view](const Strip& s) { return s.View.lock() == view; });
        if (found == m_Strips.end()) {
            // Appending keeps the strips in the order of live. The iterator is taken again because
            // push_back may move the elements.
            m_Strips.push_back(MakeStrip(view));
            found = std::prev(m_Strips.end());
        }
        Place(*found, *view);
    }
}

// The label is written once, as a view's size and serial never change: a 320 by 50 view with
// serial 3 reads "Test ad 320×50 #3". Everything that can change is left to Place.
BannerStripView::Strip BannerStripView::MakeStrip(const std::shared_ptr<BannerView>& view) {
    Engine::RectTransform* rt = Child("BannerStrip", GetGameObject());
    Engine::GameObject* go = rt->GetGameObject();
    auto* back = go->AddComponent<Engine::Image>();
    back->SetSprite(Engine::Resources::Load<Engine::Sprite>("art/AdAtlas/ad_banner"));
    back->SetType(Engine::Image::Type::Sliced);
    // Back, badge and label all turn raycasts off; one left on would take taps meant for the game.
    back->SetRaycastTarget(false);

    Engine::RectTransform* badgeRt = Child("Badge", go);
    badgeRt->SetPivot({0, 0.5f});
    auto* badge = badgeRt->GetGameObject()->AddComponent<Engine::Image>();
    badge->SetSprite(Engine::Resources::Load<Engine::Sprite>("art/AdAtlas/ad_badge"));
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);

    Engine::RectTransform* labelRt = Child("Label", go);
    Stretch(labelRt);
    auto* label = labelRt->GetGameObject()->AddComponent<Engine::Text>();
    const AdSize size = view->GetSize();
    label->SetText("Test ad " + std::to_string(size.Width) + "\u00d7" + std::to_string(size.Height) + " #" +
                   std::to_string(view->GetSerial()));
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetWrap(false);
    label->SetColor(Engine::Color(0.12f, 0.12f, 0.16f, 1.0f));
    label->SetRaycastTarget(false);
    return {view, Engine::Ref<Engine::GameObject>(go), Engine::Ref<Engine::RectTransform>(badgeRt),
            Engine::Ref<Engine::Text>(label)};
}

void BannerStripView::Place(Strip& strip, const BannerView& view) {
    Engine::GameObject* go = strip.Object.Get();
    if (!go) return;
    go->SetActive(view.IsDisplayed());
    const float height = view.GetHeightInPixels();
    // At density 3 on a screen 1080 wide, a 320 dp banner is 960 pixels, while a 728 dp
    // leaderboard would be 2184 and is cut to 1080. The height is not reduced with it.
    const float width = std::min(static_cast<float>(view.GetSize().Width) * HouseAdServer::GetDensity(),
                                 static_cast<float>(Engine::Screen::GetWidth()));
    const Engine::Vector2 anchor = AnchorOf(view.GetPosition());
    Engine::RectTransform* rt = Engine::RectTransform::Find(go);
    // Using the anchor as pivot too puts the strip's own edge or corner on the screen's, so it
    // lies inside the screen with no offset.
    rt->SetPivot(anchor);
    rt->SetLayout(anchor, anchor, {width, height}, {0, 0});
    if (Engine::RectTransform* badge = strip.Badge.Get())
        badge->SetLayout({0, 0.5f}, {0, 0.5f}, {height * 1.2f, height * 0.7f}, {height * 0.15f, 0});
    if (Engine::Text* label = strip.Label.Get()) label->SetFontSize(height * 0.32f);
}

std::vector<Engine::GameObject*> BannerStripView::GetStrips() const {
    std::vector<Engine::GameObject*> out;
    for (const Strip& strip : m_Strips)
        if (Engine::GameObject* go = strip.Object.Get()) out.push_back(go);
    return out;
}

}  // namespace Sdk::Ads
