#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "StoreFixtures.h"
#include "platform/MemorySettings.h"
#include "platform/sqlite/SqliteSettings.h"

namespace glorvin {
namespace {

using test::LogCapture;
using test::TempFolder;

using Value = std::variant<int32_t, float, std::string>;

struct Entry {
  const char* name;
  std::string key;
  Value value;
};

// Fallbacks that no entry holds, so a read that falls back cannot pass for a stored value.
constexpr int32_t INT_FALLBACK = -424242;
constexpr float FLOAT_FALLBACK = 2.75f;
const std::string TEXT_FALLBACK = "fallback text";

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"int zero", "int/zero", int32_t{0}},
      {"int min", "int/min", std::numeric_limits<int32_t>::min()},
      {"int max", "int/max", std::numeric_limits<int32_t>::max()},
      {"int negative", "int/neg", int32_t{-1}},
      {"float", "float/plain", 0.1f},
      {"float negative zero", "float/-0", -0.0f},
      {"float smallest subnormal", "float/denorm", std::numeric_limits<float>::denorm_min()},
      {"float max", "float/max", std::numeric_limits<float>::max()},
      {"float infinity", "float/inf", std::numeric_limits<float>::infinity()},
      {"float minus infinity", "float/-inf", -std::numeric_limits<float>::infinity()},
      {"float NaN", "float/nan", std::numeric_limits<float>::quiet_NaN()},
      {"empty text", "text/empty", std::string()},
      {"text with quotes", "text/quotes", std::string("it's \"quoted\"'); DROP TABLE settings; --")},
      {"UTF-8 text", "text/utf8", std::string("Zażółć gęślą jaźń · 日本語 · 🎰🎁")},
      {"long text", "text/long", std::string(200000, 'x') + "end"},
      {"UTF-8 key with quotes", "ключ 'single' \"double\" 🔑", std::string("value under a UTF-8 key")},
      {"empty key", "", int32_t{17}},
      {"key differing in case", "Volume", 0.25f},
      {"key differing in case, lower", "volume", 0.75f},
      {"key with wildcards", "a%_*?[]", std::string("wild")},
  };
  return entries;
}

void WriteAll(Settings& settings, bool expectAccepted = true) {
  for (const Entry& e : Entries()) {
    SCOPED_TRACE(e.name);
    const bool accepted = std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) return settings.SetInt(e.key, v);
          if constexpr (std::is_same_v<T, float>) return settings.SetFloat(e.key, v);
          if constexpr (std::is_same_v<T, std::string>) return settings.SetString(e.key, v);
        },
        e.value);
    EXPECT_EQ(accepted, expectAccepted);
  }
}

void ExpectSameFloat(float actual, float expected) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
    return;
  }
  uint32_t a = 0, b = 0;
  std::memcpy(&a, &actual, sizeof a);
  std::memcpy(&b, &expected, sizeof b);
  EXPECT_EQ(a, b) << "got " << actual << ", want " << expected;
}

// The entry's own kind reads back exactly; the other two kinds read as their fallback.
void ExpectHolds(Settings& settings, const Entry& e) {
  SCOPED_TRACE(e.name);
  EXPECT_TRUE(settings.HasKey(e.key));
  if (auto* i = std::get_if<int32_t>(&e.value)) {
    EXPECT_EQ(settings.GetInt(e.key, INT_FALLBACK), *i);
  } else {
    EXPECT_EQ(settings.GetInt(e.key, INT_FALLBACK), INT_FALLBACK);
    EXPECT_EQ(settings.GetInt(e.key), 0);
  }
  if (auto* f = std::get_if<float>(&e.value)) {
    ExpectSameFloat(settings.GetFloat(e.key, FLOAT_FALLBACK), *f);
  } else {
    ExpectSameFloat(settings.GetFloat(e.key, FLOAT_FALLBACK), FLOAT_FALLBACK);
    ExpectSameFloat(settings.GetFloat(e.key), 0.0f);
  }
  if (auto* s = std::get_if<std::string>(&e.value)) {
    EXPECT_EQ(settings.GetString(e.key, TEXT_FALLBACK), *s);
  } else {
    EXPECT_EQ(settings.GetString(e.key, TEXT_FALLBACK), TEXT_FALLBACK);
    EXPECT_EQ(settings.GetString(e.key), "");
  }
}

void ExpectHoldsAll(Settings& settings) {
  for (const Entry& e : Entries()) ExpectHolds(settings, e);
}

void ExpectMissing(Settings& settings, std::string_view key) {
  EXPECT_FALSE(settings.HasKey(key));
  EXPECT_EQ(settings.GetInt(key, INT_FALLBACK), INT_FALLBACK);
  EXPECT_EQ(settings.GetInt(key), 0);
  ExpectSameFloat(settings.GetFloat(key, FLOAT_FALLBACK), FLOAT_FALLBACK);
  ExpectSameFloat(settings.GetFloat(key), 0.0f);
  EXPECT_EQ(settings.GetString(key, TEXT_FALLBACK), TEXT_FALLBACK);
  EXPECT_EQ(settings.GetString(key), "");
}

class SqliteSettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettings> Open() { return SqliteSettings::Open(path, capture.log); }

  TempFolder folder;
  std::string path = folder.File("settings.db");
  LogCapture capture;
};

// The in-memory backend is the reference: the durable one must read the same.
TEST(MemorySettingsReference, HoldsEveryKindExactly) {
  MemorySettings settings;
  WriteAll(settings);
  ExpectHoldsAll(settings);
}

TEST_F(SqliteSettingsTest, HoldsEveryKindExactlyAndAfterReopening) {
  {
    auto settings = Open();
    ASSERT_TRUE(settings->Durable());
    WriteAll(*settings);
    ExpectHoldsAll(*settings);
  }
  auto settings = Open();
  ASSERT_TRUE(settings->Durable());
  ExpectHoldsAll(*settings);
  EXPECT_TRUE(capture.errors.empty()) << capture.errors.front();
}

TEST_F(SqliteSettingsTest, MissingKeysReadAsFallbacks) {
  auto settings = Open();
  for (const char* key : {"never-written", "", "int/zero"}) {
    SCOPED_TRACE(key);
    ExpectMissing(*settings, key);
    EXPECT_TRUE(settings->DeleteKey(key));
  }
  EXPECT_TRUE(settings->SetInt("int/zero ", 1));  // a trailing space makes another key
  ExpectMissing(*settings, "int/zero");
}

TEST_F(SqliteSettingsTest, AKeyHoldsOnlyTheKindWrittenLast) {
  const std::vector<Entry> kinds = {{"int", "k", int32_t{5}}, {"float", "k", 1.5f}, {"text", "k", std::string("five")}};
  auto settings = Open();
  MemorySettings reference;
  for (const Entry& first : kinds) {
    for (const Entry& second : kinds) {
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      for (Settings* s : {static_cast<Settings*>(settings.get()), static_cast<Settings*>(&reference)}) {
        for (const Entry* e : {&first, &second}) {
          std::visit(
              [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>) s->SetInt(e->key, v);
                if constexpr (std::is_same_v<T, float>) s->SetFloat(e->key, v);
                if constexpr (std::is_same_v<T, std::string>) s->SetString(e->key, v);
              },
              e->value);
        }
        ExpectHolds(*s, second);
      }
    }
  }
}

TEST_F(SqliteSettingsTest, DeletedKeysStayDeletedAndOthersStay) {
  {
    auto settings = Open();
    WriteAll(*settings);
    for (const Entry& e : Entries()) {
      if (e.key.rfind("float/", 0) == 0) {
        EXPECT_TRUE(settings->DeleteKey(e.key));
      }
    }
  }
  auto settings = Open();
  for (const Entry& e : Entries()) {
    if (e.key.rfind("float/", 0) == 0) {
      SCOPED_TRACE(e.name);
      ExpectMissing(*settings, e.key);
    } else {
      ExpectHolds(*settings, e);
    }
  }
}

TEST_F(SqliteSettingsTest, FileIsACheckedWalDatabaseInANewFolder) {
  path = folder.File("made/for/us/settings.db");
  { Open()->SetInt("a", 1); }
  struct stat info {};
  ASSERT_EQ(::stat(folder.File("made/for").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(test::QueryFile(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(test::QueryFile(path, "PRAGMA integrity_check"), "ok");
  EXPECT_TRUE(capture.errors.empty());
}

struct Damage {
  const char* name;
  // Spoils the file at `path` (the store was closed after writing a few hundred keys).
  void (*apply)(const std::string& path);
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void FillStore(const std::string& path) {
  LogCapture capture;
  auto settings = SqliteSettings::Open(path, capture.log);
  for (int i = 0; i < 400; ++i) {
    settings->SetString("key/" + std::to_string(i), std::string(120, static_cast<char>('a' + i % 26)));
  }
}

std::string RandomBytes(size_t count) {
  std::mt19937 generator(7);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

const Damage DAMAGES[] = {
    {"garbage bytes", [](const std::string& path) { test::WriteBytes(path, RandomBytes(8192)); }},
    {"short text file", [](const std::string& path) { test::WriteBytes(path, "not a database\n"); }},
    {"damaged pages",
     [](const std::string& path) {
       FillStore(path);
       std::string bytes = test::ReadBytes(path);
       ASSERT_GT(bytes.size(), 6 * 4096u);
       const std::string junk = RandomBytes(3 * 4096);
       bytes.replace(2 * 4096, junk.size(), junk);
       test::WriteBytes(path, bytes);
     }},
    {"overlapping cells",
     [](const std::string& path) {
       // Every page reads, but two cells of one leaf claim the same bytes: only a check sees it.
       FillStore(path);
       std::string bytes = test::ReadBytes(path);
       constexpr size_t PAGE = 4096;
       constexpr char INDEX_LEAF = 0x0a;  // a table without rowid is an index b-tree
       for (size_t page = PAGE; page + PAGE <= bytes.size(); page += PAGE) {
         const auto cells =
             (static_cast<unsigned char>(bytes[page + 3]) << 8) | static_cast<unsigned char>(bytes[page + 4]);
         if (bytes[page] == INDEX_LEAF && cells >= 2) {
           bytes[page + 10] = bytes[page + 8];
           bytes[page + 11] = bytes[page + 9];
           test::WriteBytes(path, bytes);
           return;
         }
       }
       FAIL() << "no leaf page to damage";
     }},
    {"garbage with stale companions",
     [](const std::string& path) {
       test::WriteBytes(path, RandomBytes(4096));
       test::WriteBytes(path + "-journal", RandomBytes(4096));
       test::WriteBytes(path + "-wal", RandomBytes(4096));
     }},
};

class DamagedStoreTest : public SqliteSettingsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().apply(path);
  ASSERT_FALSE(HasFatalFailure());
  const std::string damaged = test::ReadBytes(path);

  const auto before =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  {
    auto settings = Open();
    ASSERT_TRUE(settings->Durable());
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("moved aside"), std::string::npos) << capture.errors[0];
    ExpectMissing(*settings, "key/1");
    EXPECT_TRUE(settings->SetString("after", "fresh"));
  }

  std::vector<std::string> aside;
  for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = item.path().filename().string();
    if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find('-', 20) == std::string::npos) {
      aside.push_back(item.path().string());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  const std::string stamp = aside[0].substr(path.size() + std::strlen(".corrupt-"));
  EXPECT_GE(std::stoll(stamp), before);
  EXPECT_EQ(test::ReadBytes(aside[0]), damaged);
  // Nothing of the damaged file is left beside the fresh one to be replayed into it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix << " left after a clean close";
  }

  EXPECT_EQ(test::QueryFile(path, "PRAGMA integrity_check"), "ok");
  auto settings = Open();
  EXPECT_EQ(settings->GetString("after"), "fresh");
  EXPECT_EQ(capture.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(DAMAGES), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

TEST_F(SqliteSettingsTest, UnopenableFileKeepsValuesInMemoryForTheRun) {
  test::WriteBytes(folder.File("plain-file"), "x");
  std::filesystem::create_directory(folder.File("a-folder"));
  for (const std::string& target : {folder.File("plain-file/settings.db"), folder.File("a-folder"), std::string()}) {
    SCOPED_TRACE(target);
    capture.errors.clear();
    auto settings = SqliteSettings::Open(target, capture.log);
    EXPECT_FALSE(settings->Durable());
    EXPECT_EQ(capture.errors.size(), 1u);
    EXPECT_FALSE(settings->SetString("name", "kept for now"));
    EXPECT_FALSE(settings->SetInt("n", 3));
    EXPECT_EQ(settings->GetString("name"), "kept for now");
    EXPECT_EQ(settings->GetInt("n"), 3);
    EXPECT_FALSE(settings->DeleteKey("n"));
    EXPECT_FALSE(settings->HasKey("n"));
    EXPECT_EQ(capture.errors.size(), 1u) << "memory-only writes were already reported once";
  }
  // Neither was taken for a damaged store.
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a-folder")));
  EXPECT_EQ(test::ReadBytes(folder.File("plain-file")), "x");
}

}  // namespace
}  // namespace glorvin
