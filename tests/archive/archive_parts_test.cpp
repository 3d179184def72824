// The archive's parts that need no store: where it lives, the estimated start, the hashes, a
// server URL as messages show it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "archive/archive_location.h"
#include "archive/crypto.h"
#include "archive/estimated_start.h"
#include "archive/server_url.h"

namespace zv::archive {
namespace {

std::map<std::string, std::string> g_environment;

const char* FakeEnvironment(const char* name) {
  const auto at = g_environment.find(name);
  return at == g_environment.end() ? nullptr : at->second.c_str();
}

TEST(ArchiveParts, LocationFromOptionVariableOrHome) {
  struct Case {
    const char* option;
    std::map<std::string, std::string> environment;
    ArchiveFault fault;
    ArchiveKind kind;
    const char* where;
    LocationFrom from;
  };
  constexpr auto File = ArchiveKind::SqliteFile;
  constexpr auto Ok = ArchiveFault::None;
  const Case cases[] = {
      {"/srv/a.sqlite",
       {{"ZORVANT_ARCHIVE", "/e.sqlite"}},
       Ok,
       File,
       "/srv/a.sqlite",
       LocationFrom::Option},
      {"postgresql://tech@db/site",
       {},
       Ok,
       ArchiveKind::PostgreSql,
       "postgresql://tech@db/site",
       LocationFrom::Option},
      {"", {}, ArchiveFault::BadInput, File, "", LocationFrom::Option},
      {nullptr,
       {{"ZORVANT_ARCHIVE", "/e.sqlite"}, {"HOME", "/home/u"}},
       Ok,
       File,
       "/e.sqlite",
       LocationFrom::Environment},
      {nullptr,
       {{"ZORVANT_ARCHIVE", "postgres://db/x"}},
       Ok,
       ArchiveKind::PostgreSql,
       "postgres://db/x",
       LocationFrom::Environment},
      {nullptr,
       {{"ZORVANT_ARCHIVE", ""}, {"HOME", "/home/u"}},
       Ok,
       File,
       "/home/u/.local/share/zorvant2/archive.sqlite",
       LocationFrom::Default},
      {nullptr,
       {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
       Ok,
       File,
       "/data/zorvant2/archive.sqlite",
       LocationFrom::Default},
      {nullptr,
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
       Ok,
       File,
       "/home/u/.local/share/zorvant2/archive.sqlite",
       LocationFrom::Default},
      {nullptr, {}, ArchiveFault::CannotOpen, File, "", LocationFrom::Default},
  };
  for (const Case& test : cases) {
    g_environment = test.environment;
    ArchiveLocation location;
    const ArchiveStatus status = ResolveArchiveLocation(test.option, location, FakeEnvironment);
    EXPECT_EQ(status.fault, test.fault) << status.message;
    if (!status.ok()) continue;
    EXPECT_EQ(location.kind, test.kind);
    EXPECT_EQ(location.where, test.where);
    EXPECT_EQ(location.from, test.from);
  }
}

TEST(ArchiveParts, StartIsEstimatedOnlyForALoggerStillMeasuring) {
  struct Case {
    RecordingOrigin origin;
    uint8_t status;
    uint32_t readings;
    std::optional<uint32_t> interval;
    std::optional<int64_t> start;
  };
  constexpr auto Downloaded = RecordingOrigin::Downloaded;
  constexpr int64_t kAt = 1'800'000'000;
  const Case cases[] = {
      {Downloaded, kStatusMeasuring, 100, 60, kAt - 99 * 60},
      {Downloaded, kStatusMeasuring, 1, 60, kAt},
      {Downloaded, 4, 100, 60, std::nullopt},  // finished: when it stopped is not known
      {RecordingOrigin::Imported, kStatusMeasuring, 100, 60, std::nullopt},
      {Downloaded, kStatusMeasuring, 0, 60, std::nullopt},
      {Downloaded, kStatusMeasuring, 100, std::nullopt, std::nullopt},
  };
  for (const Case& test : cases) {
    RecordingFacts facts;
    facts.origin = test.origin;
    facts.statusCode = test.status;
    facts.readings = test.readings;
    facts.intervalSeconds = test.interval;
    const auto estimate = EstimateStart(facts, kAt);
    ASSERT_EQ(estimate.has_value(), test.start.has_value()) << test.readings;
    if (estimate) {
      EXPECT_EQ(estimate->firstReadingUtc, *test.start);
    }
  }
}

TEST(ArchiveParts, Sha256IsTheStandardOneAndItsHexReadsBack) {
  Sha256Digest digest;
  ASSERT_TRUE(Sha256Of(std::string_view("abc"), digest));
  const std::string hex = HexOf(digest);
  EXPECT_EQ(hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  Sha256Digest back;
  EXPECT_TRUE(DigestFromHex(hex, back));
  EXPECT_EQ(back, digest);
  EXPECT_FALSE(DigestFromHex(hex.substr(1), back));
  // Signs and spaces a number parser might take are not hex digits either.
  for (const char* start : {"g0", "-1", "+1", " 1", "1 ", "0x"}) {
    std::string notHex = hex;
    notHex.replace(0, 2, start);
    EXPECT_FALSE(DigestFromHex(notHex, back)) << start;
  }
}

// Every place a URL can hold a password is cut from what is shown, and every spelling of it is
// kept to clear the server's messages of.
TEST(ArchiveParts, AServerUrlIsShownWithoutItsPassword) {
  struct Case {
    const char* url;
    const char* shown;
    std::vector<std::string> secrets;
  };
  const Case cases[] = {
      {"postgresql://ann:s3cret@db.site/archive", "postgresql://ann@db.site/archive", {"s3cret"}},
      {"postgres://ann:p%40ss@db/a?sslmode=require&password=two",
       "postgres://ann@db/a?sslmode=require",
       {"p%40ss", "p@ss", "two"}},
      {"postgresql:///a?host=/tmp/s&password=x%26y&user=ann",
       "postgresql:///a?host=/tmp/s&user=ann",
       {"x%26y", "x&y"}},
      {"postgresql://db.site/a?user=ann", "postgresql://db.site/a?user=ann", {}},
      {"postgresql://ann@/a", "postgresql://ann@/a", {}},
      {"postgresql://ann:a%-1b%4@db/a", "postgresql://ann@db/a", {"a%-1b%4"}},
      {"postgresql://h1,h2/a?passwor=kept", "postgresql://h1,h2/a?passwor=kept", {}},
  };
  for (const Case& test : cases) {
    const ShownUrl url = WithoutPassword(test.url);
    EXPECT_EQ(url.shown, test.shown) << test.url;
    EXPECT_EQ(url.secrets, test.secrets) << test.url;
  }
  EXPECT_EQ(Scrubbed("FATAL: p@ss and p@ss", {"p@ss"}), "FATAL: *** and ***");
}

}  // namespace
}  // namespace zv::archive
