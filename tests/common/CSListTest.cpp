#include <gmock/gmock.h>

#include "common/CSList.h"

namespace QuendrixAPI {
namespace {

using Fields = std::vector<std::string>;

Fields FieldsOf(const CSList& list) {
  Fields fields;
  for (int i = 0; i < list.GetCount(); ++i) {
    fields.emplace_back(list.Text(i));
    EXPECT_EQ(list.GetAt(i), fields.back()) << "field " << i << " is not terminated";
  }
  return fields;
}

TEST(CSList, SplitsAndReadsEmptyOrMissingFieldsAsOneBlank) {
  const std::pair<std::string, Fields> cases[] = {
      {"R|a||b|", {"R", "a", " ", "b", " "}},
      {"", {" "}},
      {"abc", {"abc"}},
      {"||", {" ", " ", " "}},
      {std::string("a|b\0|c", 6), {"a", "b"}},
      {std::string(5000, 'x') + "|y", {std::string(4096, 'x'), "y"}},
  };
  CSList list;
  EXPECT_STREQ(list.GetAt(0), " ");
  for (const auto& [text, fields] : cases) {
    list.Split(text);
    EXPECT_EQ(FieldsOf(list), fields);
    EXPECT_STREQ(list.GetAt(-1), " ");
    EXPECT_STREQ(list.GetAt(list.GetCount()), " ");
  }
}

TEST(CSList, KeepsEveryFieldAsItGrowsAndIsCopied) {
  CSList list("first");
  Fields expected{"first"};
  for (int i = 1; i < 300; ++i) {
    expected.push_back(std::string(i, 'v') + std::to_string(i));
    list.Add(expected.back());
  }
  list.SetAt(expected[100] = "short", 100);
  list.SetAt("ignored", 300);
  list.SetAt("ignored", -1);

  const CSList copy = list;
  CSList assigned("other|fields");
  assigned = list;
  list.Split("gone");
  EXPECT_EQ(FieldsOf(copy), expected);
  EXPECT_EQ(FieldsOf(assigned), expected);
  EXPECT_EQ(FieldsOf(CSList(copy.Join())), expected);
}

TEST(CSList, TakesItsOwnFieldsAsArguments) {
  const std::string big(3000, 'x');
  CSList list(big + "|1,2");
  for (int i = 0; i < 4; ++i) list.Add(list.Text(0));
  EXPECT_EQ(FieldsOf(list), (Fields{big, "1,2", big, big, big, big}));
  list.Split(list.Text(1), ',');
  EXPECT_EQ(FieldsOf(list), (Fields{"1", "2"}));
}

TEST(CSList, JoinsWithinTheBuffer) {
  CSList list("a| b |");
  char buffer[8];
  EXPECT_EQ(list.GetBuff(buffer, sizeof buffer, true), 5u);
  EXPECT_STREQ(buffer, "a|b|");
  EXPECT_EQ(list.GetBuff(buffer, sizeof buffer, false), 8u);
  EXPECT_STREQ(buffer, "a| b | ");
  EXPECT_EQ(list.GetBuff(buffer, 7, false), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(list.GetBuff(nullptr, 8, false), 0u);
  EXPECT_EQ(CSList().GetBuff(buffer, sizeof buffer, false), 0u);

  list.SetAt("", 1);
  list.Add("");
  EXPECT_EQ(list.Join(), "a|| |") << "only a split turns an empty field into a blank";
}

}  // namespace
}  // namespace QuendrixAPI
