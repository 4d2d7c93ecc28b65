// A type's base is remembered between lookups, and a base registered after the type was first
// asked about is still found.

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace {

struct LateBase : engine::Component {
    int shared = 0;
};
struct EarlyDerived : LateBase {
    int own = 0;
};

// Registration happens inside the test because the order of the two calls is what is being tested.
TEST(TypeBase, ABaseRegisteredLaterIsFoundAfterAnEarlierMiss) {
    const engine::TypeInfo* derived = engine::RegisterComponent<EarlyDerived, LateBase>(
        "TypeBaseTest.EarlyDerived", [](engine::TypeBuilder<EarlyDerived>& t) { t.Field("own", &EarlyDerived::own); });
    // EarlyDerived names LateBase as its base, but LateBase has no TypeInfo yet, so the lookup
    // gives null.
    EXPECT_EQ(derived->Base(), nullptr);
    EXPECT_EQ(derived->Base(), nullptr) << "asked twice, still unknown";
    EXPECT_EQ(derived->FindField("shared"), nullptr);

    const engine::TypeInfo* base = engine::RegisterComponent<LateBase, engine::Component>(
        "TypeBaseTest.LateBase", [](engine::TypeBuilder<LateBase>& t) { t.Field("shared", &LateBase::shared); });
    // The earlier misses must not stick as the answer: the TypeInfo pointer obtained before now
    // leads to the new base, and through it to the inherited field.
    EXPECT_EQ(derived->Base(), base);
    ASSERT_NE(derived->FindField("shared"), nullptr);
    EXPECT_TRUE(derived->IsA(base));
    EXPECT_EQ(base->Base(), nullptr) << "Component itself is not registered";
}

}  // namespace
