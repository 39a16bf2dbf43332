#include <gtest/gtest.h>

#include "engine/java.h"

namespace {

using engine::JavaDouble;

constexpr const char* kClass = "com/example/Ads";

// Routing through engine::java must reach the installed backend with every
// part of the call intact, and the log must keep the calls in order.
TEST(JavaDouble, LogsEveryCallInOrderThroughTheHelper) {
  auto owned = std::make_unique<JavaDouble>();
  JavaDouble& ads = *owned;
  engine::java::set_backend(std::move(owned));

  engine::java::call_static_void(kClass, "show", "(IIII)V", {1, -2, 3, 4});
  ads.set_answer("height", "50");
  EXPECT_EQ(engine::java::call_static_string(kClass, "height", "()Ljava/lang/String;"), "50");
  engine::java::call_static_void("other/Cls", "hide", "()V");

  ASSERT_EQ(ads.calls().size(), 3u);
  const JavaDouble::Call& first = ads.calls()[0];
  EXPECT_EQ(first.class_path, kClass);
  EXPECT_EQ(first.method, "show");
  EXPECT_EQ(first.signature, "(IIII)V");
  EXPECT_EQ(first.args, (std::vector<int>{1, -2, 3, 4}));
  EXPECT_EQ(ads.calls()[2].class_path, "other/Cls");
  EXPECT_EQ(ads.methods_called(), (std::vector<std::string>{"show", "height", "hide"}));

  ads.clear_calls();
  EXPECT_TRUE(ads.calls().empty());
  engine::java::set_backend(nullptr);
}

// A null backend must not leave the helper dangling: a fresh double answers.
TEST(JavaDouble, NullBackendRestoresAFreshDouble) {
  engine::java::set_backend(nullptr);
  EXPECT_EQ(engine::java::call_static_string(kClass, "x", "()Ljava/lang/String;"), "");
  auto* fresh = dynamic_cast<JavaDouble*>(&engine::java::backend());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->methods_called(), (std::vector<std::string>{"x"}));
  engine::java::set_backend(nullptr);
}

TEST(JavaDouble, AnswersPerMethodAndEmptyTextWhenUnscripted) {
  JavaDouble ads;
  EXPECT_EQ(ads.call_string(kClass, "loaded", "()Ljava/lang/String;", {}), "");
  ads.set_answer("loaded", "YES");
  ads.set_answer("height", "  48");
  EXPECT_EQ(ads.call_string(kClass, "loaded", "()Ljava/lang/String;", {}), "YES");
  EXPECT_EQ(ads.call_string(kClass, "height", "()Ljava/lang/String;", {}), "  48");
  ads.set_answer("loaded", "NO");
  EXPECT_EQ(ads.call_string(kClass, "loaded", "()Ljava/lang/String;", {}), "NO");
  EXPECT_TRUE(ads.call_void(kClass, "loaded", "()V", {}));
}

// A missing method does nothing (void false, text absent) but the attempt is
// still logged, so a test can tell that the game tried.
TEST(JavaDouble, MissingMethodsAreAbsentButLogged) {
  JavaDouble ads;
  ads.set_answer("height", "50");
  ads.set_missing("height");
  EXPECT_EQ(ads.call_string(kClass, "height", "()Ljava/lang/String;", {}), std::nullopt);
  EXPECT_TRUE(ads.call_void(kClass, "show", "()V", {}));
  EXPECT_EQ(ads.call_string(kClass, "loaded", "()Ljava/lang/String;", {}), "");

  ads.set_missing("*");
  EXPECT_FALSE(ads.call_void(kClass, "show", "()V", {}));
  EXPECT_EQ(ads.call_string(kClass, "loaded", "()Ljava/lang/String;", {}), std::nullopt);
  EXPECT_EQ(ads.methods_called(),
            (std::vector<std::string>{"height", "show", "loaded", "show", "loaded"}));
}

// The observer sees each call as it is made, and may clear the log or call
// again from inside without invalidating what it was handed.
TEST(JavaDouble, ObserverSeesCallsAndMayReenter) {
  JavaDouble ads;
  std::vector<std::string> seen;
  ads.set_observer([&](const JavaDouble::Call& c) {
    seen.push_back(c.method + c.signature);
    if (c.method == "first") {
      ads.clear_calls();
      ads.call_void(kClass, "nested", "(I)V", {7});
      EXPECT_EQ(c.method, "first");
    }
  });
  ads.call_void(kClass, "first", "()V", {});
  ads.call_string(kClass, "second", "()Ljava/lang/String;", {});
  EXPECT_EQ(seen, (std::vector<std::string>{"first()V", "nested(I)V", "second()Ljava/lang/String;"}));
  EXPECT_EQ(ads.methods_called(), (std::vector<std::string>{"nested", "second"}));
}

}  // namespace
