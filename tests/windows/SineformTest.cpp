#include "windows/WindowFixture.h"

namespace {

using SineformTest = WindowFixture;

TEST_F(SineformTest, FieldsAndLabelsShowTheirDefaults) {
    struct Case {
        const char* control;
        const char* expected;
    };
    const Case cases[] = {
        {"Text1", "0"},      {"Text2", "359"}, {"Text3", "256"},   {"Text4", "0"},
        {"Text5", "63"},     {"Text6", "0"},   {"Text7", "719"},   {"Text8", "256"},
        {"Text9", "0"},      {"Text10", "63"}, {"Text11", "dc.w"}, {"Label16", "NONE"},
        {"Label17", "NONE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.control), c.expected) << c.control;
    EXPECT_FALSE(enabled("Text11"));
    EXPECT_TRUE(selected("Option1(0)"));
    EXPECT_TRUE(selected("Option2(0)"));
}

}  // namespace
