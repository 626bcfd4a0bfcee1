#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/registration.h"

namespace tovel {
namespace {

// A window stand-in that registers a callback and a pointer to itself for as
// long as it lives, the way the editor windows do.
struct Registrant {
    Registrant(Hook<void(int)>& hook, Registered<Registrant*>& open, std::vector<std::string>& log, std::string name)
        : name(std::move(name)) {
        handles.push_back(hook.set([this, &log](int n) { log.push_back(this->name + " " + std::to_string(n)); }));
        handles.push_back(open.set(this));
    }
    std::string name;
    std::vector<Registration> handles;
};

TEST(Registration, ADestroyedRegistrantIsNoLongerCalled) {
    Hook<void(int)> hook;
    Registered<Registrant*> open;
    std::vector<std::string> log;
    {
        Registrant window(hook, open, log, "grid");
        hook(1);
        EXPECT_EQ(open.get(), &window);
        EXPECT_TRUE(hook);
    }
    hook(2);
    EXPECT_EQ(log, (std::vector<std::string>{"grid 1"}));
    EXPECT_EQ(open.get(), nullptr);
    EXPECT_FALSE(hook);
}

TEST(Registration, AnOldRegistrantGoingLeavesItsSuccessorInPlace) {
    // A window closed while its successor opens must not cut the new one off.
    Hook<void(int)> hook;
    Registered<Registrant*> open;
    std::vector<std::string> log;
    auto old = std::make_unique<Registrant>(hook, open, log, "old");
    Registrant successor(hook, open, log, "new");
    old.reset();
    hook(3);
    EXPECT_EQ(log, (std::vector<std::string>{"new 3"}));
    EXPECT_EQ(open.get(), &successor);
}

TEST(Registration, MovedHandlesKeepTheRegistrationAndAssignmentReleasesTheOldOne) {
    Hook<void()> first;
    Hook<void()> second;
    int calls = 0;
    Registration kept;
    {
        Registration made = first.set([&] { ++calls; });
        kept = std::move(made);
    }  // the moved-from handle goes without unregistering
    first();
    EXPECT_EQ(calls, 1);

    kept = second.set([&] { calls += 10; });  // releases the registration with `first`
    first();
    second();
    EXPECT_EQ(calls, 11);
    kept.reset();
    EXPECT_FALSE(kept.active());
    second();
    EXPECT_EQ(calls, 11);
}

TEST(Registration, ACallbackMayUnregisterItselfWhileItRuns) {
    Hook<void()> hook;
    Registration handle;
    std::string seen;
    handle = hook.set([&handle, &seen, text = std::string(64, 'x')] {
        handle.reset();
        seen = text;  // the callback's own state is still there
    });
    hook();
    EXPECT_EQ(seen, std::string(64, 'x'));
    EXPECT_FALSE(hook);
}

TEST(Registration, AHandleOutlivingItsSlotDoesNothing) {
    Registration handle;
    {
        Hook<void()> hook;
        handle = hook.set([] {});
    }
    handle.reset();
    EXPECT_FALSE(handle.active());
}

}  // namespace
}  // namespace tovel
