#pragma once
// An interface event: the calls bound in content (by method name) plus listeners added by
// code. Invoking runs the bound calls first, then the listeners, each in the order added; a
// call or listener may change the lists without disturbing the invocation under way.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/BoundCall.h"

namespace engine {

template <class... Args>
class BoundEvent {
    static_assert(sizeof...(Args) <= 1, "interface events carry at most one value");

public:
    using Listener = std::function<void(Args...)>;

    std::vector<BoundCall> calls;

    int AddListener(Listener fn) {
        const int id = nextId_++;
        listeners_.emplace_back(id, std::make_shared<Listener>(std::move(fn)));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto boundCalls = calls;
        const auto listeners = listeners_;
        for (const auto& call : boundCalls) call.Invoke(ToArg(args...));
        for (const auto& [id, fn] : listeners) (*fn)(args...);
    }

private:
    static MethodArg ToArg() { return {}; }
    template <class A>
    static MethodArg ToArg(A a) {
        return MethodArg(a);
    }

    std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
    int nextId_ = 1;
};

using ClickEvent = BoundEvent<>;
using FloatEvent = BoundEvent<float>;
using BoolEvent = BoundEvent<bool>;

// Content sets only the bound calls: a list of BoundCall records.
template <class... Args>
struct FieldCodec<BoundEvent<Args...>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "BoundCall"; }
    static void Read(BoundEvent<Args...>& out, const Json& v, ReadContext& ctx) {
        FieldCodec<std::vector<BoundCall>>::Read(out.calls, v, ctx);
    }
    static Json Write(const BoundEvent<Args...>& in, WriteContext& ctx) {
        return FieldCodec<std::vector<BoundCall>>::Write(in.calls, ctx);
    }
    // Listeners added by code belong to the original.
    static void Copy(const BoundEvent<Args...>& in, BoundEvent<Args...>& out, CopyContext& ctx) {
        FieldCodec<std::vector<BoundCall>>::Copy(in.calls, out.calls, ctx);
    }
};

}  // namespace engine
