/*
 * Checks dictionaries that store a constructor per key and run it when the key is first read. The
 * typed tests run the same expectations over three dictionary kinds, with a small adapter per kind
 * turning a number into a value and back, and call counters showing when constructors run. The
 * remaining tests cover where the kinds differ: a null pointer counts as not built yet, while a
 * plain zero is kept. Errors are compared as whole texts, including the inner error that a failed
 * read wraps.
 */
#include "framework/services/LazyDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "framework/services/LazyTexture2DCache.h"

namespace Corvane::Framework::Services {
namespace {

constexpr const char* kMissingKeyError =
    "KeyNotFoundException: The given key was not present in the dictionary.";

/// The error text the call ends with (kind, message and inner errors), or "" when it returns.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (...) {
    // Has to be called inside the handler, because std::current_exception is null once the catch
    // block has ended.
    return engine::ExceptionToString(std::current_exception());
  }
  return "";
}

// A failed read wraps its cause: key "ghost" gives "Exception: Failed returning item for key
// ghost. ---> " followed by the text of the inner error.
std::string ReadFailure(const std::string& key, const std::string& inner) {
  return "Exception: Failed returning item for key " + key + ". ---> " + inner;
}

// How each dictionary under test makes a value from a number and reads the number back.
struct SharedInts {
  using Dictionary = LazyDictionary<std::string, std::shared_ptr<int>>;
  static std::shared_ptr<int> Make(int n) { return std::make_shared<int>(n); }
  static int Read(const std::shared_ptr<int>& value) { return *value; }
};
struct PlainInts {
  using Dictionary = LazyValueDictionary<std::string, int>;
  static int Make(int n) { return n; }
  static int Read(int value) { return value; }
};
// The number travels as the texture's width, which is how Read recovers it.
struct Textures {
  using Dictionary = LazyTexture2DCache;
  static std::shared_ptr<const engine::Texture2D> Make(int n) {
    auto texture = std::make_shared<engine::Texture2D>();
    texture->name = "page";
    texture->width = n;
    return texture;
  }
  static int Read(const std::shared_ptr<const engine::Texture2D>& value) { return value->width; }
};

// The tests reach these members through this->, because the base class depends on the type
// parameter and plain names would not be looked up in it.
template <class Kind>
class LazyDictionaryKinds : public ::testing::Test {
 protected:
  typename Kind::Dictionary dictionary;

  /// Registers the key with a constructor that counts its calls and returns Make(n).
  void AddCounted(const std::string& key, int n, int& calls) {
    // The number is copied but the counter is held by reference, since the constructor runs at a
    // later read. The counter must therefore outlive the last read of the dictionary.
    dictionary.Add(key, [n, &calls] {
      ++calls;
      return Kind::Make(n);
    });
  }
};

// GoogleTest calls GetName for each type to label its instantiation; a type matching neither check
// falls through to the texture cache name.
struct KindNames {
  template <class Kind>
  static std::string GetName(int) {
    if constexpr (std::is_same_v<Kind, SharedInts>) return "LazyDictionary";
    if constexpr (std::is_same_v<Kind, PlainInts>) return "LazyValueDictionary";
    return "LazyTexture2DCache";
  }
};

using Kinds = ::testing::Types<SharedInts, PlainInts, Textures>;
TYPED_TEST_SUITE(LazyDictionaryKinds, Kinds, KindNames);

// Two keys are used so that reading "a" can be seen not to build "b", and the other way round.
TYPED_TEST(LazyDictionaryKinds, BuildsEachValueOnItsFirstReadOnly) {
  int aCalls = 0;
  int bCalls = 0;
  this->AddCounted("a", 7, aCalls);
  this->AddCounted("b", 9, bCalls);
  EXPECT_EQ(aCalls, 0);
  EXPECT_EQ(bCalls, 0);

  EXPECT_EQ(TypeParam::Read(this->dictionary["a"]), 7);
  EXPECT_EQ(TypeParam::Read(this->dictionary["a"]), 7);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);

  EXPECT_EQ(TypeParam::Read(this->dictionary["b"]), 9);
  EXPECT_EQ(bCalls, 1);
  EXPECT_EQ(aCalls, 1);
}

TYPED_TEST(LazyDictionaryKinds, AnUnregisteredKeyFailsWithTheMissingKeyInside) {
  int calls = 0;
  this->AddCounted("a", 1, calls);
  EXPECT_EQ(ErrorOf([this] { this->dictionary["ghost"]; }), ReadFailure("ghost", kMissingKeyError));
  EXPECT_EQ(calls, 0);
}

TYPED_TEST(LazyDictionaryKinds, AKeyAddedTwiceIsRefusedAndKeepsItsFirstConstructor) {
  int firstCalls = 0;
  int secondCalls = 0;
  this->AddCounted("a", 1, firstCalls);
  // The refused Add must leave the stored entry alone: the read below gives 1 from the first
  // constructor, and the second one is never called.
  const std::string refusal = ErrorOf([this, &secondCalls] { this->AddCounted("a", 2, secondCalls); });
  EXPECT_EQ(refusal, "ArgumentException: An item with the same key has already been added. Key: a");

  EXPECT_EQ(TypeParam::Read(this->dictionary["a"]), 1);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
}

TYPED_TEST(LazyDictionaryKinds, AConstructorThatThrowsIsReportedAndRunsAgainOnTheNextRead) {
  int calls = 0;
  this->dictionary.Add("a", [&calls] {
    // A failure is not remembered. The first read throws, the second builds 3 and the third
    // returns the kept value, which makes two calls for three reads.
    if (++calls == 1) throw engine::InvalidOperationException("not loaded yet");
    return TypeParam::Make(3);
  });

  EXPECT_EQ(ErrorOf([this] { this->dictionary["a"]; }),
            ReadFailure("a", "InvalidOperationException: not loaded yet"));
  EXPECT_EQ(TypeParam::Read(this->dictionary["a"]), 3);
  EXPECT_EQ(TypeParam::Read(this->dictionary["a"]), 3);
  EXPECT_EQ(calls, 2);
}

TEST(LazyDictionary, AConstructorThatReturnsNullRunsAgainOnTheNextRead) {
  LazyDictionary<int, std::shared_ptr<std::string>> names;
  int calls = 0;
  names.Add(4, [&calls]() -> std::shared_ptr<std::string> {
    // Null is handed to the caller but not kept. Reads one and two get null, the third builds
    // "fourth", and the fourth returns that same pointer, so the count stops at 3.
    if (++calls < 3) return nullptr;
    return std::make_shared<std::string>("fourth");
  });

  EXPECT_EQ(names[4], nullptr);
  EXPECT_EQ(names[4], nullptr);
  const auto built = names[4];
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(*built, "fourth");
  EXPECT_EQ(names[4], built);
  EXPECT_EQ(calls, 3);
}

// Zero is a real value here. If it were taken for "not built", as null is for pointer values, the
// second read would raise the count to 2.
TEST(LazyValueDictionary, AnEmptyLookingValueIsKeptAndBuiltOnce) {
  LazyValueDictionary<std::string, int> counts;
  int calls = 0;
  counts.Add("zero", [&calls] {
    ++calls;
    return 0;
  });

  EXPECT_EQ(counts["zero"], 0);
  EXPECT_EQ(counts["zero"], 0);
  EXPECT_EQ(calls, 1);
}

TEST(LazyDictionaries, RefuseNullKeysAndConstructorsAndRegisterNothing) {
  using Handle = std::shared_ptr<const std::string>;
  // Pointer keys make it possible to pass a null key, which a std::string key cannot express. The
  // two dictionary types refuse it with different errors, so both are listed.
  LazyDictionary<Handle, std::shared_ptr<int>> byHandle;
  LazyValueDictionary<Handle, int> valuesByHandle;
  LazyValueDictionary<std::string, int> valuesByName;
  const Handle nullKey;
  const Handle key = std::make_shared<const std::string>("k");
  const auto makeInt = [] { return std::make_shared<int>(1); };
  const auto makeValue = [] { return 1; };

  struct Case {
    const char* what;
    std::function<void()> add;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"reference values, null key", [&] { byHandle.Add(nullKey, makeInt); },
       "ArgumentNullException: Value cannot be null. (Parameter 'key')"},
      {"reference values, null constructor", [&] { byHandle.Add(key, nullptr); },
       "ArgumentNullException: Value cannot be null. (Parameter 'constructor')"},
      {"plain values, null key", [&] { valuesByHandle.Add(nullKey, makeValue); },
       "ArgumentException: Name of property is null"},
      {"plain values, null constructor", [&] { valuesByName.Add("speed", nullptr); },
       "ArgumentException: Constructor of speed is null."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.add), c.error);
  }

  // Reading the keys whose Add was refused must report them as missing, which shows nothing was
  // stored. For the pointer key only the inner error is searched for, since the test does not fix
  // how such a key is printed.
  EXPECT_NE(ErrorOf([&] { byHandle[key]; }).find(kMissingKeyError), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { valuesByName["speed"]; }), ReadFailure("speed", kMissingKeyError));
}

}  // namespace
}  // namespace Corvane::Framework::Services
