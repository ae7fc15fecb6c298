#pragma once

#include <functional>

#include "nav/change_observers.h"

class QObject;

namespace ui {

// Runs `onChange` after every change that `changes` tells of, for as long as `owner` lives: a
// window lists a store and fills its list again whenever the store changes behind it. The owner's
// destructor must not change what it follows (the subscription ends with the owner's children).
void FollowChanges(QObject* owner, nav::ChangeObservers& changes, std::function<void()> onChange);

}  // namespace ui
