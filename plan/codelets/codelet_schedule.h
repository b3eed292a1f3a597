#pragma once
// The order of a codelet's statements. GCC schedules x86 code only after
// register allocation (before it, it only sinks a statement towards its
// use), so the order printed largely decides how many values are live at
// once and therefore what spills: a radix-8 codelet has 16 values live at
// its middle whatever the order, a radix-16 one 32, and every value more
// than the registers hold is a store and a load.

#include <vector>

/// One value of a codelet's graph: an input, read from memory where it is
/// first needed, or an operation on one or two earlier values.
struct ScheduleValue {
  bool input = false;
  int a = -1, b = -1;  // operands of an operation (b may be -1)
};

/// The operations of values (indices of the non-inputs) in an order in
/// which each comes after its operands: an operation that ends more live
/// values than it adds (an input counts as live from its first use; an
/// output group is stored, and its values end, once all of them are known)
/// runs as soon as it can; otherwise the operations keep the order in which
/// they were built, the generator's recursive one, which finishes a
/// sub-transform before it begins the next. outputs: the groups stored
/// together (the two parts of an output).
std::vector<int> scheduleForRegisters(const std::vector<ScheduleValue>& values,
                                      const std::vector<std::vector<int>>& outputs);
