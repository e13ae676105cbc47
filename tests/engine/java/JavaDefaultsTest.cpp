#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Player.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaClasses.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

constexpr const char* kAdded = "com.example.AddedAbove";

class JavaDefaultsTest : public Testing::EngineFixture {};

// A layer above the engine adds its classes to the phone's default registration: they answer at
// once and come back after every reset, even when a test replaced them in between.
TEST_F(JavaDefaultsTest, ClassesAddedToTheDefaultsAnswerAtOnceAndSurviveResets) {
    // The source stays for the program's life, so what it counts must too.
    static int made = 0;
    JavaClasses::AddDefaults([] {
        ++made;
        JavaClassDefinition added(kAdded);
        added.Static("int Answer()", [](JavaArgs) { return JavaValue(std::int32_t{42}); });
        return std::vector<JavaClassDefinition>{added};
    });
    EXPECT_EQ(JavaClass(kAdded).CallStatic<std::int32_t>("Answer"), 42);
    EXPECT_TRUE(JavaClasses::Find("com.qxlibset.QxActivity.QxActivity")) << "the phone's own stay";

    JavaClassDefinition replacement(kAdded);
    replacement.Static("int Answer()", [](JavaArgs) { return JavaValue(std::int32_t{7}); });
    JavaClasses::Register(replacement);
    EXPECT_EQ(JavaClass(kAdded).CallStatic<std::int32_t>("Answer"), 7);

    const int before = made;
    Player::Reset();
    EXPECT_EQ(JavaClass(kAdded).CallStatic<std::int32_t>("Answer"), 42);
    EXPECT_EQ(made, before + 1) << "made afresh at each reset";
}

}  // namespace
