/*
 * Checks how scene objects are made from templates, held, released and recycled. A generator
 * clones its template and puts the result into its own collection; releasing through the
 * collection calls Dispose, which for the test's Piece writes to a shared log and destroys the
 * object. Destroyed objects are gone only after the next frame, so the tests keep a Ref to see
 * whether something is still alive. The last tests cover RecycleSelf, which removes or deactivates
 * its object after a delay, counted in frames of 0.125 s.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"
#include "BaseLib/Framework/Scene/RecycleSelf.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "SceneKitFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Vunel::BaseLib::Common::IDisposable;
using Vunel::BaseLib::Common::PlainSingleton;
using Engine::GameObject;
using Engine::Prefab;
using Engine::Ref;
using Names = std::vector<std::string>;

// One log shared by all pieces, so the order of disposals across objects can be checked. SetUp
// empties it before each test.
Names& Disposed() {
    static Names names;
    return names;
}

// A game piece: disposing it records the call and destroys its scene object, as the game's do.
class Piece : public Engine::Behaviour, public IDisposable {
public:
    // Counted per piece, so a second disposal of the same object is noticed.
    int Disposals = 0;
    bool Throws = false;
    bool Awoken = false;
    Ref<GameObject> Flame;  // a reference inside the template's own tree
    void Awake() override { Awoken = true; }
    void Dispose() override {
        ++Disposals;
        Disposed().push_back(GetGameObject()->GetName());
        // Throws after the call is logged but before the object is destroyed, so a failing piece
        // appears in the log and stays in the scene.
        if (Throws) throw std::runtime_error("dispose failed");
        Engine::Object::Destroy(GetGameObject());
    }
};

class Plain : public Engine::Behaviour {};

// The builder links Flame to a child of the same root, which lets a test check that a clone points
// to its own child and not to the template's. With active set to false the clones start inactive.
Prefab<Piece> PiecePrefab(bool active = true) {
    return Prefab<Piece>(
        [] {
            GameObject* root = GameObject::Create("Piece");
            root->GetTransform()->SetPosition({1, 2, 0});
            auto* piece = root->AddComponent<Piece>();
            piece->Flame = GameObject::Create("Flame", root->GetTransform());
            return piece;
        },
        active);
}

class PieceG final : public TemplateCollectionGenerator<PieceG, Piece, Piece> {
    // The constructor is private, so the singleton base needs friendship to create the instance.
    friend class PlainSingleton<PieceG>;
    PieceG() : TemplateCollectionGenerator(UnitedCollectionMode::List) {}

public:
    int Prepared = 0;
    // The base call clones the template and stores the piece; the name is given afterwards.
    // Without a template the base returns null, and the number is then not used up. Numbers are
    // not reused after a release, so a fourth piece is Piece4 even if earlier ones are gone.
    Piece* Generate() override {
        Piece* piece = TemplateCollectionGenerator::Generate();
        if (piece) piece->GetGameObject()->SetName("Piece" + std::to_string(++Prepared));
        return piece;
    }
};

class OtherG final : public TemplateCollectionGenerator<OtherG, Piece, Piece> {
    friend class PlainSingleton<OtherG>;
    OtherG() : TemplateCollectionGenerator(UnitedCollectionMode::Queue) {}
};

// No collection: a mode that is neither List nor Queue.
class LooseG final : public TemplateCollectionGenerator<LooseG, Piece, Piece> {
    friend class PlainSingleton<LooseG>;
    // The value 7 is cast on purpose: generating must still work when there is no collection to
    // hold the result.
    LooseG() : TemplateCollectionGenerator(static_cast<UnitedCollectionMode>(7)) {}
};

struct GroupArg {
    int BlockCount = 0;
};

class GroupG final : public TemplateArgCollectionGenerator<GroupG, Piece, GroupArg, Piece> {
    friend class PlainSingleton<GroupG>;
    GroupG() : TemplateArgCollectionGenerator(UnitedCollectionMode::List) {}

public:
    // The name is built from the argument current at the time of the call, so SetArg has to come
    // before Generate.
    Piece* Generate() override {
        Piece* piece = TemplateArgCollectionGenerator::Generate();
        if (piece) piece->GetGameObject()->SetName("Group" + std::to_string(GetArg().BlockCount));
        return piece;
    }
};

// Template and result differ: a template that is not a Piece gives no result.
class MismatchG final : public TemplateGenerator<MismatchG, Engine::Behaviour, Piece> {
    friend class PlainSingleton<MismatchG>;
    MismatchG() = default;
};

class GeneratorTest : public SceneKitTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Disposed().clear();
    }
    // Lists the living pieces in the order held. An entry whose object was destroyed tests false
    // and is skipped, so this list can be shorter than GetCount.
    static Names HeldNames(const GeneratorCollection<Piece>& collection) {
        Names names;
        for (const auto& held : collection.GetElements())
            if (held) names.push_back(held->GetGameObject()->GetName());
        return names;
    }
};

// Follows pieces through creation, release by pointer, removal and release of all. The raw
// pointers to disposed pieces are read only before the next frame, while the objects still exist.
TEST_F(GeneratorTest, CollectionLifeCycle) {
    PieceG& gen = PieceG::GetSingleton();
    GeneratorCollection<Piece>& pieces = gen.GetGeneratorCollection();
    EXPECT_EQ(gen.Generate(), nullptr);  // no template yet
    EXPECT_EQ(pieces.GetCount(), 0);

    gen.SetControllerTemplate(PiecePrefab());
    Piece* a = gen.Generate();
    Piece* b = gen.Generate();
    Piece* c = gen.Generate();
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_EQ(HeldNames(pieces), (Names{"Piece1", "Piece2", "Piece3"}));
    EXPECT_EQ(pieces.Get(1), b);
    EXPECT_EQ(pieces.Get(3), nullptr);
    // A clone sits at the template's pose; its inner references point into the clone.
    EXPECT_EQ(a->GetTransform()->GetPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(a->Flame->GetTransform()->GetParent(), a->GetTransform());

    OtherG& other = OtherG::GetSingleton();
    other.SetControllerTemplate(PiecePrefab());
    Piece* foreign = other.Generate();
    // Two generators of the same piece type keep separate collections, so this one must not
    // dispose a piece that belongs to the other.
    pieces.Release(foreign);  // not held here: neither disposed nor forgotten elsewhere
    EXPECT_EQ(foreign->Disposals, 0);
    EXPECT_EQ(other.GetGeneratorCollection().GetCount(), 1);
    pieces.Release(nullptr);

    pieces.Release(b);
    EXPECT_EQ(b->Disposals, 1);
    EXPECT_EQ(HeldNames(pieces), (Names{"Piece1", "Piece3"}));
    pieces.Release(b);  // no longer held
    EXPECT_EQ(b->Disposals, 1);

    // Remove drops the entry without calling Dispose, so the caller is left with a living object
    // that a later Release does not touch.
    pieces.Remove(c);  // forgotten, alive
    Ref<Piece> cRef = c;
    Frame();
    EXPECT_TRUE(cRef);
    EXPECT_EQ(HeldNames(pieces), (Names{"Piece1"}));

    Piece* d = gen.Generate();
    // Clears the entry for Piece2, so that the log shows only what the full release does.
    Disposed().clear();
    pieces.Release();
    EXPECT_EQ(Disposed(), (Names{"Piece1", "Piece4"}));
    EXPECT_EQ(pieces.GetCount(), 0);
    // Read before the frame below, because both pieces are already marked for destruction. One
    // disposal each gives 2.
    EXPECT_EQ(a->Disposals + d->Disposals, 2);
    pieces.Release();  // empty: nothing
    EXPECT_EQ(Disposed().size(), 2u);
    Ref<Piece> aRef = a;
    Frame();
    EXPECT_FALSE(aRef);  // the piece destroyed its own object
    EXPECT_TRUE(cRef);
}

// The second disposal throws, so Piece3 is never reached. The collection is emptied only after all
// disposals succeed, which leaves the count at 3, with the already disposed Piece1 among them.
TEST_F(GeneratorTest, AThrowingDisposalKeepsEverythingHeld) {
    PieceG& gen = PieceG::GetSingleton();
    gen.SetControllerTemplate(PiecePrefab());
    gen.Generate();
    gen.Generate()->Throws = true;
    gen.Generate();
    EXPECT_THROW(gen.GetGeneratorCollection().Release(), std::runtime_error);
    EXPECT_EQ(Disposed(), (Names{"Piece1", "Piece2"}));
    EXPECT_EQ(gen.GetGeneratorCollection().GetCount(), 3);
}

// The collection is not told when a piece is destroyed from outside. The count stays at 2 with one
// living piece, and Release must pass over the dead entry without calling Dispose on it.
TEST_F(GeneratorTest, DeadEntriesStayUntilReleasedAndWalkersSkipThem) {
    PieceG& gen = PieceG::GetSingleton();
    gen.SetControllerTemplate(PiecePrefab());
    Piece* a = gen.Generate();
    gen.Generate();
    Engine::Object::Destroy(a->GetGameObject());
    Frame();
    EXPECT_EQ(gen.GetGeneratorCollection().GetCount(), 2);
    EXPECT_EQ(HeldNames(gen.GetGeneratorCollection()), (Names{"Piece2"}));
    gen.GetGeneratorCollection().Release();
    EXPECT_EQ(Disposed(), (Names{"Piece2"}));
}

TEST_F(GeneratorTest, ArgumentFormInactiveTemplatesAndOtherForms) {
    GroupG& groups = GroupG::GetSingleton();
    EXPECT_EQ(groups.GetArg().BlockCount, 0);
    groups.SetControllerTemplate(PiecePrefab(false));
    groups.SetArg({4});
    Piece* group = groups.Generate();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGameObject()->GetName(), "Group4");
    EXPECT_FALSE(group->GetGameObject()->IsActiveSelf());
    // Waking is put off for an inactive clone, so a caller can still set it up before Awake runs.
    EXPECT_FALSE(group->Awoken);  // waits for the first activation
    EXPECT_EQ(groups.GetGeneratorCollection().GetCount(), 1);
    group->GetGameObject()->SetActive(true);
    EXPECT_TRUE(group->Awoken);

    LooseG& loose = LooseG::GetSingleton();
    loose.SetControllerTemplate(PiecePrefab());
    // The piece is returned to the caller although nothing holds it.
    EXPECT_NE(loose.Generate(), nullptr);
    EXPECT_FALSE(loose.GetGeneratorCollection().HasCollection());
    EXPECT_TRUE(loose.GetElements().empty());
    EXPECT_EQ(loose.GetGeneratorCollection().GetCount(), 0);

    MismatchG& mismatch = MismatchG::GetSingleton();
    mismatch.SetControllerTemplate(Prefab<Engine::Behaviour>(
        [] { return GameObject::Create("NotAPiece")->AddComponent<Plain>(); }));
    // Taken after the template is set, so the difference below is due to Generate alone.
    const int roots = Engine::Scene::GetRootCount();
    EXPECT_EQ(mismatch.Generate(), nullptr);
    EXPECT_EQ(Engine::Scene::GetRootCount(), roots + 1);  // the clone stays, unheld
}

// The generator singletons exist once per thread, so a template set here is unknown to another
// thread. The flag starts as true, so false can only come from the thread, and join makes sure it
// has been written before it is read.
TEST_F(GeneratorTest, AnotherThreadSeesItsOwnTemplatelessGenerator) {
    PieceG::GetSingleton().SetControllerTemplate(PiecePrefab());
    bool hasTemplate = true;
    std::thread([&] { hasTemplate = static_cast<bool>(PieceG::GetSingleton().GetControllerTemplate()); }).join();
    EXPECT_FALSE(hasTemplate);
}

class RecycleTest : public SceneKitTest::Fixture {
protected:
    // A component whose enabled flag the scene left off.
    static RecycleSelf* MakeDisabled(bool isDestory = true) {
        // The flag decides how the object ends: true destroys it, false only deactivates it for
        // reuse. The component is switched off afterwards, so the tests can see SetDuration switch
        // it on.
        auto* recycle = Make<RecycleSelf>("Toast");
        recycle->IsDestory = isDestory;
        recycle->SetEnabled(false);
        return recycle;
    }
};

// A duration of 2 s is 16 frames. After 8 + 7 = 15 frames the object must still exist, and the
// next frame removes it; the later 5 s must not extend this.
TEST_F(RecycleTest, DurationSetWhileDisabledRemovesTheObjectOnTimeAndKeepsItsSchedule) {
    RecycleSelf* recycle = MakeDisabled();
    Ref<GameObject> toast = recycle->GetGameObject();
    recycle->SetDuration(2);
    EXPECT_TRUE(recycle->IsEnabled());
    Frames(8);  // 1 s
    recycle->SetDuration(5);  // pending: the 2 s schedule stands
    Frames(7);  // 1.875 s
    EXPECT_TRUE(toast);
    Frame();  // 2 s
    EXPECT_FALSE(toast);
}

TEST_F(RecycleTest, CancelKeepsTheObject) {
    RecycleSelf* recycle = MakeDisabled();
    Ref<GameObject> toast = recycle->GetGameObject();
    recycle->SetDuration(2);
    Frames(8);
    recycle->Cancel();
    EXPECT_FALSE(recycle->IsEnabled());
    EXPECT_EQ(recycle->GetDuration(), 0.0f);
    // These 24 frames are 3 s, well past the 2 s that were scheduled before the cancel.
    Frames(24);
    EXPECT_TRUE(toast);
    recycle->SetDuration(0);  // on again, but no positive delay: nothing scheduled
    Frames(24);
    EXPECT_TRUE(toast);
}

// The component stays enabled when it deactivates its object, so activating the object again is
// enough to start the next stored duration.
TEST_F(RecycleTest, AReusableToastIsDeactivatedAndRecyclesAgainAfterANewDuration) {
    RecycleSelf* recycle = MakeDisabled(false);
    GameObject* toast = recycle->GetGameObject();
    recycle->SetDuration(1);
    Frames(8);
    EXPECT_FALSE(toast->IsActiveSelf());
    EXPECT_TRUE(recycle->IsEnabled());
    EXPECT_EQ(recycle->GetDuration(), 0.0f);

    recycle->SetDuration(0.5f);  // stored while the object is inactive
    // Time spent inactive does not count: 1 s passes here, yet the 0.5 s still runs in full after
    // activation, 3 frames (0.375 s) without effect and the fourth ending it.
    Frames(8);
    EXPECT_FALSE(toast->IsActiveSelf());
    toast->SetActive(true);
    Frames(3);
    EXPECT_TRUE(toast->IsActiveSelf());
    Frame();
    EXPECT_FALSE(toast->IsActiveSelf());

    // Deactivated by someone else while pending: the recycle is cancelled.
    recycle->SetDuration(0.5f);
    toast->SetActive(true);
    // Switching the object off drops the pending recycle and its duration together, so the
    // activation that follows finds nothing to schedule.
    toast->SetActive(false);
    toast->SetActive(true);  // Duration went back to 0: nothing scheduled this time
    Frames(8);
    EXPECT_TRUE(toast->IsActiveSelf());
}

}  // namespace
