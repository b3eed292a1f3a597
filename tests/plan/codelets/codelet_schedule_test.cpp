#include "plan/codelets/codelet_schedule.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Small graphs whose best order is known by hand. Values 0 to inputs - 1
// are inputs; the operations follow in the order they were built.
struct Case {
  const char* name;
  int inputs;
  std::vector<std::pair<int, int>> operations;  // operands; -1: none
  std::vector<std::vector<int>> outputs;
  std::vector<int> order;
};

const Case kCases[] = {
    // Nothing ends early: the order the operations were built in.
    {"a sum of sums", 4, {{0, 1}, {2, 3}, {4, 5}}, {{6}}, {4, 5, 6}},
    // The difference of a butterfly ends both inputs, so it runs before
    // the next butterfly reads two more.
    {"a butterfly's difference", 4, {{0, 1}, {2, 3}, {0, 1}}, {{4}, {5}, {6}}, {4, 6, 5}},
    // An output is stored once both its parts are known: its second part
    // moves up.
    {"an output's second part", 4, {{0, 1}, {2, 3}, {0, 1}}, {{4, 6}, {5}}, {4, 6, 5}},
    // A product (one operand) of a value that dies there.
    {"a product", 4, {{0, 1}, {2, 3}, {4, -1}, {5, -1}}, {{6}, {7}}, {4, 6, 5, 7}},
    // An operand read twice is one operand.
    {"x + x", 1, {{0, 0}}, {{1}}, {1}},
};

TEST(CodeletScheduleTest, OperationsThatEndValuesRunFirst) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<ScheduleValue> values(c.inputs);
    for (ScheduleValue& v : values) v.input = true;
    for (const auto& [a, b] : c.operations) values.push_back({false, a, b});
    EXPECT_EQ(scheduleForRegisters(values, c.outputs), c.order);
  }
}

}  // namespace
