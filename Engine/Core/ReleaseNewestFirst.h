#pragma once

#include <memory>
#include <vector>

namespace Engine {

// Destroys the elements of an owning list one at a time, newest first. Each leaves the list
// before its destructor runs, so whatever a destructor finds in the list is either still fully
// there or already gone.
template <class T>
void ReleaseNewestFirst(std::vector<std::unique_ptr<T>>& list) {
    while (!list.empty()) {
        std::unique_ptr<T> last = std::move(list.back());
        list.pop_back();
        last.reset();
    }
}

}  // namespace Engine
