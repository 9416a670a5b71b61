#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/SessionFixture.h"

// Expected records name only the fields that are not zero.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace QuendrixAPI::test {

// `expected` is static, so that its padding is zero too.
template <class Record>
::testing::AssertionResult Carries(const Callback& callback, const Record& expected) {
  if (callback.thread != kPushThread) return ::testing::AssertionFailure() << "came on " << callback.thread;
  const auto* actual = reinterpret_cast<const char*>(&std::any_cast<const Record&>(callback.record));
  const auto [got, wanted] = std::mismatch(actual, actual + sizeof expected, reinterpret_cast<const char*>(&expected));
  if (got == actual + sizeof expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "byte " << got - actual << " is " << int{*got} << ", not " << int{*wanted};
}

// A session with all three extensions, to which the front pushes whatever a test likes.
class PushFixture : public SessionFixture {
 protected:
  void Start(bool pa5457, int resumeType = 1) {
    profile.pa5457 = pa5457;
    UseProfile();
    trader->SubscribePrivateTopic(resumeType);
    trader->LoadExtApi(static_cast<CQXCosSpi*>(&trader), "QXCosApi");
    trader->LoadExtApi(static_cast<CQXOptionSpi*>(&trader), "QXOptionApi");
    trader->LoadExtApi(static_cast<CQXVocSpi*>(&trader), "QXVocApi");
    LogIn();
  }

  // Gives the record the next number of the stream.
  void Push(Row record) { front.Push(record.Set(1, {1, "1," + std::to_string(++sequence)}).AsPush()); }

  // The callbacks of the records pushed since the last call. A question to the user marks their end.
  std::vector<Callback> Settle() {
    constexpr int kMarkNo = 424242;
    front.Push(Row::Topic(15003).Set(5, kMarkNo).Set(8, '2').AsPush());
    std::vector<Callback> seen;
    EXPECT_TRUE(Eventually([&] {
      for (const std::vector<Callback> all = trader.All(); m_settled < all.size();) {
        const Callback& next = all[m_settled++];
        const auto* question = std::any_cast<COSAskSelectRecord>(&next.record);
        if (question != nullptr && question->conditionalOrderNo == kMarkNo) return true;
        if (next.thread == kPushThread) seen.push_back(next);
      }
      return false;
    }));
    return seen;
  }

  std::vector<Callback> CallbacksOf(const Row& record) {
    Push(record);
    return Settle();
  }

  Callback OnlyCallbackOf(const Row& record) {
    const std::vector<Callback> callbacks = CallbacksOf(record);
    EXPECT_EQ(callbacks.size(), 1U);
    return callbacks.at(0);
  }

  static std::vector<std::string> Names(const std::vector<Callback>& callbacks) {
    std::vector<std::string> names;
    names.reserve(callbacks.size());
    for (const Callback& callback : callbacks) names.push_back(callback.name);
    return names;
  }

  int sequence = 0;

 private:
  std::size_t m_settled = 0;
};

class BothEnginesFixture : public PushFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Start(GetParam()); }
};

inline std::string EngineName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "V8" : "V6"; }

}  // namespace QuendrixAPI::test
