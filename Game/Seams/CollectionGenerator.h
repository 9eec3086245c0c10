#pragma once

// SEAM: a stand-in for the scene toolkit's generator family until it lands; same names and
// behaviour as the game uses them (list or queue collection, Generate from an object template).
// Replace this header by the real one and keep the aliases below.

#include <span>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Common/PlainSingleton.h"
#include "BaseLib/Common/UnitedCollectionMode.h"
#include "BaseLib/Common/UnitedList.h"
#include "BaseLib/Common/UnitedQueue.h"
#include "Engine/Core/Prefab.h"

namespace Vunel::Game {

// The live instances a collection generator made, held weakly until released (disposed, then
// forgotten) or removed (forgotten only). Without a collection (a mode other than List or
// Queue) every operation is neutral.
template <class TResult>
class GeneratorCollection {
public:
    using Handle = Engine::Ref<TResult>;

    explicit GeneratorCollection(BaseLib::Framework::UnitedCollectionMode mode) {
        if (mode == BaseLib::Framework::UnitedCollectionMode::List)
            m_InstanceCollection = std::make_unique<BaseLib::Common::UnitedList<TResult>>();
        else if (mode == BaseLib::Framework::UnitedCollectionMode::Queue)
            m_InstanceCollection = std::make_unique<BaseLib::Common::UnitedQueue<TResult>>();
    }

    // Live view in insertion order; entries destroyed by other means read null.
    std::span<const Handle> GetElements() const {
        return m_InstanceCollection ? m_InstanceCollection->GetElements() : std::span<const Handle>();
    }
    void Add(TResult* instance) {
        if (m_InstanceCollection) m_InstanceCollection->Add(instance);
    }
    int GetCount() const { return m_InstanceCollection ? m_InstanceCollection->GetCount() : 0; }
    TResult* Get(int index) const { return m_InstanceCollection ? m_InstanceCollection->Get(index) : nullptr; }
    void Release(TResult* instance) {
        if (m_InstanceCollection) m_InstanceCollection->Release(instance);
    }
    void Release() {
        if (m_InstanceCollection) m_InstanceCollection->Release();
    }
    void Remove(TResult* instance) {
        if (m_InstanceCollection) m_InstanceCollection->Remove(instance);
    }
    void Remove() {
        if (m_InstanceCollection) m_InstanceCollection->Remove();
    }

private:
    std::unique_ptr<BaseLib::Common::UnitedCollection<TResult>> m_InstanceCollection;
};

template <class TNonAbstractClass, class... P>
class CollectionGenerator;

// Three-parameter form: a template and the live instances made from it.
template <class TNonAbstractClass, class TControllerTemplate, class TResult>
class CollectionGenerator<TNonAbstractClass, TControllerTemplate, TResult>
    : public BaseLib::Common::PlainSingleton<TNonAbstractClass> {
public:
    Engine::Prefab<TControllerTemplate> ControllerTemplate;

    // Null without a template. The clone is held when it is a live TResult.
    virtual TResult* Generate() {
        if (!ControllerTemplate) return nullptr;
        TControllerTemplate* clone = Engine::Instantiate(ControllerTemplate);
        auto* result = dynamic_cast<TResult*>(clone);
        if (result) m_GeneratorCollection.Add(result);
        return result;
    }

    GeneratorCollection<TResult>& GetGeneratorCollection() { return m_GeneratorCollection; }
    std::span<const Engine::Ref<TResult>> GetElements() const { return m_GeneratorCollection.GetElements(); }

protected:
    explicit CollectionGenerator(BaseLib::Framework::UnitedCollectionMode mode) : m_GeneratorCollection(mode) {}
    virtual ~CollectionGenerator() = default;

private:
    GeneratorCollection<TResult> m_GeneratorCollection;
};

// Four-parameter form: the same with an argument record the concrete generator reads.
template <class TNonAbstractClass, class TControllerTemplate, class TArg, class TResult>
class CollectionGenerator<TNonAbstractClass, TControllerTemplate, TArg, TResult>
    : public CollectionGenerator<TNonAbstractClass, TControllerTemplate, TResult> {
public:
    TArg Arg{};

protected:
    using CollectionGenerator<TNonAbstractClass, TControllerTemplate, TResult>::CollectionGenerator;
};

}  // namespace Vunel::Game
