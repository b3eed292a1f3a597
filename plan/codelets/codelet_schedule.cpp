#include "plan/codelets/codelet_schedule.h"

#include <algorithm>
#include <utility>

namespace {

// The state of an order being built: which values are known (an operation
// run, an input read), how many uses each has left, which groups are
// stored.
class Liveness {
 public:
  Liveness(const std::vector<ScheduleValue>& values, const std::vector<std::vector<int>>& outputs)
      : values_(values), outputs_(outputs), remaining_(values.size(), 0),
        known_(values.size(), false), groupsOf_(values.size()), stored_(outputs.size(), false) {
    for (const ScheduleValue& v : values) {
      if (v.input) continue;
      if (v.a >= 0) ++remaining_[v.a];
      if (v.b >= 0) ++remaining_[v.b];
    }
    for (size_t g = 0; g < outputs.size(); ++g)
      for (int x : outputs[g]) {
        ++remaining_[x];
        groupsOf_[x].push_back(static_cast<int>(g));
      }
  }

  // The uses of c's operands and of the values of the groups c completes,
  // each value with the number of uses it loses.
  std::vector<std::pair<int, int>> usesEnded(int c) const {
    std::vector<std::pair<int, int>> ended;
    const auto use = [&](int x) {
      for (auto& e : ended)
        if (e.first == x) {
          ++e.second;
          return;
        }
      ended.push_back({x, 1});
    };
    const ScheduleValue& v = values_[c];
    if (v.a >= 0) use(v.a);
    if (v.b >= 0) use(v.b);
    for (int g : groupsOf_[c])
      if (completes(g, c))
        for (int x : outputs_[g]) use(x);
    return ended;
  }

  // Live values added by running c next: its unread inputs, itself, less
  // the values whose last use it is.
  int growth(int c) const {
    int grows = 1;
    for (const auto& [x, uses] : usesEnded(c)) {
      if (x != c && !known_[x]) ++grows;  // an input read here
      if (remaining_[x] == uses) --grows;
    }
    return grows;
  }

  void run(int c) {
    const std::vector<std::pair<int, int>> ended = usesEnded(c);
    for (int g : groupsOf_[c])
      if (completes(g, c)) stored_[g] = true;
    for (const auto& [x, uses] : ended) {
      known_[x] = true;
      remaining_[x] -= uses;
    }
    known_[c] = true;
  }

  // Groups of inputs alone are stored before any operation.
  void storeInputGroups() {
    for (size_t g = 0; g < outputs_.size(); ++g) {
      bool inputs = true;
      for (int x : outputs_[g]) inputs = inputs && values_[x].input;
      if (!inputs) continue;
      stored_[g] = true;
      for (int x : outputs_[g]) --remaining_[x];
    }
  }

 private:
  // Whether group g is complete once c is known.
  bool completes(int g, int c) const {
    if (stored_[g]) return false;
    for (int x : outputs_[g])
      if (x != c && !values_[x].input && !known_[x]) return false;
    return true;
  }

  const std::vector<ScheduleValue>& values_;
  const std::vector<std::vector<int>>& outputs_;
  std::vector<int> remaining_;
  std::vector<bool> known_;
  std::vector<std::vector<int>> groupsOf_;
  std::vector<bool> stored_;
};

}  // namespace

std::vector<int> scheduleForRegisters(const std::vector<ScheduleValue>& values,
                                      const std::vector<std::vector<int>>& outputs) {
  const int n = static_cast<int>(values.size());
  Liveness state(values, outputs);
  state.storeInputGroups();
  std::vector<int> waiting(n, 0);
  std::vector<std::vector<int>> users(n);
  std::vector<int> ready;  // kept in the order the values were built
  for (int x = 0; x < n; ++x) {
    const ScheduleValue& v = values[x];
    if (v.input) continue;
    const int operands[2] = {v.a, v.b == v.a ? -1 : v.b};
    for (int operand : operands) {
      if (operand < 0 || values[operand].input) continue;
      ++waiting[x];
      users[operand].push_back(x);
    }
    if (waiting[x] == 0) ready.push_back(x);
  }
  std::vector<int> order;
  while (!ready.empty()) {
    size_t next = 0;
    for (size_t i = 0; i < ready.size(); ++i)
      if (state.growth(ready[i]) < 0) {
        next = i;
        break;
      }
    const int c = ready[next];
    ready.erase(ready.begin() + static_cast<long>(next));
    state.run(c);
    order.push_back(c);
    for (int user : users[c])
      if (--waiting[user] == 0) ready.insert(std::lower_bound(ready.begin(), ready.end(), user), user);
  }
  return order;
}
