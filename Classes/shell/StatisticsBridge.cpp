/*
 * Turns each analytics call into a report of one kind with its texts, writes the report as one log
 * line, and keeps the latest kKeptReports reports in a deque. A call whose first text is missing
 * is dropped before Report. Start only records that it ran and logs the channel; the other methods
 * do not check that flag, so reports made before Start are kept too.
 */
#include "Classes/shell/StatisticsBridge.h"

#include "base/Utility.h"

namespace {

// A namespace-scope object, so sharedStatisticsBridge returns the same address on every call.
StatisticsBridge s_bridge;

bool missing(const char* text)
{
    // A null pointer and an empty string are treated alike.
    return text == nullptr || *text == '\0';
}

}  // namespace

StatisticsBridge* StatisticsBridge::sharedStatisticsBridge()
{
    return &s_bridge;
}

void StatisticsBridge::Start(const char* appKey, int reportPolicy, const char* channel)
{
    m_bStarted = true;
    // The application key names the account at the service; it stays out of the log.
    (void)appKey;
    SDK_Log("analytics: started for channel %s (report policy %d)",
            channel != nullptr ? channel : "", reportPolicy);
}

void StatisticsBridge::StartBattle(char const* level)
{
    if (!missing(level)) {
        Report("level start", {level});
    }
}

void StatisticsBridge::EndBattle(char const* level, bool success)
{
    if (!missing(level)) {
        Report(success ? "level finish" : "level fail", {level});
    }
}

void StatisticsBridge::UserLevelUp(char const* level)
{
    if (!missing(level)) {
        Report("user level", {level});
    }
}

void StatisticsBridge::TriggerEvent(char const* id)
{
    if (!missing(id)) {
        Report("event", {id});
    }
}

void StatisticsBridge::TriggerEvent(char const* id, char const* label)
{
    if (missing(id)) {
        return;
    }
    // A missing label becomes empty text, so the report still carries two texts.
    Report("event", {id, label != nullptr ? label : ""});
}

void StatisticsBridge::TriggerEvent(char const* id, char const* key1, char const* value1,
                                    char const* key2, char const* value2)
{
    if (missing(id) || key1 == nullptr || value1 == nullptr || key2 == nullptr ||
        value2 == nullptr) {
        return;
    }
    Report("event", {id, key1, value1, key2, value2});
}

void StatisticsBridge::Report(const char* kind, std::vector<std::string> texts)
{
    std::string line;
    for (const std::string& text : texts) {
        // Each text is preceded by one space: kind "event" with texts {"a","b"} logs "analytics:
        // event a b".
        line += " " + text;
    }
    SDK_Log("analytics: %s%s", kind, line.c_str());
    m_reports.push_back(AnalyticsReport{kind, std::move(texts)});
    // The oldest report is dropped from the front: the 257th report pushes out the first, so the
    // deque never holds more than 256.
    while (m_reports.size() > kKeptReports) {
        m_reports.pop_front();
    }
}
