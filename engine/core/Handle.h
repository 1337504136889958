#pragma once
// A reference to a scene object or component that reads as absent once its target is
// destroyed. The engine is the only owner of objects and components, so a handle never
// keeps anything alive and can never dangle.
#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : target_(other.weak()) {}

    // The target, or nullptr once destroyed. Valid for the rest of the current frame.
    T* get() const { return target_.lock().get(); }
    T* operator->() const {
        T* p = get();
        assert(p && "handle to a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return !target_.expired(); }
    void reset() { target_.reset(); }

    bool operator==(const Handle& other) const {
        return !target_.owner_before(other.target_) && !other.target_.owner_before(target_);
    }
    bool operator==(const T* p) const { return get() == p; }

    const std::weak_ptr<T>& weak() const { return target_; }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
