/*
 * Keeps callbacks in a shared table and runs them on a change. Subscriptions point to the table
 * weakly, while holds share its ownership and keep it alive until they end. A change runs the
 * callbacks at once or, during a hold, only marks the table pending.
 */
#include "nav/change_observers.h"

#include <vector>

namespace nav {

ChangeSubscription::ChangeSubscription(ChangeSubscription&& other) noexcept
    : table_(std::move(other.table_)), id_(other.id_) {
    other.id_ = 0;
}

ChangeSubscription& ChangeSubscription::operator=(ChangeSubscription&& other) noexcept {
    if (this != &other) {
        // The old callback goes first: once `table_` and `id_` are overwritten, nothing could
        // remove it.
        Unsubscribe();
        table_ = std::move(other.table_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

ChangeSubscription::~ChangeSubscription() {
    Unsubscribe();
}

void ChangeSubscription::Unsubscribe() {
    if (auto table = table_.lock()) {
        table->callbacks.erase(id_);
    }
    table_.reset();
    id_ = 0;
}

HeldNotifications::HeldNotifications(std::shared_ptr<detail::ObserverTable> table)
    : table_(std::move(table)) {
    ++table_->holds;
}

HeldNotifications::~HeldNotifications() {
    // Of overlapping holds only the last to end notifies. The mark is cleared before the callbacks
    // run, so a change held back during them is recorded afresh.
    if (--table_->holds == 0 && table_->pending) {
        table_->pending = false;
        ChangeObservers::NotifyTable(table_);
    }
}

ChangeSubscription ChangeObservers::Subscribe(std::function<void()> onChange) {
    const std::uint64_t id = table_->nextId++;
    table_->callbacks.emplace(id, std::move(onChange));
    return ChangeSubscription(table_, id);
}

void ChangeObservers::Notify() const {
    if (table_->holds > 0) {
        table_->pending = true;
        return;
    }
    NotifyTable(table_);
}

void ChangeObservers::NotifyTable(const std::shared_ptr<detail::ObserverTable>& table) {
    // Callbacks may add or erase entries, which could invalidate an iterator over the map, so the
    // ids are copied first. A callback subscribed during the run waits for the next one.
    std::vector<std::uint64_t> ids;
    ids.reserve(table->callbacks.size());
    for (const auto& [id, callback] : table->callbacks) {
        ids.push_back(id);
    }
    for (std::uint64_t id : ids) {
        const auto found = table->callbacks.find(id);
        if (found != table->callbacks.end()) {
            // A copy: the callback may unsubscribe itself while it runs.
            const std::function<void()> callback = found->second;
            callback();
        }
    }
}

}  // namespace nav
