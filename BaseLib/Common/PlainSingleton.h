#pragma once

#include <memory>
#include <type_traits>

#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Common {

// Base of a plain (non-scene) class that exists once per thread, created on first use. The
// subclass hides its parameterless constructor and befriends this base, so GetSingleton() is the
// only way to an instance:
//
//   class SpriteParser : public PlainSingleton<SpriteParser> {
//       friend class PlainSingleton<SpriteParser>;
//       SpriteParser() = default;
//   };
//   SpriteParser::GetSingleton().Parse(...);
//
// Every caller in the game runs on the frame loop, so in practice there is one instance per type.
// A throwing constructor leaves the slot empty and the next access tries again. A reset of the
// process state deletes the instance of the thread that resets (the frame loop's).
template <class T>
class PlainSingleton {
public:
    static T& GetSingleton() {
        static_assert(std::is_base_of_v<PlainSingleton<T>, T>, "T must derive from PlainSingleton<T>");
        static const Engine::StateReset s_Reset{Engine::ResetStage::Framework, [] { Lazy().reset(); }};
        auto& lazy = Lazy();
        if (!lazy) lazy.reset(new T());
        return *lazy;
    }

private:
    struct Destroy {
        void operator()(T* instance) const { delete instance; }
    };
    static std::unique_ptr<T, Destroy>& Lazy() {
        thread_local std::unique_ptr<T, Destroy> s_Lazy;
        return s_Lazy;
    }

protected:
    PlainSingleton() = default;
    ~PlainSingleton() = default;
    PlainSingleton(const PlainSingleton&) = delete;
    PlainSingleton& operator=(const PlainSingleton&) = delete;
};

}  // namespace Vunel::BaseLib::Common
