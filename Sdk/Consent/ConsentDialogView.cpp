/*
 * Keeps an on-screen panel in step with the dialog that ConsentDialog::GetCurrent reports. A frame
 * hook set up in Awake calls Refresh, which compares that dialog with the one last drawn and, on a
 * difference, drops the old widget tree and builds a new one from the dialog's sections and link.
 * Data flows back through widget callbacks that call SetToggle, OpenPrivacyPolicy or Close on the
 * dialog. The view holds the dialog weakly, so drawing it does not prolong its life.
 */
#include "Sdk/Consent/ConsentDialogView.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Sdk/Consent/ConsentDialog.h"

namespace Sdk::Consent {

namespace {

// Sizes are in the canvas's reference units: on a width of 1080 the panel leaves 70 at each side.
// BuildPanel uses the heights twice, for the total and for the running y, and both must count the
// same pieces.
constexpr float c_PanelWidth = 940.0f;
constexpr float c_HeaderHeight = 170.0f;
constexpr float c_TitleHeight = 110.0f;
constexpr float c_DescriptionHeight = 250.0f;
constexpr float c_SectionGap = 40.0f;
constexpr float c_LinkHeight = 120.0f;
constexpr float c_FooterHeight = 240.0f;

const Engine::Color c_Ink(0.12f, 0.12f, 0.16f, 1.0f);

// A child placed from the parent's top edge: y is the distance from that edge to its top.
template <class T>
T* FromTop(const char* name, Engine::GameObject* parent, float x, float y, Engine::Vector2 size) {
    // Pivot and both anchors sit at top centre, so x is measured from the parent's centre line,
    // and y is negated because the layout's y axis points up.
    Engine::GameObject* go = Engine::GameObject::Create(name, parent->GetTransform());
    Engine::RectTransform* rt = Engine::RectTransform::Of(go);
    rt->SetPivot({0.5f, 1.0f});
    rt->SetLayout({0.5f, 1.0f}, {0.5f, 1.0f}, size, {x, -y});
    return go->AddComponent<T>();
}

Engine::Text* TextAt(const char* name, Engine::GameObject* parent, float x, float y, Engine::Vector2 size,
                     const std::string& content, float fontSize, Engine::TextAnchor alignment) {
    auto* text = FromTop<Engine::Text>(name, parent, x, y, size);
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetColor(c_Ink);
    // Text lets presses through to the graphic under it, as the label on the close button needs;
    // the link turns this back on.
    text->SetRaycastTarget(false);
    return text;
}

std::shared_ptr<Engine::Sprite> Art(const char* path) { return Engine::Resources::Load<Engine::Sprite>(path); }

}  // namespace

ConsentDialogView* ConsentDialogView::Build() {
    Engine::GameObject* root = Engine::GameObject::Create("ConsentDialog");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(c_SortingOrder);
    root->AddComponent<Engine::CanvasScaler>();
    Engine::Object::DontDestroyOnLoad(root);
    // The empty lambda still counts as a responder; passing no function would select the default
    // one, which closes the dialog without the user.
    if (!Engine::Application::GetOptions().Headless) ConsentDialog::SetResponder([](ConsentDialog&) {});
    return root->AddComponent<ConsentDialogView>();
}

void ConsentDialogView::Awake() {
    // The hook holds a Ref and tests it at each run, so a call that comes after the view is gone
    // does nothing.
    Engine::Ref<ConsentDialogView> self(this);
    m_Hook = Engine::FrameHooks::Add(
        Engine::FrameStep::Input,
        [self] {
            if (ConsentDialogView* view = self.Get()) view->Refresh();
        },
        "ConsentDialogView");
}

void ConsentDialogView::OnDestroy() {
    if (m_Hook) Engine::FrameHooks::Remove(m_Hook);
    m_Hook = 0;
}

void ConsentDialogView::Refresh() {
    const std::shared_ptr<ConsentDialog> current = ConsentDialog::GetCurrent();
    const std::shared_ptr<ConsentDialog> shown = m_Shown.lock();
    // Comparing the dialogs is not enough: once a closed dialog has been freed, both pointers are
    // null while its panel is still up, and the second test then forces the drop. It also rebuilds
    // a panel that was destroyed from elsewhere. Only identity is compared, so a section added to
    // a dialog already drawn does not appear.
    if (current == shown && (current != nullptr) == static_cast<bool>(m_Panel)) return;
    DropPanel();
    if (current) BuildPanel(current);
}

void ConsentDialogView::DropPanel() {
    if (Engine::GameObject* panel = m_Panel.Get()) {
        panel->SetActive(false);
        Engine::Object::Destroy(panel);
    }
    m_Panel = nullptr;
    m_Shown.reset();
}

void ConsentDialogView::BuildPanel(const std::shared_ptr<ConsentDialog>& dialog) {
    m_Shown = dialog;
    // The backdrop catches every press, so nothing of the game below can be touched.
    Engine::GameObject* backdropObject = Engine::GameObject::Create("Backdrop", GetTransform());
    Engine::RectTransform::Of(backdropObject)->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdropObject->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The backdrop is the root of the whole tree, so this one reference is enough for DropPanel to
    // remove everything.
    m_Panel = Engine::Ref<Engine::GameObject>(backdropObject);

    // Example: one section with a description and no link gives 170 + 240 + (110 + 250 + 40) =
    // 810. The close button then starts at 170 + 400 + 30 = 600 and ends at 760.
    float height = c_HeaderHeight + c_FooterHeight;
    for (const ConsentDialog::Section& section : dialog->GetSections())
        height += c_TitleHeight + (section.Description.empty() ? 0.0f : c_DescriptionHeight) + c_SectionGap;
    if (dialog->GetPrivacyPolicyUrl()) height += c_LinkHeight + c_SectionGap;

    Engine::GameObject* panelObject = Engine::GameObject::Create("Panel", backdropObject->GetTransform());
    Engine::RectTransform::Of(panelObject)->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {c_PanelWidth, height}, {0, 0});
    auto* panel = panelObject->AddComponent<Engine::Image>();
    panel->SetSprite(Art("art/UIAtlas/panel"));
    panel->SetType(Engine::Image::Type::Sliced);

    auto* header = FromTop<Engine::Image>("Header", panelObject, 0, 30, {c_PanelWidth - 80, 120});
    header->SetSprite(Art("art/UIAtlas/panel_header"));
    header->SetType(Engine::Image::Type::Sliced);
    header->SetRaycastTarget(false);
    TextAt("Heading", header->GetGameObject(), 0, 0, {c_PanelWidth - 120, 120}, c_Heading, 56,
           Engine::TextAnchor::MiddleCenter);

    // The callbacks live in the widgets, so they take a weak pointer: a press after the dialog has
    // been freed does nothing.
    std::weak_ptr<ConsentDialog> weak = dialog;
    float y = c_HeaderHeight;
    const float textWidth = c_PanelWidth - 120;
    for (const ConsentDialog::Section& section : dialog->GetSections()) {
        Engine::GameObject* row = FromTop<Engine::RectTransform>("Section", panelObject, 0, y, {textWidth, c_TitleHeight})
                                      ->GetGameObject();
        // GetToggle finds a switch by this name; with two sections of the same id it returns the
        // first one met.
        row->SetName(section.Id);
        // In a row 820 wide and centred on 0, the title is 560 wide and runs from -410 to 150; the
        // switch is centred at 310 and runs from 210 to 410.
        TextAt("Title", row, -130, 0, {textWidth - 260, c_TitleHeight}, section.Title, 48, Engine::TextAnchor::MiddleLeft);
        auto* switchBack = FromTop<Engine::Image>("Toggle", row, textWidth / 2 - 100, 0, {200, 110});
        switchBack->SetSprite(Art("art/UIAtlas/toggle_off"));
        auto* check = FromTop<Engine::Image>("On", switchBack->GetGameObject(), 0, 0, {200, 110});
        check->SetSprite(Art("art/UIAtlas/toggle_on"));
        check->SetRaycastTarget(false);
        auto* toggle = switchBack->GetGameObject()->AddComponent<Engine::Toggle>();
        toggle->SetTargetGraphic(switchBack);
        toggle->SetGraphic(check);
        // The starting value is set without notifying, so building the panel does not report a
        // change to the dialog.
        toggle->SetIsOnWithoutNotify(section.Value);
        toggle->onValueChanged.Add([weak, id = section.Id](bool on) {
            if (auto live = weak.lock()) live->SetToggle(id, on);
        });
        y += c_TitleHeight;
        if (!section.Description.empty()) {
            Engine::Text* description = TextAt("Description", panelObject, 0, y, {textWidth, c_DescriptionHeight},
                                                section.Description, 38, Engine::TextAnchor::UpperLeft);
            description->SetColor(Engine::Color(0.3f, 0.3f, 0.36f, 1.0f));
            y += c_DescriptionHeight;
        }
        y += c_SectionGap;
    }

    if (dialog->GetPrivacyPolicyUrl()) {
        Engine::Text* link = TextAt("PrivacyPolicyLink", panelObject, 0, y, {textWidth, c_LinkHeight}, c_LinkText, 48,
                                    Engine::TextAnchor::MiddleCenter);
        const Engine::Color linkColor(0.1f, 0.35f, 0.85f, 1.0f);
        link->SetColor(linkColor);
        // TextAt switched this off; without it the link would take no presses.
        link->SetRaycastTarget(true);
        auto* button = link->GetGameObject()->AddComponent<Engine::Button>();
        button->SetTargetGraphic(link);
        // The button tints its graphic with these: white ones would leave the text white on the
        // cream panel after the first press.
        button->m_NormalColor = linkColor;
        button->m_PressedColor = Engine::Color(0.05f, 0.2f, 0.55f, 1.0f);
        button->onClick.Add([weak] {
            if (auto live = weak.lock()) live->OpenPrivacyPolicy();
        });
        y += c_LinkHeight + c_SectionGap;
    }

    auto* close = FromTop<Engine::Image>("Close", panelObject, 0, y + 30, {420, 160});
    close->SetSprite(Art("art/UIAtlas/button_blank"));
    close->SetType(Engine::Image::Type::Sliced);
    auto* closeButton = close->GetGameObject()->AddComponent<Engine::Button>();
    closeButton->SetTargetGraphic(close);
    // Closing leaves the panel in place; the next Refresh that finds the dialog no longer current
    // drops it.
    closeButton->onClick.Add([weak] {
        if (auto live = weak.lock()) live->Close();
    });
    TextAt("Label", close->GetGameObject(), 0, 0, {420, 160}, c_CloseText, 56, Engine::TextAnchor::MiddleCenter);
}

Engine::Toggle* ConsentDialogView::GetToggle(const std::string& sectionId) const {
    Engine::GameObject* panel = m_Panel.Get();
    if (!panel) return nullptr;
    // Each toggle sits on a switch whose parent is the row named after the section id.
    for (Engine::Toggle* toggle : panel->GetComponentsInChildren<Engine::Toggle>(true))
        if (toggle->GetTransform()->GetParent()->GetGameObject()->GetName() == sectionId) return toggle;
    return nullptr;
}

Engine::Button* ConsentDialogView::GetLinkButton() const {
    Engine::GameObject* panel = m_Panel.Get();
    if (!panel) return nullptr;
    for (Engine::Button* button : panel->GetComponentsInChildren<Engine::Button>(true))
        if (button->GetGameObject()->GetName() == "PrivacyPolicyLink") return button;
    return nullptr;
}

Engine::Button* ConsentDialogView::GetCloseButton() const {
    Engine::GameObject* panel = m_Panel.Get();
    if (!panel) return nullptr;
    for (Engine::Button* button : panel->GetComponentsInChildren<Engine::Button>(true))
        if (button->GetGameObject()->GetName() == "Close") return button;
    return nullptr;
}

}  // namespace Sdk::Consent
