#pragma once
// Base of everything in the scene graph, and the weak handle through which
// anything outside the graph holds an object.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared between an object and the handles to it; cleared when the object is
// really destroyed (at the end of the frame in which Destroy was asked).
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    // True once Destroy was asked for, before the end of the frame removes it.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDead() { life_->alive = false; }
    bool destroyRequested_ = false;

private:
    int id_;
    std::shared_ptr<ObjectLife> life_;
};

// Weak handle: reads as null once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
    {
        if (p) {
            object_ = const_cast<Object*>(static_cast<const Object*>(p));
            life_ = object_->life();
            ptr_ = p;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get()))
    {
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    // The same object as a plain Object, usable where T is only declared.
    Object* object() const { return (life_ && life_->alive) ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset()
    {
        life_.reset();
        ptr_ = nullptr;
        object_ = nullptr;
    }

    template <typename U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
    Object* object_ = nullptr;
};

} // namespace engine
