#ifndef CLASSES_SHELL_STATISTICSBRIDGE_H
#define CLASSES_SHELL_STATISTICSBRIDGE_H

#include <deque>
#include <string>
#include <vector>

// One report as the analytics service received it: its kind and its texts in order.
struct AnalyticsReport {
    std::string kind;  // "level start", "level finish", "level fail", "user level" or "event"
    std::vector<std::string> texts;
};

// The game's way to the analytics service. The desktop has no such service: every report is
// written as one log line and the latest are kept for whoever wants to see them. All texts are
// UTF-8; a report whose first text is missing or empty is dropped.
class StatisticsBridge {
public:
    // The latest reports kept; older ones are forgotten.
    static constexpr size_t kKeptReports = 256;

    static StatisticsBridge* sharedStatisticsBridge();

    virtual ~StatisticsBridge() = default;

    // Starts the service for the application key and the distribution channel.
    void Start(const char* appKey, int reportPolicy, const char* channel);
    bool IsStarted() const { return m_bStarted; }

    void StartBattle(char const* level);
    void EndBattle(char const* level, bool success);
    void UserLevelUp(char const* level);
    void TriggerEvent(char const* id);
    void TriggerEvent(char const* id, char const* label);
    // Nothing at all when any of the five texts is missing.
    void TriggerEvent(char const* id, char const* key1, char const* value1, char const* key2,
                      char const* value2);

    const std::deque<AnalyticsReport>& reports() const { return m_reports; }
    void clearReports() { m_reports.clear(); }

private:
    void Report(const char* kind, std::vector<std::string> texts);

    std::deque<AnalyticsReport> m_reports;
    bool m_bStarted = false;
};

#endif
