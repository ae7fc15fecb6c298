/*
 * Checks a list of callbacks in which a subscription lasts as long as its token: destroying the
 * token or calling Unsubscribe removes the callback. Notifying runs the callbacks in subscription
 * order, and while a hold is alive the notifications are saved up and go out as one. The remaining
 * tests cover lifetimes that cross, where a token goes during a notification or outlives its list,
 * and copying.
 */
#include "nav/change_observers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ChangeObservers, CallsEverySubscriberInOrderUntilItsTokenGoes) {
    nav::ChangeObservers observers;
    std::vector<int> calls;
    nav::ChangeSubscription first = observers.Subscribe([&] { calls.push_back(1); });
    {
        nav::ChangeSubscription second = observers.Subscribe([&] { calls.push_back(2); });
        observers.Notify();
        EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    }
    calls.clear();
    observers.Notify();
    EXPECT_EQ(calls, std::vector<int>{1});
    first.Unsubscribe();
    observers.Notify();
    EXPECT_EQ(calls, std::vector<int>{1});
    // The token object is still in scope here; what counts is that it was unsubscribed.
    EXPECT_EQ(observers.Count(), 0u);
}

TEST(ChangeObservers, ASubscriberRemovedDuringANotificationIsNotCalled) {
    nav::ChangeObservers observers;
    int laterCalls = 0;
    // Created empty so that the first callback can capture it and still be subscribed, and thus
    // called, ahead of it.
    auto later = std::make_unique<nav::ChangeSubscription>();
    nav::ChangeSubscription first = observers.Subscribe([&] { later.reset(); });
    *later = observers.Subscribe([&] { ++laterCalls; });
    observers.Notify();
    EXPECT_EQ(laterCalls, 0);
}

TEST(ChangeObservers, ATokenMayOutliveItsList) {
    nav::ChangeSubscription token;
    {
        nav::ChangeObservers observers;
        token = observers.Subscribe([] {});
    }
    token.Unsubscribe();  // nothing left to remove from; must not touch freed memory
    SUCCEED();
}

TEST(ChangeObservers, HeldNotificationsGoOutOnceAtTheEnd) {
    nav::ChangeObservers observers;
    int calls = 0;
    nav::ChangeSubscription token = observers.Subscribe([&] { ++calls; });
    {
        auto hold = observers.Hold();
        observers.Notify();
        observers.Notify();
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(calls, 1);
    { auto hold = observers.Hold(); }
    EXPECT_EQ(calls, 1);  // nothing was held back
}

TEST(ChangeObservers, ACopyHasNoObserversOfItsOwn) {
    nav::ChangeObservers observers;
    int calls = 0;
    nav::ChangeSubscription token = observers.Subscribe([&] { ++calls; });
    // The token stays tied to the original list, so a copied callback would have no token to
    // remove it.
    nav::ChangeObservers copy = observers;
    copy.Notify();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.Count(), 0u);
}

}  // namespace
