// Service singletons made on first use of Instance: Singleton<T> only makes the instance;
// QKInstance<T> (QKInstance.h) also runs its InitData once.
#pragma once

namespace qk {

// Derive as `class PlayerService : public Singleton<PlayerService>`; a private constructor needs
// `friend class Singleton<PlayerService>;`. Main thread only; the first use is not guarded against
// other threads. The instance lives to the end of the process and is never destroyed, so no other
// static's destruction can find it gone.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) instance = new T();
        return *instance;
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline T* instance = nullptr;
};

}  // namespace qk
