#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>

// What a designer asks of the analytics records of one data folder: per level, how many started,
// completed, failed and continued; the adverts shown and failed by kind and placement; and the
// rate-us answers. Read from the services' sinks in <data folder>/analytics/, never written.
class AnalyticsReport {
public:
    // Exit statuses of the report command besides 0.
    static constexpr int k_Damaged = 1; // a record holds a line that is not one of the service's
    static constexpr int k_Missing = 2; // the folder holds no records, or a service's record is absent

    struct LevelCounts {
        int64_t Started = 0;
        int64_t Completed = 0;
        int64_t Failed = 0;
        int64_t Continued = 0;
    };
    struct AdCounts {
        int64_t Shown = 0;
        int64_t Failed = 0;
    };

    // Reads the records; on failure returns k_Damaged or k_Missing with the reason in o_Problem.
    int Read(const std::filesystem::path& i_DataDir, std::string& o_Problem);
    void Print(std::ostream& o_Out) const;

    const std::map<int64_t, LevelCounts>& Levels() const { return m_Levels; }
    // By (advert kind, placement).
    const std::map<std::pair<std::string, std::string>, AdCounts>& Adverts() const { return m_Adverts; }
    const std::map<std::string, int64_t>& RateUsAnswers() const { return m_RateUs; }

private:
    std::map<int64_t, LevelCounts> m_Levels;
    std::map<std::pair<std::string, std::string>, AdCounts> m_Adverts;
    std::map<std::string, int64_t> m_RateUs;
    std::filesystem::path m_Folder;
};
