// The service singleton that runs an initialisation step once (services load their records, subscribe
// to notices and start timers in InitData).
#pragma once

namespace qk {

// Derive as `class RankService : public QKInstance<RankService>` and override InitData; a private
// constructor needs `friend class QKInstance<RankService>;`. Main thread only; lives to the end of the
// process. The instance is stored before InitData runs, so InitData (or anything it calls) reaching
// Instance gets the instance being initialised instead of making a second one.
template <class T>
class QKInstance {
public:
    static T& Instance() {
        if (!m_instance) {
            m_instance = new T();
            static_cast<QKInstance&>(*m_instance).InitData();
        }
        return *m_instance;
    }

    virtual ~QKInstance() = default;

protected:
    QKInstance() = default;
    QKInstance(const QKInstance&) = delete;
    QKInstance& operator=(const QKInstance&) = delete;

    virtual void InitData() {}

private:
    static inline T* m_instance = nullptr;
};

}  // namespace qk
