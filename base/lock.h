#ifndef BASE_LOCK_H
#define BASE_LOCK_H

#include <mutex>

// A mutex that the thread holding it may take again: the log file's writers
// take it once more while a message is being logged.
class CLock {
public:
    void Lock() { m_mutex.lock(); }
    void UnLock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a CLock for the lifetime of a scope.
class CLockGuard {
public:
    explicit CLockGuard(CLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CLockGuard() { m_lock.UnLock(); }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

private:
    CLock& m_lock;
};

#endif
