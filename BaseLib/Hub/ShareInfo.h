/*
 * Carries the parameters of one share as plain data. The routing choices and the component are
 * fixed by the constructor, while title, description, image path and URL start empty and are
 * filled in through setters before the object is handed on. No combination is checked here, so a
 * reader of the object has to test for the texts that its share type needs.
 */
#pragma once

#include <string>

#include "BaseLib/Hub/ShareTypes.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Hub {

// One share request: where, how and what, and the component whose view a snapshot would take.
class ShareInfo {
public:
    ShareInfo(SocialPlatform socialPlatform, ShareMode shareMode, ShareType shareType,
              Engine::Behaviour* snapshotBehaviour)
        : m_SocialPlatform(socialPlatform),
          m_ShareMode(shareMode),
          m_ShareType(shareType),
          m_SnapshotBehaviour(snapshotBehaviour) {}
    // Virtual because the text accessors can be overridden, so a derived request may be deleted
    // through a ShareInfo pointer.
    virtual ~ShareInfo() = default;

    SocialPlatform GetSocialPlatform() const { return m_SocialPlatform; }
    ShareMode GetShareMode() const { return m_ShareMode; }
    ShareType GetShareType() const { return m_ShareType; }
    // Null once the component is destroyed.
    Engine::Behaviour* GetSnapshotBehaviour() const { return m_SnapshotBehaviour.Get(); }

    virtual const std::string& GetTitle() const { return m_Title; }
    virtual void SetTitle(std::string title) { m_Title = std::move(title); }
    virtual const std::string& GetDescription() const { return m_Description; }
    virtual void SetDescription(std::string description) { m_Description = std::move(description); }
    virtual const std::string& GetImagePath() const { return m_ImagePath; }
    virtual void SetImagePath(std::string imagePath) { m_ImagePath = std::move(imagePath); }
    virtual const std::string& GetURL() const { return m_URL; }
    virtual void SetURL(std::string url) { m_URL = std::move(url); }

private:
    SocialPlatform m_SocialPlatform;
    ShareMode m_ShareMode;
    ShareType m_ShareType;
    // A Ref rather than a raw pointer, so the request neither owns the component nor is left with
    // a stale address.
    Engine::Ref<Engine::Behaviour> m_SnapshotBehaviour;
    std::string m_Title;
    std::string m_Description;
    std::string m_ImagePath;
    std::string m_URL;
};

}  // namespace Vunel::BaseLib::Hub
