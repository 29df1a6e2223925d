#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Generational id of a live engine object. The index names a slot of the process-wide
// object table; the generation changes whenever the slot is freed, so an id kept after
// its object was destroyed never resolves again (not even to an object that reuses the
// slot). Generation 0 is never issued: a default id is null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

// The slot table behind ObjectId. Main thread only.
class ObjectDb {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& s = slots();
        if (id.index >= s.size() || s[id.index].generation != id.generation) return nullptr;
        return s[id.index].object;
    }
    static bool Alive(ObjectId id) { return id.generation != 0 && Resolve(id) != nullptr; }
    static std::size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Inline: every Ref read resolves through it. A function's static rather than a
    // member so that objects made during static initialisation find it built.
    static std::vector<Slot>& slots() {
        static std::vector<Slot> table(1);  // slot 0 stays unused so that index 0 is never live
        return table;
    }
    static std::vector<std::uint32_t>& freeList();
};

// Base of everything that can be destroyed: game objects and components. Ids are taken at
// construction and released at deletion, which the engine defers to the end of the frame.
class Object {
public:
    Object() : id_(ObjectDb::Register(this)) {}
    virtual ~Object() { ObjectDb::Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    virtual std::string name() const = 0;

private:
    ObjectId id_;
};

// A handle to an engine object: reads as empty once the object has been destroyed, like a
// null reference would in the original engine. Cheap to copy; keep these across frames,
// never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) id_ = static_cast<const Object*>(object)->id();
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : id_(other.id()), ptr_(other.rawPointer()) {}

    T* get() const { return ptr_ && ObjectDb::Alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    // The pointer as stored, without the liveness check; only for conversions.
    T* rawPointer() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace engine
