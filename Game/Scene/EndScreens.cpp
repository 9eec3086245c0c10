// The end of a level: the collection with its gift box (won and lost), the lost screen's
// continue offers, and the headers.

#include <string>

#include "BaseLib/Framework/Business/BtnRestore.h"
#include "BaseLib/Framework/Business/BtnReward.h"
#include "BaseLib/Framework/Operations/BtnPromotingApp.h"
#include "BaseLib/Framework/Presentation/BtnRestart.h"
#include "BaseLib/Framework/Presentation/ReusableTweens.h"
#include "BaseLib/Framework/Presentation/FollowUpPanels.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/Video/VideoPlayer.h"
#include "Game/Scene/SceneScreens.h"
#include "Game/Scene/ScreenPanels.h"
#include "Game/Screens/RewardButton.h"
#include "Game/Screens/UnpackPanel.h"
#include "Game/Screens/UnpackPanels.h"
#include "Game/Screens/UpgradePanel.h"
#include "Game/Screens/WonButtonsPanel.h"

namespace Vunel::Game {

namespace Fw = BaseLib::Framework;
using Fw::GameState;
using namespace SceneUi;

namespace {

constexpr float c_Slot = 124.0f;
constexpr float c_SlotPitch = 140.0f;
constexpr int c_Columns = 5;
constexpr float c_RewardOfferSeconds = 5.0f;

// A row of collection slots, c_Columns per line from the top left, each an empty-slot picture
// until the row puts an ice cream in it.
template <class Row>
Row* CollectionRow(Engine::Component* parent, const char* name, int slots, float top) {
    const int lines = (slots + c_Columns - 1) / c_Columns;
    Engine::RectTransform* rect = Node(parent, name, {0.0f, top - c_SlotPitch * static_cast<float>(lines) / 2.0f},
                                       {c_SlotPitch * c_Columns, c_SlotPitch * static_cast<float>(lines)});
    auto* row = rect->GetGameObject()->AddComponent<Row>();
    for (int i = 0; i < slots; ++i) {
        const float x = (static_cast<float>(i % c_Columns) - (c_Columns - 1) / 2.0f) * c_SlotPitch;
        const float y = (static_cast<float>(lines - 1) / 2.0f - static_cast<float>(i / c_Columns)) * c_SlotPitch;
        Engine::Image* slot = Picture(rect, "Slot" + std::to_string(i), Art("UIAtlas", "slot_empty"), {x, y}, {c_Slot, c_Slot});
        slot->SetRaycastTarget(false);
        row->UnpackedIceCreams.emplace_back(slot);
    }
    return row;
}

Engine::Image* Header(Engine::Component* parent, const std::string& text) {
    Engine::Image* ribbon = Sliced(parent, "Header", Art("UIAtlas", "panel_header"), {0.0f, 790.0f}, {860.0f, 170.0f});
    ribbon->SetRaycastTarget(false);
    Label(ribbon, "Text", text, 76.0f, {0.0f, 6.0f}, {800.0f, 150.0f}, Palette::Cream, true);
    return ribbon;
}

// The promoted app's video, beside the gift box of the level-complete screen. The promotion is
// ready only some seconds into a run, so the button lives on a screen that comes back every
// level; it shows once "PromotionInterval" seconds have passed since it was last hidden.
Engine::Button* BuildPromotionButton(Engine::Component* panel) {
    namespace Ops = Fw::Operations;
    Engine::Button* video = PictureButton(panel, "BtnPromotingApp", Art("UIAtlas", "button_video"), {400.0f, -470.0f},
                                          {200.0f, 200.0f});
    // Inside the round frame of the button picture.
    auto* raw = Node(video, "Video", {0.0f, 0.0f}, {128.0f, 128.0f})->GetGameObject()->AddComponent<Engine::RawImage>();
    raw->SetRaycastTarget(false);
    auto* player = video->GetGameObject()->AddComponent<Engine::VideoPlayer>();
    auto* promoting = video->GetGameObject()->AddComponent<Ops::BtnPromotingApp>();
    promoting->PromotionType = Ops::PromotionType::OnElapsed;
    promoting->RawImage = raw;
    promoting->VideoPlayer = player;
    video->onClick.Add(promoting, &Ops::BtnPromotingApp::Btn_Click);
    return video;
}

}  // namespace

void SceneScreens::BuildEndScreens() {
    // The collection shows after a win (it unpacks the level's picture) and after a loss (where
    // a rewarded ad may unpack a bonus picture). The body acts before the panel asks its controls,
    // so the reward button sees the count after this level's unpack.
    Engine::RectTransform* root = Node(UiCanvas, "UpgradePanel");
    Stretch(root);
    root->GetGameObject()->SetActive(false);
    auto* body = root->GetGameObject()->AddComponent<UpgradePanel>();
    root->GetGameObject()->AddComponent<Fw::StatePanel>()->GameStates = {GameState::Upgrade, GameState::Lost};
    Shade(root);

    Engine::Image* card = Sliced(root, "Collection", Art("UIAtlas", "panel"), {0.0f, 170.0f}, {1000.0f, 1040.0f});
    card->SetRaycastTarget(false);
    Label(card, "UpgradeCaption", "Collection", 52.0f, {0.0f, 470.0f}, {900.0f, 80.0f}, Palette::Ink, true);
    UpgradeRow = CollectionRow<UnpackByUpgradePanel>(card, "UnpackByUpgradePanel", 20, 430.0f);
    Label(card, "RewardCaption", "Bonus", 52.0f, {0.0f, -165.0f}, {900.0f, 80.0f}, Palette::Ink, true);
    RewardRow = CollectionRow<UnpackByRewardPanel>(card, "UnpackByRewardPanel", 10, -200.0f);

    // The gift box, with the points the picture flies through on its way to the slot.
    Engine::RectTransform* boxRect = Node(root, "UnpackPanel", {0.0f, -650.0f}, {380.0f, 330.0f});
    auto* box = boxRect->GetGameObject()->AddComponent<UnpackPanel>();
    Picture(boxRect, "GiftBox", Art("UIAtlas", "giftbox_body"), {0.0f, -90.0f}, {340.0f, 243.0f})->SetRaycastTarget(false);
    Engine::Image* lid = Picture(boxRect, "GiftBoxLid", Art("UIAtlas", "giftbox_lid"), {0.0f, 40.0f}, {372.0f, 162.0f});
    lid->SetRaycastTarget(false);
    box->GiftBoxLidImage = lid;
    box->PathStartPointTrans = Node(boxRect, "PathStart", {0.0f, 50.0f}, {0.0f, 0.0f})->GetTransform();
    box->PathPointTopTrans = Node(root, "PathTop", {0.0f, -250.0f}, {0.0f, 0.0f})->GetTransform();
    box->PathPointLeftTrans = Node(root, "PathLeft", {-470.0f, 0.0f}, {0.0f, 0.0f})->GetTransform();
    box->PathPointRightTrans = Node(root, "PathRight", {470.0f, 0.0f}, {0.0f, 0.0f})->GetTransform();
    box->UnpackByUpgradePanel = UpgradeRow;
    box->UnpackByRewardPanel = RewardRow;

    // Start (the next level, or giving up after a loss) and the rewarded bonus.
    Engine::RectTransform* buttons = Node(root, "WonButtonsPanel", {0.0f, -700.0f}, {1000.0f, 220.0f});
    auto* wonButtons = buttons->GetGameObject()->AddComponent<WonButtonsPanel>();
    // Whichever of the two shows stands in the middle.
    auto* buttonRow = buttons->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    buttonRow->m_Spacing = 40.0f;
    buttonRow->m_ChildAlignment = Engine::TextAnchor::MiddleCenter;
    Engine::Button* start = PictureButton(buttons, "BtnRestart", Art("UIAtlas", "button_start"), {-250.0f, 0.0f},
                                          {460.0f, 177.0f});
    auto* restart = start->GetGameObject()->AddComponent<Fw::BtnRestart>();
    start->onClick.Add(restart, &Fw::BtnRestart::BtnRestart_Click);
    ClickButtons.emplace_back(start);

    // The bonus offer: a 3 s ring first, then the watch-ad picture (or the donate picture once the
    // bonus row is complete).
    Engine::RectTransform* rewardRect = Node(buttons, "RewardButton", {250.0f, 0.0f}, {460.0f, 177.0f});
    auto* rewardButton = rewardRect->GetGameObject()->AddComponent<Engine::Button>();
    Engine::Image* watch = Picture(rewardRect, "WatchAd", Art("UIAtlas", "button_watchad"), {0.0f, 0.0f}, {460.0f, 177.0f});
    rewardButton->SetTargetGraphic(watch);
    Engine::Image* ring = Picture(rewardRect, "Countdown", Art("UIAtlas", "countdown_ring"), {0.0f, 0.0f}, {177.0f, 177.0f});
    ring->SetType(Engine::Image::Type::Filled);
    ring->SetFillMethod(Engine::Image::FillMethod::Radial360);
    ring->SetFillOrigin(2);  // from the top
    auto* reward = rewardRect->GetGameObject()->AddComponent<RewardButton>();
    reward->WonButtonsPanel = wonButtons;
    reward->UnpackPanel = box;
    reward->DonateSprite = Art("UIAtlas", "donate");
    reward->DefaultImages.emplace_back(watch);
    reward->CountdownImage = ring;
    rewardButton->onClick.Add(reward, &RewardButton::Button_Click);
    ClickButtons.emplace_back(rewardButton);

    // Drawn last: the picture on its way.
    Engine::Image* temp = Picture(root, "TempImage", nullptr, {0.0f, 0.0f}, {c_Slot, c_Slot});
    temp->SetRaycastTarget(false);
    temp->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});  // grown by the flight
    box->TempImage = temp;

    body->UnpackPanel = box;
    body->WonButtonsPanel = wonButtons;
    body->UnpackByUpgradePanel = UpgradeRow;
    body->UnpackByRewardPanel = RewardRow;

    auto* won = StatePanelOf<Fw::StatePanel>(UiCanvas, "UpgradeHeader", {GameState::Upgrade});
    Header(won, "Level complete!");
    ClickButtons.emplace_back(BuildPromotionButton(won));

    // The lost screen lies over the collection: its header and the offers to continue.
    auto* lost = StatePanelOf<Fw::LostPanel>(UiCanvas, "LostPanel", {GameState::Lost});
    Header(lost, "Out of fire!");
    Engine::RectTransform* offers = Node(lost, "Offers", {0.0f, -470.0f}, {1000.0f, 185.0f});

    // A free continue while one is left (one rewarded ad grants two: it continues at once and
    // leaves one for the next loss).
    Engine::Button* restoreButton = PictureButton(offers, "BtnRestore", Art("UIAtlas", "button_continue"), {0.0f, 0.0f},
                                                  {480.0f, 185.0f});
    auto* restore = restoreButton->GetGameObject()->AddComponent<Fw::BtnRestore>();
    Engine::Image* badge = Picture(restoreButton, "Remaining", Art("UIAtlas", "button_blank"), {215.0f, 70.0f}, {100.0f, 84.0f});
    badge->SetRaycastTarget(false);
    restore->TextRemaining = Label(badge, "Count", "0", 50.0f, {0.0f, 4.0f}, {100.0f, 84.0f}, Palette::Cream, true);
    restoreButton->onClick.Add(restore, &Fw::BtnRestore::BtnRestore_Click);
    ClickButtons.emplace_back(restoreButton);

    // Otherwise a rewarded ad continues, offered for as long as its bar drains.
    Engine::Button* rewardOffer = PictureButton(offers, "BtnReward", Art("UIAtlas", "button_watchad"), {0.0f, 0.0f},
                                                {480.0f, 185.0f});
    Engine::Image* bar = Sliced(rewardOffer, "TimeLimit", Art("UIAtlas", "fill_bar"), {0.0f, -115.0f}, {420.0f, 44.0f});
    bar->SetRaycastTarget(false);
    bar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    auto* limit = bar->GetGameObject()->AddComponent<Fw::Reusability::UIImageFillTween>();
    limit->Duration = c_RewardOfferSeconds;
    limit->ForwardEase = Engine::Ease::Linear;
    limit->DoOnEnable = true;
    auto* offer = rewardOffer->GetGameObject()->AddComponent<Fw::BtnReward>();
    offer->FillTween = limit;
    offer->BtnRestore = restore;
    rewardOffer->onClick.Add(offer, &Fw::BtnReward::BtnReward_Click);
    ClickButtons.emplace_back(rewardOffer);
}

}  // namespace Vunel::Game
