#include "ui/change_follower.h"

#include <QObject>

namespace ui {
namespace {

// Holds the subscription as a child of its owner, so that it ends with it.
class ChangeFollower : public QObject {
  public:
    ChangeFollower(QObject* owner, nav::ChangeSubscription subscription)
        : QObject(owner), subscription_(std::move(subscription)) {}

  private:
    nav::ChangeSubscription subscription_;
};

}  // namespace

void FollowChanges(QObject* owner, nav::ChangeObservers& changes, std::function<void()> onChange) {
    new ChangeFollower(owner, changes.Subscribe(std::move(onChange)));
}

}  // namespace ui
