#ifndef TESTS_ENGINE_TRACKEDOBJECT_H
#define TESTS_ENGINE_TRACKEDOBJECT_H

#include <functional>
#include <vector>

#include "engine/cocoa/CCObject.h"

namespace enginetest {

// An engine object that writes its tag into a shared log when it is destroyed, so that tests
// can see which objects died and in what order.
class TrackedObject : public engine::CCObject {
public:
    TrackedObject(int tag, std::vector<int>* deaths) : m_nTag(tag), m_pDeaths(deaths) {}
    ~TrackedObject() override
    {
        if (onDestroy) {
            onDestroy();
        }
        if (m_pDeaths != nullptr) {
            m_pDeaths->push_back(m_nTag);
        }
    }

    int tag() const { return m_nTag; }

    std::function<void()> onDestroy;

private:
    int m_nTag;
    std::vector<int>* m_pDeaths;
};

}  // namespace enginetest

#endif  // TESTS_ENGINE_TRACKEDOBJECT_H
