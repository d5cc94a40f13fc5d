#pragma once
// Base of scene objects and components, and the weak handle that reads as null once its target is gone.
#include <memory>
#include <type_traits>

namespace qiv {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object() : life_(std::make_shared<detail::Life>()) {}
    Object(const Object&) : life_(std::make_shared<detail::Life>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<detail::Life>& life() const { return life_; }

  private:
    std::shared_ptr<detail::Life> life_;
};

// A weak handle to an Object. Never dangles: get() is null once the target was destroyed.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& o) : WeakRef(static_cast<T*>(o.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = WeakRef(); }

    // Handles compare by target; two null handles are equal.
    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace qiv
