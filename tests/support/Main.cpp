// The entry of every test program. A script error fails the test that it happens in.
#include <gmock/gmock.h>

#include "platform/base/Log.h"

namespace {

class FailOnScriptError : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(platform::TakeScriptErrorCount(), 0) << "script errors";
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnScriptError);
    return RUN_ALL_TESTS();
}
