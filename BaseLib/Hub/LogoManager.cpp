/*
 * Loads logo sprites by name from a resource folder through coroutines. Each public getter awaits
 * the shared loader, stores the outcome in its own static pointer and returns that; a framework
 * reset releases the three pointers.
 */
#include "BaseLib/Hub/LogoManager.h"

#include <exception>
#include <filesystem>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Resources/Resources.h"

namespace Vunel::BaseLib::Hub {

// Drops only the references held here; a sprite that a caller still shares stays alive.
const Engine::StateReset LogoManager::s_Reset{Engine::ResetStage::Framework, [] {
    s_Logo_WeChat.reset();
    s_Logo_WeChatMoments.reset();
    s_Logo_Facebook.reset();
}};

const std::string& LogoManager::GetLogoPath() {
    // Joined with the platform separator; Resources takes either separator.
    static const std::string sr_LogoPath = (std::filesystem::path("Textures") / "Logo").string();
    return sr_LogoPath;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> LogoManager::GetLogo_WeChat() {
    // Each call loads anew and replaces the stored pointer, also with null when the load fails.
    s_Logo_WeChat = co_await LoadLogo("WeChat");
    co_return s_Logo_WeChat;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> LogoManager::GetLogo_WeChatMoments() {
    s_Logo_WeChatMoments = co_await LoadLogo("WeChatMoments");
    co_return s_Logo_WeChatMoments;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> LogoManager::GetLogo_Facebook() {
    s_Logo_Facebook = co_await LoadLogo("Facebook");
    co_return s_Logo_Facebook;
}

// Takes the name by value so that the coroutine owns its copy while it is suspended.
Engine::Task<std::shared_ptr<Engine::Sprite>> LogoManager::LoadLogo(std::string logoName) {
    if (!Common::StringEx::IsValid(logoName)) co_return nullptr;
    std::shared_ptr<Engine::Sprite> sprite;
    try {
        sprite = co_await Engine::Resources::LoadAsync<Engine::Sprite>(
            (std::filesystem::path(GetLogoPath()) / logoName).string());
    } catch (const std::exception& e) {
        // A standard exception ends here as a log entry, and the awaiting getter receives null.
        Framework::Log::Write(e);
        sprite = nullptr;
    }
    co_return sprite;
}

}  // namespace Vunel::BaseLib::Hub
