#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Task.h"

namespace Engine {
class Sprite;
class StateReset;
}

namespace Vunel::BaseLib::Hub {

// The share targets' logos, sprites at Textures/Logo/<name> in the app's resources. Each request
// loads the logo again (resumed on the frame loop) and keeps it in its slot; a missing logo
// yields null.
//
//   std::shared_ptr<Engine::Sprite> logo = co_await LogoManager::GetLogo_WeChat();
class LogoManager {
public:
    static Engine::Task<std::shared_ptr<Engine::Sprite>> GetLogo_WeChat();
    static Engine::Task<std::shared_ptr<Engine::Sprite>> GetLogo_WeChatMoments();
    static Engine::Task<std::shared_ptr<Engine::Sprite>> GetLogo_Facebook();

    static const std::string& GetLogoPath();

private:
    static const Engine::StateReset s_Reset;

    static Engine::Task<std::shared_ptr<Engine::Sprite>> LoadLogo(std::string logoName);

    static inline std::shared_ptr<Engine::Sprite> s_Logo_WeChat;
    static inline std::shared_ptr<Engine::Sprite> s_Logo_WeChatMoments;
    static inline std::shared_ptr<Engine::Sprite> s_Logo_Facebook;
};

}  // namespace Vunel::BaseLib::Hub
