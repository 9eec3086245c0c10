#pragma once

#include <type_traits>

#include "BaseLib/Common/PlainSingleton.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Prefab.h"

namespace Vunel::BaseLib::Framework {

// The generator family: lazily created plain singletons (one per thread) that make instances
// from an object template. A concrete generator derives from one form with itself as the first
// argument, hides its constructor and befriends the singleton base; to prepare new instances it
// overrides Generate, calls its base's Generate and works on a non-null result:
//
//   class FuseBlockG final : public TemplateCollectionGenerator<FuseBlockG, FuseBlockC, FuseBlockC> {
//       friend class Common::PlainSingleton<FuseBlockG>;
//       FuseBlockG() : TemplateCollectionGenerator(UnitedCollectionMode::List) {}
//   public:
//       FuseBlockC* Generate() override {
//           FuseBlockC* block = TemplateCollectionGenerator::Generate();
//           if (block) block->GetGameObject()->SetName("FuseBlock");
//           return block;
//       }
//   };
//
// The three forms are siblings (each declares its own Generate): Generator makes instances its
// own way, TemplateGenerator clones a template, TemplateArgGenerator also carries an argument
// record for the concrete generator to read. Frame-loop thread: a generator reached from another
// thread is a different instance without a template.

template <class TNonAbstractClass, class TResult>
class Generator : public Common::PlainSingleton<TNonAbstractClass> {
public:
    virtual TResult* Generate() = 0;

protected:
    Generator() = default;
    virtual ~Generator() = default;
};

namespace GeneratorDetail {
// The clone of template at the pose its builder gives (the template's own), as a TResult; null
// without a template, or when the clone is not a TResult (the clone then stays in the scene).
template <class TResult, class TControllerTemplate>
TResult* Clone(const Engine::Prefab<TControllerTemplate>& controllerTemplate) {
    if (!controllerTemplate) return nullptr;
    TControllerTemplate* clone = Engine::Instantiate(controllerTemplate);
    if constexpr (std::is_convertible_v<TControllerTemplate*, TResult*>) return clone;
    else return dynamic_cast<TResult*>(clone);
}
}  // namespace GeneratorDetail

template <class TNonAbstractClass, class TControllerTemplate, class TResult>
class TemplateGenerator : public Common::PlainSingleton<TNonAbstractClass> {
    static_assert(std::is_base_of_v<Engine::Component, TControllerTemplate>, "a template is a component");

public:
    // Affects later Generate calls only. Empty until set.
    const Engine::Prefab<TControllerTemplate>& GetControllerTemplate() const { return m_ControllerTemplate; }
    void SetControllerTemplate(Engine::Prefab<TControllerTemplate> controllerTemplate) {
        m_ControllerTemplate = std::move(controllerTemplate);
    }

    // One clone of the template; null without a template or when the clone is not a TResult.
    virtual TResult* Generate() { return GeneratorDetail::Clone<TResult>(m_ControllerTemplate); }

protected:
    TemplateGenerator() = default;
    virtual ~TemplateGenerator() = default;

private:
    Engine::Prefab<TControllerTemplate> m_ControllerTemplate;
};

template <class TNonAbstractClass, class TControllerTemplate, class TArg, class TResult>
class TemplateArgGenerator : public Common::PlainSingleton<TNonAbstractClass> {
    static_assert(std::is_base_of_v<Engine::Component, TControllerTemplate>, "a template is a component");

public:
    const Engine::Prefab<TControllerTemplate>& GetControllerTemplate() const { return m_ControllerTemplate; }
    void SetControllerTemplate(Engine::Prefab<TControllerTemplate> controllerTemplate) {
        m_ControllerTemplate = std::move(controllerTemplate);
    }
    // Read by the concrete generator when it prepares an instance; the base Generate ignores it.
    // A value-initialised TArg until set.
    const TArg& GetArg() const { return m_Arg; }
    void SetArg(TArg arg) { m_Arg = std::move(arg); }

    virtual TResult* Generate() { return GeneratorDetail::Clone<TResult>(m_ControllerTemplate); }

protected:
    TemplateArgGenerator() = default;
    virtual ~TemplateArgGenerator() = default;

private:
    Engine::Prefab<TControllerTemplate> m_ControllerTemplate;
    TArg m_Arg{};
};

}  // namespace Vunel::BaseLib::Framework
