#include "base/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace tablira {
namespace {

TEST(Log, LineHasLocalTimePrefixAndOneLineFeed) {
  setenv("TZ", "UTC", 1);
  tzset();
  // 2025-03-05 14:30:00 UTC
  const long long t = 1741185000;
  EXPECT_EQ(formatLogLine("Imagen generada exitosamente en: output.png", t),
            "2025/03/05 14:30:00 Imagen generada exitosamente en: output.png\n");
  EXPECT_EQ(formatLogLine("ya\n", t), "2025/03/05 14:30:00 ya\n");
  EXPECT_EQ(formatLogLine("", t), "2025/03/05 14:30:00 \n");
}

}  // namespace
}  // namespace tablira
