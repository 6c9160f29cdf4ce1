#include "suite/files.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Much of the module's state lasts as long as its process, so no case can follow another.
class OneCasePerProcess : public testing::EmptyTestEventListener
{
    void OnTestIterationStart(const testing::UnitTest &tests, int iteration) override
    {
        if (iteration > 0 || tests.test_to_run_count() > 1) {
            std::fputs("Each case needs its own process: use scripts/test or --gtest_filter.\n",
                       stderr);
            std::exit(EXIT_FAILURE);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneCasePerProcess);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const TemporaryHome home;
    return RUN_ALL_TESTS();
}
