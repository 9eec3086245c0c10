/*
 * Checks the typed registries that hand out engine objects by enum key. There is one registry
 * singleton per object type, reached through the two fixture accessors, and the tests store raw
 * pointers in it and read them back. The last test also follows the registry's role as an
 * observable source, where a store is published on request. Tests that expect null before the
 * first store depend on starting with empty singletons.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BaseLib/Framework/App/RuntimeData.h"
#include "Engine/Core/Object.h"

namespace {

using namespace Vunel::BaseLib::Framework;

struct FakeCamera : Engine::Object {};
struct FakeBehaviour : Engine::Object {};
enum class OtherKey { First = 1 };

struct RuntimeRegistry : ::testing::Test {
    static RuntimeData<FakeCamera>& Cameras() { return RuntimeData<FakeCamera>::GetSingleton(); }
    static RuntimeData<FakeBehaviour>& Behaviours() { return RuntimeData<FakeBehaviour>::GetSingleton(); }
};

TEST_F(RuntimeRegistry, SetGetReplaceAndNullKeepsTheOldValue) {
    FakeCamera first, second;
    EXPECT_EQ(Cameras().Get(RuntimeKey::MainCamrea), nullptr);

    Cameras().Set(RuntimeKey::MainCamrea, &first, false);
    EXPECT_EQ(Cameras().Get(RuntimeKey::MainCamrea), &first);
    // A null store is ignored rather than clearing the entry, so Set cannot be used to remove a
    // registration.
    Cameras().Set(RuntimeKey::MainCamrea, nullptr, false);
    EXPECT_EQ(Cameras().Get(RuntimeKey::MainCamrea), &first);
    Cameras().Set(RuntimeKey::MainCamrea, &second, false);
    EXPECT_EQ(Cameras().Get(RuntimeKey::MainCamrea), &second);

    EXPECT_EQ(Cameras().Get(RuntimeKey::UICanvas), nullptr);
    EXPECT_EQ(Cameras().Get(RuntimeKey::None), nullptr);
}

TEST_F(RuntimeRegistry, KeysAreToldApartByTypeAndValue) {
    FakeCamera camera;
    Cameras().Set(RuntimeKey::MainCamrea, &camera, false);
    EXPECT_EQ(Cameras().Get(OtherKey::First), nullptr);  // same number, other enumeration
    EXPECT_EQ(Behaviours().Get(RuntimeKey::MainCamrea), nullptr);

    FakeBehaviour host;
    Behaviours().Set(RuntimeKey::MainBehaviour, &host, false);
    EXPECT_EQ(Cameras().Get(RuntimeKey::MainBehaviour), nullptr);
    EXPECT_EQ(Behaviours().Get(RuntimeKey::MainBehaviour), &host);
}

TEST_F(RuntimeRegistry, DestroyedObjectReadsAsNull) {
    auto camera = std::make_unique<FakeCamera>();
    Cameras().Set(RuntimeKey::MainCamrea, camera.get(), false);
    // The registry does not own the camera. Its entry must notice the destruction and read as null
    // instead of returning the old pointer.
    camera.reset();
    EXPECT_EQ(Cameras().Get(RuntimeKey::MainCamrea), nullptr);
}

struct RegistryObserver : Vunel::BaseLib::Common::IObserver<RuntimeData<FakeCamera>> {
    int next = 0;
    int completed = 0;
    void OnNext(RuntimeData<FakeCamera>*) override { ++next; }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override { ++completed; }
};

TEST_F(RuntimeRegistry, PublishesOnlyWhenAskedToNote) {
    RegistryObserver observer;
    Cameras().Subscribe(&observer);
    EXPECT_EQ(observer.next, 1);  // the current value on subscription

    FakeCamera camera;
    Cameras().Set(RuntimeKey::MainCamrea, &camera, false);
    EXPECT_EQ(observer.next, 1);
    // Publishing follows the flag, not a change of value: the same pointer is stored again and
    // next still goes from 1 to 2.
    Cameras().Set(RuntimeKey::MainCamrea, &camera, true);
    EXPECT_EQ(observer.next, 2);
    EXPECT_EQ(observer.completed, 1);
    // The singleton outlives this local observer, so the subscription has to end before the test
    // returns.
    Cameras().Unsubscribe(&observer);

    RoamingData<FakeCamera> roaming;  // no subscription of its own: delivers nothing
    roaming.Subscribe(&observer);
    EXPECT_EQ(observer.next, 2);
}

}  // namespace
