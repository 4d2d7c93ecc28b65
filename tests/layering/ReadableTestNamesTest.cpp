// Every case of a parameterised test reads as what it is: a name from its table, not an index,
// and a printed value, not the raw bytes of its struct (which change from build to build).

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

TEST(ReadableTestNames, EveryParameterisedCaseHasANameAndAPrintedValue) {
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.value_param()) continue;
            const std::string full = std::string(suite.name()) + "." + info.name();
            const std::string name = info.name();
            const std::string caseName = name.substr(name.rfind('/') + 1);
            EXPECT_FALSE(!caseName.empty() && std::isdigit(static_cast<unsigned char>(caseName[0])) &&
                         caseName.find_first_not_of("0123456789") == std::string::npos)
                << full << ": give the case table a name generator";
            EXPECT_EQ(std::string(info.value_param()).find("-byte object <"), std::string::npos)
                << full << ": give the case type a PrintTo";
        }
    }
}

}  // namespace
