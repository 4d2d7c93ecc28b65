#pragma once
// A broadcast with no arguments: handlers run in the order they were added, each bound to an
// owner so a handler whose owner was destroyed (with the previous scene, say) is skipped and
// dropped instead of called.
//
//   helper.GameStart.Add(*this, [this] { Begin(); });
//   helper.GameStart.Invoke();

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Event {
public:
    using Handler = std::function<void()>;

    void Add(const Object& owner, Handler handler) {
        handlers_.push_back({owner.Token(), std::move(handler)});
    }

    // Handlers added while it runs wait for the next call.
    void Invoke() {
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].owner.expired()) continue;
            Handler handler = handlers_[i].handler;  // a handler may add others and move the list
            handler();
        }
        std::erase_if(handlers_, [](const Entry& e) { return e.owner.expired(); });
    }

    int HandlerCount() const {
        int live = 0;
        for (const Entry& e : handlers_) live += e.owner.expired() ? 0 : 1;
        return live;
    }

private:
    struct Entry {
        std::weak_ptr<char> owner;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace engine
