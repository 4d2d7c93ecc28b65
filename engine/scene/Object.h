#pragma once
// Base of everything a handle can point at (game objects, components, shared records).
// Destroying an object empties every Ref to it, so "was it destroyed?" is a null test.

#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsAlive() const { return alive_; }
    // Made when the first handle is taken: most objects never have one pointed at them.
    std::weak_ptr<char> Token() const {
        if (!token_ && alive_) token_ = std::make_shared<char>(0);
        return token_;
    }

protected:
    // Called when the object is really gone (end of frame); every Ref reads empty from now on.
    void ReleaseToken() {
        token_.reset();
        alive_ = false;
    }

private:
    mutable std::shared_ptr<char> token_;
    bool alive_ = true;
};

// A weak handle. Works for Object subclasses and for interfaces implemented by them.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        token_.reset();
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = p;
        else
            o = dynamic_cast<const Object*>(p);
        if (o && o->IsAlive())
            token_ = o->Token();
        else
            ptr_ = nullptr;
    }

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    // True when it was set to something that has been destroyed since (as opposed to never set).
    bool WasDestroyed() const { return ptr_ && token_.expired(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
