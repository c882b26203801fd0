// The collector feed against a real HTTP server on the loopback interface: records queued while
// the server is down, or while the program is stopped, arrive once it is back, each exactly once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/LoopbackCollector.h"
#include "sdk/analyticssink/BatchSender.h"
#include "sdk/analyticssink/EventSink.h"

namespace fs = std::filesystem;
using sdk::analytics::BatchSender;
using sdk::analytics::BatchSenderSettings;
using testing_support::LoopbackCollector;

namespace {

std::vector<uint64_t> Ids(uint64_t i_From, uint64_t i_To) {
    std::vector<uint64_t> ids;
    for (uint64_t id = i_From; id <= i_To; ++id) ids.push_back(id);
    return ids;
}

std::string Record(int i_Seq) { return "{\"seq\":" + std::to_string(i_Seq) + ",\"time\":0.0,\"call\":\"app_event\"}"; }

class BatchSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("rd-batch-sender-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        m_Server.Start();
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    BatchSenderSettings Settings() const {
        BatchSenderSettings settings;
        settings.CollectorUrl = m_Server.Url();
        settings.QueueFile = m_Dir / "queue.txt";
        settings.MaxBatchRecords = 7;
        settings.FirstBackOff = 0.02;
        settings.MaxBackOff = 0.1;
        settings.TimeoutSeconds = 5.0;
        return settings;
    }

    fs::path m_Dir;
    LoopbackCollector m_Server;
};

TEST_F(BatchSenderTest, RecordsQueuedWhileTheServerIsDownArriveOnceItIsBack) {
    BatchSender sender(Settings());
    for (int i = 1; i <= 10; ++i) sender.Add("social_app_events", Record(i));
    ASSERT_TRUE(sender.WaitUntilSent(10.0));
    EXPECT_EQ(m_Server.Acknowledged(), Ids(1, 10));

    m_Server.Stop();
    for (int i = 11; i <= 30; ++i) sender.Add(i % 2 ? "game_analytics" : "mobile_analytics", Record(i));
    EXPECT_FALSE(sender.WaitUntilSent(0.3));
    EXPECT_EQ(sender.Pending(), 20u);
    m_Server.Start();
    ASSERT_TRUE(sender.WaitUntilSent(10.0));

    // In order, each once; the service and the record travel unchanged.
    EXPECT_EQ(m_Server.Received(), Ids(1, 30));
    const std::vector<nlohmann::json> records = m_Server.Records();
    ASSERT_EQ(records.size(), 30u);
    EXPECT_EQ(records[11]["service"], "mobile_analytics");
    EXPECT_EQ(records[11]["record"], nlohmann::json::parse(Record(12)));
    EXPECT_EQ(sender.Dropped(), 0u);
}

TEST_F(BatchSenderTest, AnUnacknowledgedBatchIsSentAgainAndAnAcknowledgedOneNever) {
    m_Server.AnswerWith(503);
    BatchSender sender(Settings());
    for (int i = 1; i <= 5; ++i) sender.Add("social_app_events", Record(i));
    EXPECT_FALSE(sender.WaitUntilSent(0.3));
    m_Server.AnswerWith(200);
    ASSERT_TRUE(sender.WaitUntilSent(10.0));
    const std::vector<uint64_t> received = m_Server.Received();
    EXPECT_GT(received.size(), 5u) << "the refused batch was not offered again";
    EXPECT_EQ(m_Server.Acknowledged(), Ids(1, 5));
}

TEST_F(BatchSenderTest, RecordsLeftAtAStopGoAtTheNextStartAndAcknowledgedOnesStayGone) {
    {
        BatchSender sender(Settings());
        for (int i = 1; i <= 4; ++i) sender.Add("social_app_events", Record(i));
        ASSERT_TRUE(sender.WaitUntilSent(10.0));
        m_Server.Stop();
        for (int i = 5; i <= 12; ++i) sender.Add("social_app_events", Record(i));
    }
    // A stop in the middle of a write leaves a line cut short; it is skipped, not sent.
    std::ofstream(Settings().QueueFile, std::ios::app) << "13\tsocial_app_events\t{\"seq\":9,\"ti";
    m_Server.Start();
    BatchSender next(Settings());
    EXPECT_EQ(next.Pending(), 8u);
    next.Add("social_app_events", Record(1)); // a new run numbers its records afresh; the ids go on
    ASSERT_TRUE(next.WaitUntilSent(10.0));
    std::vector<uint64_t> expected = Ids(1, 12);
    expected.push_back(14); // the id of the cut line is not given again
    EXPECT_EQ(m_Server.Received(), expected);
    EXPECT_EQ(m_Server.Acknowledged(), expected);
}

TEST_F(BatchSenderTest, AFullQueueDropsItsOldestRecordsAndSendsTheRest) {
    m_Server.Stop();
    BatchSenderSettings settings = Settings();
    settings.MaxQueueBytes = 2000;
    {
        BatchSender sender(settings);
        for (int i = 1; i <= 100; ++i) sender.Add("social_app_events", Record(i));
        EXPECT_GT(sender.Dropped(), 0u);
        EXPECT_EQ(sender.Pending() + sender.Dropped(), 100u);
        EXPECT_LE(fs::file_size(settings.QueueFile), 2000u);
    }
    m_Server.Start();
    BatchSender next(settings);
    const std::size_t kept = next.Pending();
    ASSERT_TRUE(next.WaitUntilSent(10.0));
    // What was kept, each once and in order, ending with the last one added. The newest records
    // are kept; so is a batch that was on its way when the queue overflowed.
    const std::vector<uint64_t> acknowledged = m_Server.Acknowledged();
    ASSERT_EQ(acknowledged.size(), kept);
    EXPECT_TRUE(std::adjacent_find(acknowledged.begin(), acknowledged.end(), std::greater_equal<>()) == acknowledged.end());
    EXPECT_EQ(acknowledged.back(), 100u);
    const std::size_t newest = std::count_if(acknowledged.begin(), acknowledged.end(), [&](uint64_t i_Id) { return i_Id > 100 - kept + 7; });
    EXPECT_GE(newest, kept - 7) << "more than one batch of old records outlived the overflow";
}

TEST_F(BatchSenderTest, SinksFeedTheSenderEveryLineTheyWrite) {
    BatchSender sender(Settings());
    sdk::analytics::EventSink::SetFolder(m_Dir / "analytics");
    sdk::analytics::EventSink::SetBatchSender(&sender);
    {
        sdk::analytics::EventSink sink("install_attribution", [] { return 1.5; });
        sink.Record("start");
        sink.Record("log", {{"tag", "t"}});
    }
    sdk::analytics::EventSink::SetBatchSender(nullptr);
    sdk::analytics::EventSink::SetFolder({});
    ASSERT_TRUE(sender.WaitUntilSent(10.0));
    const std::vector<nlohmann::json> records = m_Server.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["service"], "install_attribution");
    EXPECT_EQ(records[1]["record"]["call"], "log");
    EXPECT_EQ(records[1]["record"]["seq"], 2);
}

} // namespace
