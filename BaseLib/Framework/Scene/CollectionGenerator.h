#pragma once

#include <memory>
#include <span>

#include "BaseLib/Framework/Scene/Generator.h"
#include "BaseLib/Framework/Scene/GeneratorCollection.h"

namespace Vunel::BaseLib::Framework {

// The collection forms of the generators (see Generator.h): every live instance Generate makes
// is kept in GetGeneratorCollection() until the game releases (disposes) or removes it. The
// collection is made with the generator and never replaced. TResult is a component that is also
// IDisposable; the game's pieces destroy their own scene object when disposed.

namespace GeneratorDetail {
template <class TResult>
TResult* Hold(GeneratorCollection<TResult>* collection, TResult* result) {
    if (collection && Engine::Ref<TResult>(result)) collection->Add(result);
    return result;
}
}  // namespace GeneratorDetail

template <class TNonAbstractClass, class TResult>
class CollectionGenerator : public Generator<TNonAbstractClass, TResult> {
public:
    // Null for a generator made without a mode.
    GeneratorCollection<TResult>* GetGeneratorCollection() const { return m_GeneratorCollection.get(); }
    std::span<const typename GeneratorCollection<TResult>::Handle> GetElements() const {
        return m_GeneratorCollection ? m_GeneratorCollection->GetElements()
                                     : std::span<const typename GeneratorCollection<TResult>::Handle>();
    }

protected:
    // No collection at all (no generator of the game uses this).
    CollectionGenerator() = default;
    explicit CollectionGenerator(UnitedCollectionMode collectionMode)
        : m_GeneratorCollection(std::make_unique<GeneratorCollection<TResult>>(collectionMode)) {}
    // A concrete Generate that makes its instance another way keeps it with this.
    TResult* Hold(TResult* result) { return GeneratorDetail::Hold(m_GeneratorCollection.get(), result); }

private:
    std::unique_ptr<GeneratorCollection<TResult>> m_GeneratorCollection;
};

template <class TNonAbstractClass, class TControllerTemplate, class TResult>
class TemplateCollectionGenerator : public TemplateGenerator<TNonAbstractClass, TControllerTemplate, TResult> {
    using Base = TemplateGenerator<TNonAbstractClass, TControllerTemplate, TResult>;

public:
    GeneratorCollection<TResult>& GetGeneratorCollection() { return m_GeneratorCollection; }
    const GeneratorCollection<TResult>& GetGeneratorCollection() const { return m_GeneratorCollection; }
    std::span<const typename GeneratorCollection<TResult>::Handle> GetElements() const {
        return m_GeneratorCollection.GetElements();
    }

    // The base's clone, held when it is live.
    TResult* Generate() override { return GeneratorDetail::Hold(&m_GeneratorCollection, Base::Generate()); }

protected:
    explicit TemplateCollectionGenerator(UnitedCollectionMode collectionMode) : m_GeneratorCollection(collectionMode) {}

private:
    GeneratorCollection<TResult> m_GeneratorCollection;
};

template <class TNonAbstractClass, class TControllerTemplate, class TArg, class TResult>
class TemplateArgCollectionGenerator
    : public TemplateArgGenerator<TNonAbstractClass, TControllerTemplate, TArg, TResult> {
    using Base = TemplateArgGenerator<TNonAbstractClass, TControllerTemplate, TArg, TResult>;

public:
    GeneratorCollection<TResult>& GetGeneratorCollection() { return m_GeneratorCollection; }
    const GeneratorCollection<TResult>& GetGeneratorCollection() const { return m_GeneratorCollection; }
    std::span<const typename GeneratorCollection<TResult>::Handle> GetElements() const {
        return m_GeneratorCollection.GetElements();
    }

    TResult* Generate() override { return GeneratorDetail::Hold(&m_GeneratorCollection, Base::Generate()); }

protected:
    explicit TemplateArgCollectionGenerator(UnitedCollectionMode collectionMode)
        : m_GeneratorCollection(collectionMode) {}

private:
    GeneratorCollection<TResult> m_GeneratorCollection;
};

}  // namespace Vunel::BaseLib::Framework
