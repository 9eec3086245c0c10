#pragma once

#include <functional>

namespace Vunel::BaseLib::Common {

class EventHandlerEx {
public:
    // Calls handler(sender, e) only when the handler is set and neither argument is null.
    template <class Sender, class Args>
    static void Handle(const std::function<void(Sender*, Args*)>& handler, Sender* sender, Args* e) {
        if (handler && sender && e) handler(sender, e);
    }
};

}  // namespace Vunel::BaseLib::Common
