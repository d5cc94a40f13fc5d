/*
 * Writes an int, a float and a string through the QivStorage singleton, reads them back, and
 * checks that an absent key gives the caller's default. The exact count of three needs Prefs to
 * start empty.
 */
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "sdk/QivStorage.h"

TEST(QivStorageTest, WritesByKeyAndReadsWithDefaults) {
    auto& s = QivStorage::Instance();
    s.SetInt("res_coin", 120);
    s.SetFloat("f", 0.5f);
    s.SetString("t", "text");
    s.SetInt("", 1);
    s.SetString("", "x");
    EXPECT_EQ(s.GetInt("res_coin", -1), 120);
    EXPECT_FLOAT_EQ(s.GetFloat("f", 0), 0.5f);
    EXPECT_EQ(s.GetString("t", ""), "text");
    EXPECT_EQ(s.GetInt("absent", 7), 7);
    EXPECT_EQ(s.GetString("absent", "d"), "d");
    EXPECT_EQ(qiv::Prefs::Instance().size(), 3u);  // the empty key stored nothing
}
