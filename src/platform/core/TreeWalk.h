#pragma once

#include "platform/core/GameObject.h"

namespace platform {

// Visits an object and everything under it, parents before children. The
// callback must not add or remove children of the objects being walked.
template <class Fn>
void forEachInTree(GameObject& g, Fn&& fn) {
    fn(g);
    for (auto& c : g.children()) forEachInTree(*c, fn);
}

}  // namespace platform
