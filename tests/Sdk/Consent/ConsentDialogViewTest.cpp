// The consent dialog drawn with the UI toolkit: toggles that start at the stored answers, the
// privacy-policy link (https only), and the OK control that stores every answer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "../ViewTestSupport.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Sdk/Consent/ConsentDialog.h"
#include "Sdk/Consent/ConsentDialogView.h"
#include "Sdk/Consent/ConsentStore.h"

namespace {

using namespace Sdk::Consent;
using AdsTest::Step;

struct ConsentView : SdkViewTest::Fixture {
    // The answers are stored in the test program's own data directory, emptied before each test.
    void SetUp() override {
        SdkViewTest::Fixture::SetUp();
        // Records the address and reports success, so tests can check what would be opened without
        // starting a browser.
        Engine::UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The first argument of each section is also the key its answer is stored under, and the last
    // is the toggle's initial state. The second section has no description, which lets a test
    // check that no empty text is drawn.
    static std::shared_ptr<ConsentDialog> GdprDialog() {
        auto dialog = ConsentDialog::Create();
        dialog->AddSection("GDPRConsent", "Ads Personalization",
                           "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
                           "receive ads, but they will no longer be tailored toward you.",
                           true);
        dialog->AddSection("GDPRIsBelowConsentAge", "Is a teenager?", "", true);
        return dialog;
    }
    std::vector<std::string> opened;
};

TEST_F(ConsentView, TheUserFlipsAToggleAndOkStoresEveryAnswer) {
    ConsentDialogView* view = ConsentDialogView::Build();  // not headless: the user answers
    // Opposite to the section's initial value of true, so the toggle's state reveals which of the
    // two was used.
    ConsentStore::Set("GDPRIsBelowConsentAge", ConsentState::No);
    auto dialog = GdprDialog();
    dialog->Show();
    // Several frames pass without input, time in which an automatic answer would have closed the
    // dialog.
    Step(3);
    ASSERT_TRUE(dialog->IsShowing()) << "nobody answers in the user's place";
    ASSERT_TRUE(view->GetPanel());
    Engine::Toggle* personalise = view->GetToggle("GDPRConsent");
    Engine::Toggle* teen = view->GetToggle("GDPRIsBelowConsentAge");
    ASSERT_TRUE(personalise && teen);
    EXPECT_TRUE(personalise->GetIsOn());
    EXPECT_FALSE(teen->GetIsOn()) << "a stored answer wins over the initial value";
    // The full list in drawing order also shows what is absent: the second section adds a title
    // but no description.
    std::vector<std::string> texts;
    for (Engine::Text* text : view->GetPanel()->GetComponentsInChildren<Engine::Text>()) texts.push_back(text->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"Privacy settings", "Ads Personalization",
                                               dialog->GetSections()[0].Description, "Is a teenager?", "OK"}));
    // No link was added to this dialog, so no link control exists.
    EXPECT_EQ(view->GetLinkButton(), nullptr);

    Tap(personalise);
    EXPECT_FALSE(personalise->GetIsOn());
    // The tap changes the toggle only. Until OK is pressed the store still reports the question as
    // unanswered.
    EXPECT_EQ(ConsentStore::Get("GDPRConsent"), ConsentState::Unanswered) << "stored only on close";
    Tap(view->GetCloseButton());
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(ConsentStore::Get("GDPRConsent"), ConsentState::No);
    // The untouched toggle is stored too, with the value it was showing.
    EXPECT_EQ(ConsentStore::Get("GDPRIsBelowConsentAge"), ConsentState::No);
    // The dialog stops showing as soon as OK is tapped, but the view drops its panel on the next
    // frame.
    Step();
    EXPECT_EQ(view->GetPanel(), nullptr);
}

TEST_F(ConsentView, TheLinkOpensOnlyAnHttpsAddress) {
    ConsentDialogView* view = ConsentDialogView::Build();
    auto dialog = ConsentDialog::Create();
    dialog->AddPrivacyPolicyLink("https://vunel.example/privacy/");
    dialog->Show();
    Step();
    ASSERT_TRUE(view->GetLinkButton());
    // Asking for a section that this dialog does not have gives null.
    EXPECT_EQ(view->GetToggle("GDPRConsent"), nullptr);
    auto* linkText = view->GetLinkButton()->GetGameObject()->GetComponent<Engine::Text>();
    ASSERT_TRUE(linkText);
    // Taken before the tap, so that a lasting tint left by the press would show up as a
    // difference.
    const Engine::Color linkColor = linkText->GetColor();
    Tap(view->GetLinkButton());
    EXPECT_EQ(opened, std::vector<std::string>{"https://vunel.example/privacy/"});
    EXPECT_EQ(linkText->GetColor(), linkColor) << "the link must stay readable once clicked";
    // The first dialog is closed before the second is shown, so the checks below concern the
    // second one alone.
    Tap(view->GetCloseButton());
    EXPECT_FALSE(dialog->IsShowing());

    auto plain = ConsentDialog::Create();
    plain->AddPrivacyPolicyLink("http://vunel.example/privacy/");
    plain->Show();
    Step();
    EXPECT_EQ(view->GetLinkButton(), nullptr) << "a link that is not https is not drawn";
    // Still the one address from the first dialog; showing the second opened nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ConsentView, HeadlessTheDefaultResponderStillCloses) {
    Engine::ApplicationOptions options;
    // The difference from the first test: with this option set, an unanswered dialog closes by
    // itself within two frames, even though a view has been built.
    options.Headless = true;
    ASSERT_TRUE(Engine::Application::Open(options));
    ConsentDialogView::Build();
    auto dialog = GdprDialog();
    dialog->Show();
    Step(2);
    EXPECT_FALSE(dialog->IsShowing());
    // Nobody touched the toggle, so its initial value of true is what gets stored, as Yes.
    EXPECT_EQ(ConsentStore::Get("GDPRConsent"), ConsentState::Yes);
}

TEST_F(ConsentView, DialogPicture) {
    // The picture is mostly text, so comparing it without a font would be pointless.
    if (!Engine::Font::GetDefault()) GTEST_SKIP() << "no default font";
    ConsentDialogView::Build();
    // The returned pointer is not kept, so the picture depends on a shown dialog staying alive
    // without its creator.
    GdprDialog()->Show();
    Step();
    // Set after the dialog has had its frame, so the one DrawFrame below produces the pixels that
    // are compared.
    Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(270, 480));
    Engine::RenderPipeline::DrawFrame();
    EXPECT_TRUE(SdkViewTest::MatchesGolden(*Engine::RenderPipeline::GetBackend()->ReadPixels(), "consent"));
}

}  // namespace
