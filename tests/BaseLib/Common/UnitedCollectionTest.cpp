/*
 * Runs one set of tests on both the list and the queue form of a collection of disposable pieces,
 * so the two must behave alike. Each piece logs its name when disposed, which shows what was
 * released and in what order. The last test covers engine objects destroyed while a list still
 * refers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaseLib/Common/UnitedList.h"
#include "BaseLib/Common/UnitedQueue.h"

namespace {

using namespace Vunel::BaseLib::Common;

struct Piece : IDisposable {
    Piece(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(log) {}
    void Dispose() override {
        Log.push_back(Name);
        // The hook runs after the name is logged, so a Dispose that throws or changes the
        // collection still appears in the log.
        if (OnDispose) OnDispose();
    }
    std::string Name;
    std::vector<std::string>& Log;
    std::function<void()> OnDispose;
};

template <class C>
struct UnitedCollectionTest : ::testing::Test {
    std::vector<std::string> disposed;
    // The pieces refer to disposed, so it is declared before them. The collection comes last and
    // is destroyed first, while the pieces it points to still exist.
    Piece a{"a", disposed}, b{"b", disposed}, c{"c", disposed};
    C collection;
    void AddAll() {
        for (Piece* p : {&a, &b, &c}) collection.Add(p);
    }
    // Copies the elements into a plain vector, so one comparison checks both content and order for
    // either form.
    std::vector<Piece*> Elements() const {
        std::vector<Piece*> out;
        for (Piece* p : collection.GetElements()) out.push_back(p);
        return out;
    }
};
using Forms = ::testing::Types<UnitedList<Piece>, UnitedQueue<Piece>>;
// Each test below is built once per form. The base class depends on the template parameter, which
// is why the bodies reach its members through this.
TYPED_TEST_SUITE(UnitedCollectionTest, Forms);

TYPED_TEST(UnitedCollectionTest, AddIgnoresNullAndDuplicatesAndGetGivesNullOutOfRange) {
    this->collection.Add(&this->a);
    this->collection.Add(&this->a);
    this->collection.Add(nullptr);
    EXPECT_EQ(this->collection.GetCount(), 1);
    EXPECT_EQ(this->collection.Get(0), &this->a);
    EXPECT_EQ(this->collection.Get(-1), nullptr);
    EXPECT_EQ(this->collection.Get(1), nullptr);
}

TYPED_TEST(UnitedCollectionTest, ReleaseOneDisposesOnceAndForgetsRemoveOnlyForgets) {
    this->AddAll();
    this->collection.Release(&this->b);
    this->collection.Release(&this->b);  // no longer held: nothing
    EXPECT_EQ(this->disposed, (std::vector<std::string>{"b"}));
    EXPECT_EQ(this->Elements(), (std::vector<Piece*>{&this->a, &this->c}));

    this->collection.Remove(&this->a);
    EXPECT_EQ(this->disposed.size(), 1u);
    EXPECT_EQ(this->Elements(), (std::vector<Piece*>{&this->c}));
    EXPECT_EQ(this->collection.Get(0), &this->c);

    // Without an argument Remove forgets everything, still without disposing: the log keeps its
    // single entry.
    this->collection.Remove();
    EXPECT_EQ(this->collection.GetCount(), 0);
    EXPECT_EQ(this->disposed.size(), 1u);
}

TYPED_TEST(UnitedCollectionTest, RemovingTheMiddleKeepsTheOrderOfTheOthers) {
    this->AddAll();
    this->collection.Remove(&this->b);
    EXPECT_EQ(this->collection.Get(0), &this->a);
    EXPECT_EQ(this->collection.Get(1), &this->c);
    EXPECT_EQ(this->Elements(), (std::vector<Piece*>{&this->a, &this->c}));
}

TYPED_TEST(UnitedCollectionTest, ReleaseAllDisposesInInsertionOrderAndEmpties) {
    this->AddAll();
    this->collection.Release();
    EXPECT_EQ(this->disposed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(this->collection.GetCount(), 0);
}

TYPED_TEST(UnitedCollectionTest, ThrowingDisposeStopsReleaseAllAndKeepsEverything) {
    this->AddAll();
    this->b.OnDispose = [] { throw std::runtime_error("dispose"); };
    // The collection is emptied only after every Dispose has returned. B throws, so c is never
    // reached and all three stay held, even the already disposed a.
    EXPECT_THROW(this->collection.Release(), std::runtime_error);
    EXPECT_EQ(this->disposed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(this->collection.GetCount(), 3);
}

TYPED_TEST(UnitedCollectionTest, DisposeThatChangesTheCollectionStopsReleaseAll) {
    this->AddAll();
    // The change is noticed on the step after a, so b is not disposed. The removal of c stands,
    // and a stays although it was disposed.
    this->a.OnDispose = [this] { this->collection.Remove(&this->c); };
    EXPECT_THROW(this->collection.Release(), InvalidOperationException);
    EXPECT_EQ(this->disposed, (std::vector<std::string>{"a"}));
    EXPECT_EQ(this->Elements(), (std::vector<Piece*>{&this->a, &this->b}));
}

// Scene objects are held weakly: one destroyed by other means stays as a dead entry.
struct ScenePiece : Engine::Object, IDisposable {
    int disposals = 0;
    void Dispose() override { ++disposals; }
};

TEST(UnitedList, DestroyedSceneInstanceLeavesADeadEntryThatReleaseSkips) {
    UnitedList<ScenePiece> list;
    auto doomed = std::make_unique<ScenePiece>();
    ScenePiece survivor;
    list.Add(doomed.get());
    list.Add(&survivor);
    // The entry keeps its place: the count stays 2 and index 0 now gives null. Release passes over
    // it and still empties the list.
    doomed.reset();
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_FALSE(list.GetElements()[0]);
    list.Release();
    EXPECT_EQ(survivor.disposals, 1);
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
