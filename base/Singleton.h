#pragma once

// One instance of T per process, built on first use and kept until exit.
// Function-local statics make the first construction thread-safe.
template <typename T>
class Singleton {
public:
    static T* GetInstancePtr()
    {
        static T instance;
        return &instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
