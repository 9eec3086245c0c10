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
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/Video/VideoPlayer.h"
#include "Game/Scene/GiftBoxStage.h"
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

constexpr float c_Slot = 116.0f;
constexpr float c_SlotPitch = 128.0f;
constexpr int c_Columns = 5;
constexpr float c_RowWidth = c_SlotPitch * c_Columns;
constexpr float c_RewardOfferSeconds = 5.0f;
// The offer buttons' sprite is 520 x 200: its icon well is centred at (100, 92).
constexpr Engine::Vector2 c_OfferSize{468.0f, 180.0f};

// A row of collection slots, c_Columns per line from the top left, each an empty-slot picture
// until the row puts an ice cream in it.
template <class Row>
Row* CollectionRow(Engine::Component* parent, const char* name, int slots, float top) {
    const int lines = (slots + c_Columns - 1) / c_Columns;
    Engine::RectTransform* rect = Node(parent, name, {0.0f, top - c_SlotPitch * static_cast<float>(lines) / 2.0f},
                                       {c_RowWidth, c_SlotPitch * static_cast<float>(lines)});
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

// An offer: its picture with the icon on the left and what it gives written beside it, clear of
// `rightInset` at the right end. The picture takes the presses for the button on `rect`, which
// it tints.
Engine::Image* OfferFace(Engine::RectTransform* rect, const char* sprite, const std::string& gives, float fontSize,
                         float rightInset) {
    const Engine::Vector2 size = rect->GetSizeDelta();
    Engine::Image* face = Picture(rect, "Face", Art("UIAtlas", sprite), {0.0f, 0.0f}, size);
    const float labelLeft = -size.x / 2.0f + size.x * 172.0f / 520.0f;  // just right of the well
    const float labelWidth = size.x / 2.0f - labelLeft - rightInset;
    Label(face, "Label", gives, fontSize, {labelLeft + labelWidth / 2.0f, size.y * 0.03f}, {labelWidth, size.y * 0.8f},
          Palette::Cream, true);
    return face;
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

    // The card: the level-up row, then the bonus line (its caption and the bonus offer) and the
    // bonus row. The offer sits on the row it fills, away from the buttons below the card.
    Engine::Image* card = Sliced(root, "Collection", Art("UIAtlas", "panel"), {0.0f, 170.0f}, {1000.0f, 1040.0f});
    card->SetRaycastTarget(false);
    Label(card, "UpgradeCaption", "Collection", 52.0f, {0.0f, 470.0f}, {c_RowWidth, 80.0f}, Palette::Ink, true,
          Engine::TextAnchor::MiddleLeft);
    UpgradeRow = CollectionRow<UnpackByUpgradePanel>(card, "UnpackByUpgradePanel", 20, 430.0f);
    constexpr float c_BonusLine = -156.0f;
    Label(card, "RewardCaption", "Bonus", 52.0f, {-c_RowWidth / 4.0f, c_BonusLine}, {c_RowWidth / 2.0f, 80.0f},
          Palette::Ink, true, Engine::TextAnchor::MiddleLeft);
    RewardRow = CollectionRow<UnpackByRewardPanel>(card, "UnpackByRewardPanel", 10, -230.0f);

    // The gift box follows the unpack panel (GiftBoxStage): the panel itself draws nothing, so its
    // box can shrink away after the panel has gone. It stands between the card and the start
    // button, clear of the button that comes back as it leaves. The lid hangs from a pivot placed
    // so that it rests shut at local y 30: the lift to local y 100 opens the box by 70.
    constexpr Engine::Vector2 c_BoxAt{0.0f, -520.0f};
    Engine::RectTransform* boxRect = Node(root, "UnpackPanel", c_BoxAt, {240.0f, 240.0f});
    auto* box = boxRect->GetGameObject()->AddComponent<UnpackPanel>();
    Engine::RectTransform* stage = Node(root, "GiftBox", c_BoxAt, {240.0f, 240.0f});
    stage->GetTransform()->SetLocalScale(Engine::Vector3::Zero());
    Picture(stage, "GiftBoxBody", Art("UIAtlas", "giftbox_body"), {0.0f, -55.0f}, {210.0f, 150.0f})->SetRaycastTarget(false);
    Engine::RectTransform* lidPivot = Node(stage, "LidPivot", {0.0f, 16.0f}, {0.0f, 0.0f});
    Engine::Image* lid = Picture(lidPivot, "GiftBoxLid", Art("UIAtlas", "giftbox_lid"), {0.0f, 30.0f}, {230.0f, 100.0f});
    lid->SetRaycastTarget(false);
    auto* follow = root->GetGameObject()->AddComponent<GiftBoxStage>();
    follow->Panel = box;
    follow->Box = stage->GetTransform();
    box->GiftBoxLidImage = lid;
    box->PathStartPointTrans = Node(root, "PathStart", {c_BoxAt.x, c_BoxAt.y - 20.0f}, {0.0f, 0.0f})->GetTransform();
    box->PathPointTopTrans = Node(root, "PathTop", {0.0f, -250.0f}, {0.0f, 0.0f})->GetTransform();
    box->PathPointLeftTrans = Node(root, "PathLeft", {-470.0f, 0.0f}, {0.0f, 0.0f})->GetTransform();
    box->PathPointRightTrans = Node(root, "PathRight", {470.0f, 0.0f}, {0.0f, 0.0f})->GetTransform();
    box->UnpackByUpgradePanel = UpgradeRow;
    box->UnpackByRewardPanel = RewardRow;

    // Start: the next level, or giving up after a loss. Alone in its panel and at one place
    // whatever else the screen offers, so a tap where it was last time still finds it.
    Engine::RectTransform* buttons = Node(root, "WonButtonsPanel", {0.0f, -745.0f}, {400.0f, 154.0f});
    auto* wonButtons = buttons->GetGameObject()->AddComponent<WonButtonsPanel>();
    Engine::Button* start = PictureButton(buttons, "BtnRestart", Art("UIAtlas", "button_start"), {0.0f, 0.0f},
                                          {400.0f, 154.0f});
    auto* restart = start->GetGameObject()->AddComponent<Fw::BtnRestart>();
    start->onClick.Add(restart, &Fw::BtnRestart::BtnRestart_Click);
    ClickButtons.emplace_back(start);

    // The bonus offer on the bonus line: it says what it gives from the first frame; its sticker
    // (the donate picture once the bonus row is complete) comes after a 3 s ring at its end.
    constexpr Engine::Vector2 c_BonusSize{420.0f, 161.0f};
    Engine::RectTransform* rewardRect =
        Node(card, "RewardButton", {c_RowWidth / 2.0f - c_BonusSize.x / 2.0f, c_BonusLine}, c_BonusSize);
    auto* rewardButton = rewardRect->GetGameObject()->AddComponent<Engine::Button>();
    rewardButton->SetTargetGraphic(OfferFace(rewardRect, "button_watchad", "Bonus\nice cream", 38.0f, 50.0f));
    constexpr Engine::Vector2 c_Sticker{c_BonusSize.x / 2.0f, 0.0f};
    Engine::Image* ring = Picture(rewardRect, "Countdown", Art("UIAtlas", "countdown_ring"), c_Sticker, {84.0f, 84.0f});
    ring->SetRaycastTarget(false);
    ring->SetType(Engine::Image::Type::Filled);
    ring->SetFillMethod(Engine::Image::FillMethod::Radial360);
    ring->SetFillOrigin(2);  // from the top
    Engine::Image* sticker = Picture(rewardRect, "Sticker", Art("UIAtlas", "bonus_badge"), c_Sticker, {96.0f, 96.0f});
    sticker->SetRaycastTarget(false);
    auto* reward = rewardRect->GetGameObject()->AddComponent<RewardButton>();
    reward->WonButtonsPanel = wonButtons;
    reward->UnpackPanel = box;
    reward->DonateSprite = Art("UIAtlas", "donate");
    reward->DefaultImages.emplace_back(sticker);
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

    // The lost screen lies over the collection: its header and the offers to continue, between
    // the card and the start button.
    auto* lost = StatePanelOf<Fw::LostPanel>(UiCanvas, "LostPanel", {GameState::Lost});
    Header(lost, "Out of fire!");
    Engine::RectTransform* offers = Node(lost, "Offers", {0.0f, -470.0f}, {1000.0f, c_OfferSize.y});

    // A free continue while one is left (one rewarded ad grants two: it continues at once and
    // leaves one for the next loss).
    Engine::RectTransform* restoreRect = Node(offers, "BtnRestore", {0.0f, 0.0f}, c_OfferSize);
    auto* restoreButton = restoreRect->GetGameObject()->AddComponent<Engine::Button>();
    restoreButton->SetTargetGraphic(OfferFace(restoreRect, "button_continue", "Continue", 50.0f, 27.0f));
    auto* restore = restoreRect->GetGameObject()->AddComponent<Fw::BtnRestore>();
    Engine::Image* badge = Picture(restoreRect, "Remaining", Art("UIAtlas", "button_blank"),
                                   {c_OfferSize.x / 2.0f - 30.0f, c_OfferSize.y / 2.0f - 10.0f}, {100.0f, 84.0f});
    badge->SetRaycastTarget(false);
    restore->TextRemaining = Label(badge, "Count", "0", 50.0f, {0.0f, 4.0f}, {100.0f, 84.0f}, Palette::Cream, true);
    restoreButton->onClick.Add(restore, &Fw::BtnRestore::BtnRestore_Click);
    ClickButtons.emplace_back(restoreButton);

    // Otherwise a rewarded ad continues, offered for as long as its bar drains.
    Engine::RectTransform* rewardOfferRect = Node(offers, "BtnReward", {0.0f, 0.0f}, c_OfferSize);
    auto* rewardOffer = rewardOfferRect->GetGameObject()->AddComponent<Engine::Button>();
    rewardOffer->SetTargetGraphic(OfferFace(rewardOfferRect, "button_watchad", "Continue", 50.0f, 27.0f));
    Engine::Image* bar = Sliced(rewardOfferRect, "TimeLimit", Art("UIAtlas", "fill_bar"), {0.0f, -112.0f}, {420.0f, 40.0f});
    bar->SetRaycastTarget(false);
    bar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    auto* limit = bar->GetGameObject()->AddComponent<Fw::Reusability::UIImageFillTween>();
    limit->Duration = c_RewardOfferSeconds;
    limit->ForwardEase = Engine::Ease::Linear;
    limit->DoOnEnable = true;
    auto* offer = rewardOfferRect->GetGameObject()->AddComponent<Fw::BtnReward>();
    offer->FillTween = limit;
    offer->BtnRestore = restore;
    rewardOffer->onClick.Add(offer, &Fw::BtnReward::BtnReward_Click);
    ClickButtons.emplace_back(rewardOffer);
}

}  // namespace Vunel::Game
