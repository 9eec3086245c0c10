/*
 * Checks handler registration on an event by raising it once: each listener counts its own calls,
 * so a handler stored twice would show as 2.
 */
#include <gtest/gtest.h>

#include "BaseLib/Common/ActionEx.h"
#include "Engine/Core/Event.h"

namespace {

using namespace Vunel::BaseLib::Common;

struct Listener {
    int calls = 0;
    void OnFetched(int) { ++calls; }
};

TEST(ActionEx, RegisterAddsAnEqualHandlerOnceAndIgnoresNull) {
    Engine::Event<int> completed;
    Listener first, second;
    ActionEx::Register(completed, &first, &Listener::OnFetched);
    ActionEx::Register(completed, &first, &Listener::OnFetched);
    ActionEx::Register(completed, &second, &Listener::OnFetched);  // same method, other target
    ActionEx::Register(completed, static_cast<Listener*>(nullptr), &Listener::OnFetched);
    EXPECT_TRUE(ActionEx::Exists(completed, &first, &Listener::OnFetched));
    completed.Raise(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    // Four registrations leave two handlers, as the repeat and the null target add nothing.
    EXPECT_EQ(completed.Count(), 2u);
}

}  // namespace
