/*
 * Checks the text of log lines and the local clock. Formatting takes its time as an argument, so
 * fixed times give exact strings; localTimeNow reads the real clock, so its result is judged only
 * by its distance from UTC readings taken around it.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tablira {
namespace {

TEST(Log, LineHasLocalTimePrefixAndOneLineFeed) {
  const LocalTime t{.Year = 2025, .Month = 3, .Day = 5, .Hour = 14, .Minute = 30, .Second = 0};
  EXPECT_EQ(formatLogLine("Imagen generada exitosamente en: output.png", t),
            "2025/03/05 14:30:00 Imagen generada exitosamente en: output.png\n");
  EXPECT_EQ(formatLogLine("ya\n", t), "2025/03/05 14:30:00 ya\n");
  EXPECT_EQ(formatLogLine("", t), "2025/03/05 14:30:00 \n");
  EXPECT_EQ(formatLogLine("x", {.Year = 987, .Month = 12, .Day = 31, .Hour = 9, .Minute = 5, .Second = 7}),
            "0987/12/31 09:05:07 x\n");
}

// The local clock is the UTC clock shifted by the time zone's offset: at most 14 hours, in steps of a quarter hour.
TEST(Log, LocalTimeNowIsUtcShiftedByAZoneOffset) {
  using namespace std::chrono;
  const auto utcBefore = floor<seconds>(system_clock::now());
  const LocalTime now = localTimeNow();
  const auto utcAfter = floor<seconds>(system_clock::now());
  ASSERT_TRUE(now.Month >= 1 && now.Month <= 12 && now.Day >= 1 && now.Day <= 31);
  const sys_days day{year{now.Year} / month{static_cast<unsigned>(now.Month)} / static_cast<unsigned>(now.Day)};
  // A leap second may be reported as 60, hence the cap.
  const auto local = day + hours{now.Hour} + minutes{now.Minute} + seconds{std::min(now.Second, 59)};
  const auto offset = local - utcBefore;
  EXPECT_LE(abs(offset), hours{14}) << "local " << local.time_since_epoch().count();
  const auto span = (utcAfter - utcBefore).count() + 1;
  // The double remainder brings negative offsets into 0 to 899: three hours behind UTC, read one
  // second late, is -10799, which gives 1. What remains is the time between readings, at most
  // span.
  EXPECT_LE((offset.count() % 900 + 900) % 900, span) << "offset " << offset.count() << " s";
}

}  // namespace
}  // namespace tablira
