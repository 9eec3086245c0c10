#pragma once

#include <optional>
#include <string>

#include "BaseLib/Common/XmlHelper.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

namespace Engine {
class Text;
}

// The credits panel: three lists (pictures, sounds, visual effects) read from the XML resource
// "Configs/CopyrightPanel", one credit per line. The load starts when the panel wakes; the texts
// are filled once, at its first frame, from the sections that loaded (a missing section or a
// failed load leaves the scene's text). The credits button calls BtnCopyright_Click. Each list
// keeps the order of its section's elements.
class CopyrightPanel final : public Engine::Behaviour {
public:
    using Entries = Vunel::BaseLib::Common::XmlValueMap;

    static constexpr const char* c_ImageElementName = "ImageDesign";
    static constexpr const char* c_SoundElementName = "SoundDesign";
    static constexpr const char* c_VFXElementName = "VFXDesign";
    static const std::string r_ConfigPath;

    Engine::Ref<Engine::Text> TextImageContent;
    Engine::Ref<Engine::Text> TextSoundContent;
    Engine::Ref<Engine::Text> TextVFXContent;

    void Awake() override;
    void Start() override;

    void BtnCopyright_Click();
    Engine::Task<void> LoadConfig();
    void UpdateUI();
    // Clears the text, then one line per entry with a value that is not blank, each ending in
    // a line break. Nothing when either is missing.
    static void UpdateText(Engine::Text* text, const std::optional<Entries>& entries);

private:
    Engine::Task<void> StartAsync();

    Engine::Routine m_LoadTask;
    bool m_Loaded = false;  // the load ran to its end (a failure is logged by the task runner)
    std::optional<Entries> m_ImageCopyright;
    std::optional<Entries> m_SoundCopyright;
    std::optional<Entries> m_VFXCopyright;
};
