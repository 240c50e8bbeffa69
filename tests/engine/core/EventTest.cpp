/*
 * Tests the two ways of calling listeners. An Action holds one callable, and assigning replaces
 * it; an Event keeps a list of object and member pairs, called in the order they were added. The
 * last test covers listeners that change the list while the event is being raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/Event.h"

using namespace zb;

namespace {

struct Listener {
    std::vector<int> got;
    // Stores the value as it came, while OnOther negates it, so one list shows both which member
    // ran and in what order.
    void OnValue(int v) { got.push_back(v); }
    void OnOther(int v) { got.push_back(-v); }
};

} // namespace

TEST(Action, AssignedListenerReplacesThePreviousAndUnsetIsSkipped) {
    Action<int> action;
    action.Invoke(1);  // unset: nothing happens
    int last = 0;
    action = [&](int v) { last = v; };
    action = [&](int v) { last = v * 10; };
    action.Invoke(2);
    EXPECT_EQ(last, 20);
    action = nullptr;
    action.Invoke(3);
    EXPECT_EQ(last, 20);
}

TEST(Event, AddRemoveByObjectAndMemberWithDuplicates) {
    Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(&b, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1}));

    event.Remove(&a, &Listener::OnValue);  // one of the two
    event.Remove(&b, &Listener::OnOther);  // never added: no effect
    a.got.clear();
    b.got.clear();
    event.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{2, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{2}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    Event<> event;
    struct Self {
        Event<>* event;
        Self* victim = nullptr;
        int calls = 0;
        void Fire() {
            ++calls;
            // Runs while Invoke is still going through the list, so both the removal and the
            // addition below hit a raise in progress.
            if (victim) event->Remove(victim, &Self::Fire);
            event->Add(this, &Self::Late);
        }
        void Late() { ++calls; }
    };
    Self first{&event}, second{&event};
    first.victim = &second;
    event.Add(&first, &Self::Fire);
    event.Add(&second, &Self::Fire);
    event.Invoke();
    EXPECT_EQ(first.calls, 1) << "a listener added during the raise waits for the next one";
    EXPECT_EQ(second.calls, 0) << "a listener removed during the raise is not called in it";
    // Fire brings the count to 2 and the Late added in the first raise to 3; the Late added now
    // waits again.
    event.Invoke();
    EXPECT_EQ(first.calls, 3);
}
