// The service singleton that runs an initialisation step once (services load their records, subscribe
// to notices and start timers in InitData).
#pragma once

#include <utility>

#include "framework/core/Singleton.h"

namespace qk {

// Derive as `class RankService : public QKInstance<RankService>` and override InitData; a private
// constructor needs `friend class QKInstance<RankService>;`. Main thread only; lives until the process
// state is reset (see Singleton). The instance is stored before InitData runs, so InitData (or anything
// it calls) reaching Instance gets the instance being initialised instead of making a second one.
template <class T>
class QKInstance {
public:
    static T& Instance() {
        if (!m_instance) {
            m_instance = new T();
            SingletonRegistry::Add(&Destroy);
            static_cast<QKInstance&>(*m_instance).InitData();
        }
        return *m_instance;
    }
    // Whether the instance has been made (without making it).
    static bool Exists() { return m_instance != nullptr; }

    virtual ~QKInstance() = default;

protected:
    QKInstance() = default;
    QKInstance(const QKInstance&) = delete;
    QKInstance& operator=(const QKInstance&) = delete;

    virtual void InitData() {}

private:
    // Through the virtual base destructor, so that a service with a private one is still destroyed.
    static void Destroy() { delete static_cast<QKInstance*>(std::exchange(m_instance, nullptr)); }

    static inline T* m_instance = nullptr;
};

}  // namespace qk
