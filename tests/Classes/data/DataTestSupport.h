#ifndef TESTS_CLASSES_DATA_DATATESTSUPPORT_H
#define TESTS_CLASSES_DATA_DATATESTSUPPORT_H

// A started game with its data center, and observers that write what they hear into a log.

#include <functional>
#include <string>
#include <vector>

#include "Classes/data/DataCenter.h"
#include "Classes/data/DataSubject.h"
#include "tests/Classes/Game/GameFixture.h"

namespace datatest {

using Log = std::vector<std::string>;

// Writes "<name> <subject>:<code>" for every change it hears; a test may add what it does then.
class RecordingObserver : public DataObserver {
public:
    RecordingObserver(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override
    {
        m_log->push_back(m_name + " " + std::to_string(type) + ":" + std::to_string(code));
        if (onChange) {
            onChange(type, code);
        }
    }

    std::function<void(DATA_SUBJECT_TYPE, int)> onChange;

private:
    std::string m_name;
    Log* m_log;
};

class DataFixture : public gametest::GameFixture {
protected:
    DataCenter* center() { return game->GetDataCenter(); }
};

}  // namespace datatest

#endif
