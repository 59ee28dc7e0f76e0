// Service singletons made on first use of Instance: Singleton<T> only makes the instance;
// QKInstance<T> (QKInstance.h) also runs its InitData once. Both are destroyed together by
// GameEntryBase::ResetProcessState.
#pragma once

#include <utility>
#include <vector>

namespace qk {

// The singletons made so far, in creation order, so that one reset point can destroy them all.
// Main thread only.
class SingletonRegistry {
public:
    using Destroy = void (*)();

    static void Add(Destroy destroy) { Made().push_back(destroy); }
    // Newest first, so a singleton made by another one's InitData goes before it; one that a
    // destructor makes again on its way out is destroyed too.
    static void DestroyAll() {
        while (!Made().empty()) {
            const Destroy destroy = Made().back();
            Made().pop_back();
            destroy();
        }
    }

private:
    static std::vector<Destroy>& Made() {
        static std::vector<Destroy> made;
        return made;
    }
};

// Derive as `class PlayerService : public Singleton<PlayerService>`; a private constructor needs
// `friend class Singleton<PlayerService>;`. Main thread only; the first use is not guarded against
// other threads. The instance lives until the process state is reset (never at exit, so no other
// static's destruction can find it gone); the next Instance then makes a fresh one.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) {
            instance = new T();
            SingletonRegistry::Add(&Destroy);
        }
        return *instance;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static void Destroy() { delete std::exchange(instance, nullptr); }

    static inline T* instance = nullptr;
};

}  // namespace qk
