#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Telling the windows that a store they list has changed: each window subscribes a callback and
// keeps the returned token as long as it wants to hear; dropping the token unsubscribes.
namespace nav {

namespace detail {
struct ObserverTable {
    std::map<std::uint64_t, std::function<void()>> callbacks;
    std::uint64_t nextId = 1;
    int holds = 0;
    bool pending = false;
};
}  // namespace detail

// A subscription; destroying it (or Unsubscribe) removes its callback. It may outlive the
// observer list it came from.
class ChangeSubscription {
  public:
    ChangeSubscription() = default;
    ChangeSubscription(ChangeSubscription&& other) noexcept;
    ChangeSubscription& operator=(ChangeSubscription&& other) noexcept;
    ChangeSubscription(const ChangeSubscription&) = delete;
    ChangeSubscription& operator=(const ChangeSubscription&) = delete;
    ~ChangeSubscription();

    void Unsubscribe();

  private:
    friend class ChangeObservers;
    ChangeSubscription(std::weak_ptr<detail::ObserverTable> table, std::uint64_t id)
        : table_(std::move(table)), id_(id) {}

    std::weak_ptr<detail::ObserverTable> table_;
    std::uint64_t id_ = 0;
};

// Holds back the notifications of a list while it lives; on its end one notification goes out
// if any was held back (an import adding thousands of entries refills each list once).
class HeldNotifications {
  public:
    HeldNotifications(HeldNotifications&&) = delete;
    ~HeldNotifications();

  private:
    friend class ChangeObservers;
    explicit HeldNotifications(std::shared_ptr<detail::ObserverTable> table);
    std::shared_ptr<detail::ObserverTable> table_;
};

// The callbacks of everyone who wants to hear of a change. A copy of an object that holds one
// starts with no observers of its own.
class ChangeObservers {
  public:
    ChangeObservers() : table_(std::make_shared<detail::ObserverTable>()) {}
    ChangeObservers(const ChangeObservers&) : ChangeObservers() {}
    ChangeObservers& operator=(const ChangeObservers&) { return *this; }

    [[nodiscard]] ChangeSubscription Subscribe(std::function<void()> onChange);
    // Calls every callback, in the order of subscription. A callback may unsubscribe itself or
    // others (a window that closes); those removed are not called any more.
    void Notify() const;
    [[nodiscard]] HeldNotifications Hold() const { return HeldNotifications(table_); }

    std::size_t Count() const { return table_->callbacks.size(); }

  private:
    friend class HeldNotifications;
    static void NotifyTable(const std::shared_ptr<detail::ObserverTable>& table);

    std::shared_ptr<detail::ObserverTable> table_;
};

}  // namespace nav
