/*
 * Exercises the by-name bridge to Java classes against a fake class registered from C++. The
 * fixture registers the class before each test and removes it afterwards; tests look it up by
 * name, obtain its single object through a static method or field, and call methods on it. Results
 * come back as optionals, and failed lookups are checked through captured log output.
 */
#include "engine/platform/JavaInterop.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

// Test cases print as their names, so test listings stay readable.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds this by argument-dependent lookup. The constraint keeps it away from types
// without a name member.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using engine::java::Args;
using engine::java::Kind;
using engine::java::Value;
namespace java = engine::java;

constexpr const char* kClass = "test.interop.Counter";

// A class with one static factory, one static field, and an instance that records the
// kinds of its arguments, so a test sees exactly what crossed the bridge.
class JavaInteropTest : public ::testing::Test {
protected:
    // The static method and the static field hand out the same object, whose shared pointer their
    // lambdas keep alive. The object's own methods write to the fixture through this, so they must
    // not be called once the fixture is gone.
    void SetUp() override {
        auto def = std::make_shared<java::ClassDef>(kClass);
        auto object = std::make_shared<java::Object>(kClass);
        // Dereferencing a[0] unchecked relies on the declared kinds: a call with another count or
        // kind never reaches the body, as SignatureTest checks.
        object->methods().add("add", {Kind::Int}, [this](const Args& a) {
            total += *java::as<std::int32_t>(a[0]);
            return Value{total};
        });
        object->methods().add("vibrate", {Kind::Long}, [this](const Args& a) {
            lastLong = *java::as<std::int64_t>(a[0]);
            return Value{};
        });
        object->methods().add("describe", {Kind::Bool, Kind::Double, Kind::String, Kind::Object},
                              [](const Args& a) {
                                  std::string text = *java::as<bool>(a[0]) ? "true" : "false";
                                  text += ":" + std::to_string(*java::as<double>(a[1]));
                                  // A null argument matches the String kind, so the body must
                                  // handle a missing string itself.
                                  text += ":" + java::as<std::string>(a[2]).value_or("null");
                                  return Value{text};
                              });
        def->staticMethods().add("instance", {}, [object](const Args&) { return Value{object}; });
        def->addStaticField("currentActivity", [object] { return Value{object}; });
        java::registerClass(def);
    }
    // Registration outlives a single fixture, so without this a later lookup could reach lambdas
    // that hold a dead fixture pointer.
    void TearDown() override { java::unregisterClass(kClass); }

    std::int32_t total = 0;
    std::int64_t lastLong = 0;
};

TEST_F(JavaInteropTest, StaticFactoryAndInstanceCallsByName) {
    java::JavaClass cls(kClass);
    ASSERT_TRUE(cls);
    auto instance = java::as<java::ObjectRef>(cls.callStatic("instance").value());
    ASSERT_TRUE(instance.has_value());
    // The explicit integer types matter, since they decide the argument's kind: std::int32_t
    // crosses as Int and std::int64_t as Long.
    java::call(*instance, "add", {std::int32_t{2}});
    auto result = java::call(*instance, "add", {std::int32_t{5}});
    // The total is kept between calls, so 2 and then 5 give 7.
    EXPECT_EQ(java::as<std::int32_t>(result.value()), 7);

    java::call(*instance, "vibrate", {std::int64_t{50}});
    EXPECT_EQ(lastLong, 50);

    auto described = java::call(*instance, "describe", {true, 1.5, std::string("x"), *instance});
    // std::to_string writes six decimals, hence 1.500000.
    EXPECT_EQ(java::as<std::string>(described.value()), "true:1.500000:x");
}

TEST_F(JavaInteropTest, StaticFieldReadByName) {
    java::JavaClass cls(kClass);
    auto field = cls.getStatic("currentActivity");
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(java::kindOf(*field), Kind::Object);
    engine::LogCapture capture;
    EXPECT_FALSE(cls.getStatic("missingField").has_value());
    EXPECT_TRUE(capture.contains("missingField", engine::LogLevel::Error));
}

TEST_F(JavaInteropTest, MissingClassGivesNoneAndEveryCallDoesNothing) {
    // The capture must exist before the constructor runs, because the failed lookup is logged
    // there.
    engine::LogCapture capture;
    java::JavaClass cls("com.nowhere.Missing");
    EXPECT_FALSE(cls);
    EXPECT_TRUE(capture.contains("com.nowhere.Missing"));
    EXPECT_FALSE(cls.callStatic("instance").has_value());
    EXPECT_FALSE(cls.getStatic("currentActivity").has_value());
    EXPECT_FALSE(java::call(nullptr, "anything").has_value());
}

TEST_F(JavaInteropTest, UnregisteredClassIsNoLongerFound) {
    // TearDown unregisters the same name again, so removing an absent class has to be harmless.
    java::unregisterClass(kClass);
    EXPECT_FALSE(java::JavaClass(kClass));
}

struct SignatureCase {
    const char* name;
    const char* method;
    Args args;
    bool found;
};

// JavaInteropTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class SignatureTest : public JavaInteropTest, public ::testing::WithParamInterface<SignatureCase> {};

// A method is found by name and argument kinds; no widening happens across the bridge,
// so an int passed where a long is declared misses, as it would through JNI.
TEST_P(SignatureTest, MethodFoundOnlyByNameAndArgumentKinds) {
    const auto& c = GetParam();
    auto instance = *java::as<java::ObjectRef>(*java::JavaClass(kClass).callStatic("instance"));
    engine::LogCapture capture;
    EXPECT_EQ(java::call(instance, c.method, c.args).has_value(), c.found);
    // The error must appear exactly when the call finds nothing, so a successful call must not log
    // it.
    EXPECT_EQ(capture.contains("Java method not found", engine::LogLevel::Error), !c.found);
}

// Null fits String and Object but not Bool, which has no null value. Names are case-sensitive, and
// the argument count must match too.
INSTANTIATE_TEST_SUITE_P(
    Interop, SignatureTest,
    ::testing::Values(
        SignatureCase{"IntForInt", "add", {std::int32_t{1}}, true},
        SignatureCase{"LongForInt", "add", {std::int64_t{1}}, false},
        SignatureCase{"IntForLong", "vibrate", {std::int32_t{50}}, false},
        SignatureCase{"LongForLong", "vibrate", {std::int64_t{50}}, true},
        SignatureCase{"TooManyArguments", "add", {std::int32_t{1}, std::int32_t{2}}, false},
        SignatureCase{"NoArguments", "add", {}, false},
        SignatureCase{"WrongCase", "Add", {std::int32_t{1}}, false},
        SignatureCase{"NullForStringAndObject", "describe", {false, 0.0, Value{}, Value{}}, true},
        SignatureCase{"NullForBool", "describe", {Value{}, 0.0, std::string(""), Value{}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
