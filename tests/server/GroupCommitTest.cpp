// Requests that share one commit: each one's work stands or goes on its own outcome, whatever
// the others in its group did.

#include "server/store/GroupCommit.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace glorvin::server {
namespace {

class GroupCommitTest : public ::testing::Test {
 protected:
  GroupCommitTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glorvin-group-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    auto opened = Database::Open(folder_ + "/group.db");
    EXPECT_TRUE(opened) << opened.ErrorText();
    db = std::move(*opened);
    db->Exec("CREATE TABLE marks(n INTEGER NOT NULL)");
  }
  ~GroupCommitTest() override {
    db.reset();
    std::filesystem::remove_all(folder_);
  }

  std::vector<int64_t> Marks() {
    std::vector<int64_t> marks;
    Statement rows = db->Prepare("SELECT n FROM marks ORDER BY n");
    while (rows.Next()) marks.push_back(rows.Int(0));
    return marks;
  }

  std::unique_ptr<Database> db;
  std::mutex mutex;
  std::vector<std::string> errors;

 private:
  std::string folder_;
};

TEST_F(GroupCommitTest, EachRequestsWorkStandsOnItsOwnOutcome) {
  GroupCommit commits(*db, mutex, [this](std::string_view line) { errors.emplace_back(line); });
  // Many at once, so that they share commits: every third is refused after writing, every fifth
  // fails in the database after writing; the others keep their mark.
  constexpr int REQUESTS = 60;
  std::vector<Outcome> outcomes(REQUESTS);
  std::vector<std::thread> threads;
  for (int i = 0; i < REQUESTS; ++i) {
    threads.emplace_back([&, i] {
      outcomes[static_cast<size_t>(i)] = commits.Run([&, i] {
        db->Prepare("INSERT INTO marks(n) VALUES (?)").Bind(int64_t{i}).Run();
        if (i % 5 == 0) db->Prepare("INSERT INTO no_such_table VALUES (1)").Run();
        if (i % 3 == 0) return Outcome::Fail(reply_code::BAD_REQUEST, "refused");
        return Outcome{};
      });
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::vector<int64_t> kept;
  for (int i = 0; i < REQUESTS; ++i) {
    const Outcome& outcome = outcomes[static_cast<size_t>(i)];
    const int32_t expected = i % 5 == 0 ? reply_code::INTERNAL : i % 3 == 0 ? reply_code::BAD_REQUEST : reply_code::OK;
    EXPECT_EQ(outcome.code, expected) << i;
    if (expected == reply_code::OK) kept.push_back(i);
  }
  EXPECT_EQ(Marks(), kept);
  EXPECT_EQ(errors.size(), static_cast<size_t>(REQUESTS / 5));
}

}  // namespace
}  // namespace glorvin::server
