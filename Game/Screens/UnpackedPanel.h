#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "BaseLib/Common/ArrayEx.h"
#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/UI/Image.h"

namespace Vunel::Game {
inline namespace Screens {

// A row of the ice-cream collection: the pictures of one atlas (in natural name order), of which
// the first n are unpacked, n being the count stored under the row's key in Config.dat. The row
// shows the unpacked pictures in its slots each time it is enabled, decides whether it may
// unpack one more (CanUnpack) and hands its unpacked pictures to the gift boxes.
//
// A stored count is read at each use and clamped to 0 .. picture count, so an edited file or an
// atlas that shrank never indexes past the pictures or the slots; a value that is not an int
// counts as 0 (with a warning when the row sets up).
//
// The UI canvas subscribes the row to the game state; it sets up at Initialized.
template <class T>
class UnpackedPanel : public BaseLib::Framework::SingletonComponent<T>,
                      public BaseLib::Common::IObserver<BaseLib::Framework::GameStateInfo>,
                      public BaseLib::Common::ISubscriber {
public:
    using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;

    // The row's picture slots in display order.
    std::vector<Engine::Ref<Engine::Image>> UnpackedIceCreams;

    void OnEnable() override { FillUnpackedImages(); }
    void OnDestroy() override { Unsubscribe(); }

    void OnNext(BaseLib::Framework::GameStateInfo* value) override {
        if (value && value->GetState() == BaseLib::Framework::GameState::Initialized) InitAllIceCeramSpites();
    }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override { BaseLib::Framework::GameStateInfo::GetSingleton().Subscribe(this); }
    void Unsubscribe() override { BaseLib::Framework::GameStateInfo::GetSingleton().Unsubscribe(this); }

    virtual const Engine::SpriteAtlas* b_SpriteAtlas() const = 0;
    virtual std::string r_UnpackCountKey() const = 0;
    virtual void InitUnpackedCount() {}
    virtual bool CanUnpack() const = 0;

    // Stores count + 1 (saved and published) when CanUnpack.
    virtual void UnpackGiftBox() {
        if (!CanUnpack()) return;
        BaseLib::Framework::ConfigInfo::GetSingleton().SetConfig(
            r_UnpackCountKey(), BaseLib::Framework::ConfigValue(static_cast<std::int32_t>(GetUnpackedCount() + 1)));
    }

    // The first n pictures; empty without pictures or when nothing is unpacked.
    virtual SpriteList GetUnpackedSprites() const {
        const int n = GetUnpackedCount();
        if (m_AllIceCreamSprites.empty() || n <= 0) return {};
        return SpriteList(m_AllIceCreamSprites.begin(), m_AllIceCreamSprites.begin() + n);
    }

    int GetIceCreamCount() const { return static_cast<int>(m_AllIceCreamSprites.size()); }

    // The stored count, clamped to 0 .. GetIceCreamCount().
    int GetUnpackedCount() const {
        return std::clamp(ReadStoredCount(), 0, GetIceCreamCount());
    }

    // The slot of the picture unpacked last (index n - 1); null when there is none.
    Engine::Image* FindUnpackingImage() const {
        const int index = GetUnpackedCount() - 1;
        if (index < 0 || index >= static_cast<int>(UnpackedIceCreams.size())) return nullptr;
        return UnpackedIceCreams[static_cast<std::size_t>(index)].Get();
    }
    std::shared_ptr<Engine::Sprite> FindUnpackingSprite() const {
        const int index = GetUnpackedCount() - 1;
        if (index < 0 || index >= GetIceCreamCount()) return nullptr;
        return m_AllIceCreamSprites[static_cast<std::size_t>(index)];
    }

    // Slot i shows picture i for every unpacked picture that has a slot; later slots keep their
    // scene look.
    void FillUnpackedImages() {
        const std::size_t n = std::min(static_cast<std::size_t>(GetUnpackedCount()), UnpackedIceCreams.size());
        for (std::size_t i = 0; i < n; ++i)
            if (Engine::Image* slot = UnpackedIceCreams[i].Get()) slot->SetSprite(m_AllIceCreamSprites[i]);
    }

    void InitAllIceCeramSpites() {
        const Engine::SpriteAtlas* atlas = b_SpriteAtlas();
        if (!atlas) return;
        if (atlas->GetSpriteCount() > 0)
            m_AllIceCreamSprites = BaseLib::Common::ArrayEx::OrderByAlphaNumeric<std::shared_ptr<Engine::Sprite>>(
                atlas->GetSprites(), [](const std::shared_ptr<Engine::Sprite>& s) { return s ? s->GetName() : ""; });
        InitUnpackedCount();
        WarnOnBadStoredCount();
    }

    const SpriteList& GetAllIceCreamSprites() const { return m_AllIceCreamSprites; }

protected:
    // The raw stored int: 0 for an invalid key, an absent value or one that is not an int.
    int ReadStoredCount() const {
        const std::string key = r_UnpackCountKey();
        if (!BaseLib::Common::StringEx::IsValid(key)) return 0;
        const auto value = BaseLib::Framework::ConfigData::GetSingleton().Get(key);
        if (!value) return 0;
        const auto* count = std::get_if<std::int32_t>(&*value);
        return count ? *count : 0;
    }

    // Empty until Initialized, and while the atlas has no sprite.
    SpriteList m_AllIceCreamSprites;

private:
    void WarnOnBadStoredCount() const {
        const auto value = BaseLib::Framework::ConfigData::GetSingleton().Get(r_UnpackCountKey());
        if (!value) return;
        const auto* count = std::get_if<std::int32_t>(&*value);
        if (!count)
            Engine::Debug::LogWarning("Config.dat: \"" + r_UnpackCountKey() + "\" is not an int; counted as 0");
        else if (*count < 0 || *count > GetIceCreamCount())
            Engine::Debug::LogWarning("Config.dat: \"" + r_UnpackCountKey() + "\" = " + std::to_string(*count) +
                                      " is outside 0.." + std::to_string(GetIceCreamCount()) + "; clamped");
    }
};

}  // namespace Screens
}  // namespace Vunel::Game
