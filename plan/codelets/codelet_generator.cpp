/*
 * Builds the DFT of size n as a graph of real-valued nodes and turns it into C statements, or only
 * counts its operations. The recursion in dft adds nodes through Graph, whose arithmetic folds and
 * shares them, so the cost of a factorization is known only after it has been built. What the
 * outputs do not reach stays in the graph but is neither counted nor printed. For text, the
 * reachable nodes are renumbered for scheduleForRegisters, and the order it returns fixes the
 * names of the temporaries and the positions recorded for inputs and outputs.
 */
#include "plan/codelets/codelet_generator.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

#include "plan/codelets/codelet_schedule.h"
#include "plan/numbers.h"

namespace {

// One real value of the graph. Node 0 is the constant zero.
struct Node {
  enum Kind { kZero, kInput, kAdd, kSub, kMul, kNeg } kind;
  int a = -1, b = -1;  // operands
  double c = 0;        // the factor of kMul, always positive
  int input = -1;      // kInput: 2*j for the real part of input j, 2*j+1 imaginary
};

// Nodes are referred to by id and never change once added. An operand is always added before the
// node that uses it, so ascending ids are a valid evaluation order; generateCodelet relies on
// this.
class Graph {
 public:
  Graph() { nodes_.push_back({Node::kZero}); }

  int zero() const { return 0; }
  int input(int index) { return intern({Node::kInput, -1, -1, 0, index}); }

  // A difference is negated by swapping its operands, so kNeg only ever wraps an input, a sum or a
  // product. As add, sub and mul also strip signs from their operands, a kNeg node is never an
  // operand: it can only be an output.
  int neg(int x) {
    const Node& n = nodes_[x];
    if (n.kind == Node::kZero) return x;
    if (n.kind == Node::kNeg) return n.a;
    if (n.kind == Node::kSub) return sub(n.b, n.a);
    return intern({Node::kNeg, x});
  }

  int add(int x, int y) {
    if (isZero(x)) return y;
    if (isZero(y)) return x;
    if (isNeg(x) && isNeg(y)) return neg(add(nodes_[x].a, nodes_[y].a));
    if (isNeg(y)) return sub(x, nodes_[y].a);
    if (isNeg(x)) return sub(y, nodes_[x].a);
    // Ordering the operands gives x + y and y + x the same key in intern, so they become one node.
    if (x > y) std::swap(x, y);
    return intern({Node::kAdd, x, y});
  }

  int sub(int x, int y) {
    if (isZero(y)) return x;
    if (isZero(x)) return neg(y);
    if (x == y) return zero();
    if (isNeg(y)) return add(x, nodes_[y].a);
    if (isNeg(x)) return neg(add(nodes_[x].a, y));
    return intern({Node::kSub, x, y});
  }

  int mul(double c, int x) {
    if (c == 0 || isZero(x)) return zero();
    if (isNeg(x)) return mul(-c, nodes_[x].a);
    if (nodes_[x].kind == Node::kMul) return mul(c * nodes_[x].c, nodes_[x].a);
    if (c == 1) return x;
    if (c == -1) return neg(x);
    // The sign moves outside so that factors stay positive: -0.5 * x becomes the negation of 0.5 *
    // x and shares the product that a plain 0.5 * x uses.
    if (c < 0) return neg(mul(-c, x));
    return intern({Node::kMul, x, -1, c});
  }

  // The reference points into nodes_ and is invalidated when a new node makes the vector grow, so
  // hold it only while nothing is being added.
  const Node& node(int x) const { return nodes_[x]; }
  int size() const { return static_cast<int>(nodes_.size()); }

 private:
  bool isZero(int x) const { return nodes_[x].kind == Node::kZero; }
  bool isNeg(int x) const { return nodes_[x].kind == Node::kNeg; }

  // Returns the existing id when kind, operands, factor and input index all match. Factors are
  // compared exactly, so two constants that differ in the last bit give two products.
  int intern(const Node& n) {
    const auto key = std::make_tuple(static_cast<int>(n.kind), n.a, n.b, n.c, n.input);
    const auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    nodes_.push_back(n);
    const int id = static_cast<int>(nodes_.size()) - 1;
    index_.emplace(key, id);
    return id;
  }

  std::vector<Node> nodes_;
  std::map<std::tuple<int, int, int, double, int>, int> index_;
};

// A complex value as the node ids of its two parts; it means something only together with the
// graph that issued the ids, or a copy of it.
struct Cx {
  int re, im;
};

Cx cadd(Graph& g, Cx x, Cx y) { return {g.add(x.re, y.re), g.add(x.im, y.im)}; }
Cx csub(Graph& g, Cx x, Cx y) { return {g.sub(x.re, y.re), g.sub(x.im, y.im)}; }

// exp(-2 pi i t / n), with the exact values where the angle is a multiple of
// pi/4 so that those products fold.
void unitRoot(long t, long n, double& c, double& s) {
  t %= n;
  // For t = 3, n = 12 the octant is 24 / 12 = 2, giving exactly (0, -1), where a computed cosine
  // could leave a tiny residue that would not fold. Both tables take the same h, so the test for
  // |c| == |s| in cmulConst holds exactly.
  if ((8 * t) % n == 0) {
    static const double h = std::sqrt(0.5);
    static const double kC[8] = {1, h, 0, -h, -1, -h, 0, h};
    static const double kS[8] = {0, -h, -1, -h, 0, h, 1, h};
    const long octant = 8 * t / n;
    c = kC[octant];
    s = kS[octant];
    return;
  }
  const long double pi = 3.141592653589793238462643383279502884L;
  const long double angle = -2.0L * pi * static_cast<long double>(t) / static_cast<long double>(n);
  c = static_cast<double>(std::cos(angle));
  s = static_cast<double>(std::sin(angle));
}

// x times the constant c + i s; a factor with |c| == |s| costs two
// multiplications instead of four.
Cx cmulConst(Graph& g, Cx x, double c, double s) {
  if (s == 0) return {g.mul(c, x.re), g.mul(c, x.im)};
  // A purely imaginary factor swaps the parts. With s = -1 the result is (x.im, -x.re), and mul
  // folds both factors away.
  if (c == 0) return {g.mul(-s, x.im), g.mul(s, x.re)};
  if (std::fabs(c) == std::fabs(s)) {
    const double h = std::fabs(c);
    // The sum or difference is formed first and scaled once per part. For c = h, s = -h the result
    // is h * (re + im) and h * (im - re).
    const int re = c > 0 ? (s > 0 ? g.sub(x.re, x.im) : g.add(x.re, x.im))
                         : (s > 0 ? g.neg(g.add(x.re, x.im)) : g.sub(x.im, x.re));
    const int im = c > 0 ? (s > 0 ? g.add(x.im, x.re) : g.sub(x.im, x.re))
                         : (s > 0 ? g.sub(x.re, x.im) : g.neg(g.add(x.im, x.re)));
    return {g.mul(h, re), g.mul(h, im)};
  }
  return {g.sub(g.mul(c, x.re), g.mul(s, x.im)), g.add(g.mul(c, x.im), g.mul(s, x.re))};
}

// Declared ahead because the two splitting functions below call back into it for their factors,
// which are smaller than n, so the recursion ends at primes or size 1.
std::vector<Cx> dft(Graph& g, const std::vector<Cx>& x);

// A prime size: inputs paired as x[j] +- x[p-j], so each cosine and sine is
// applied to a sum once.
std::vector<Cx> primeDft(Graph& g, const std::vector<Cx>& x) {
  const int p = static_cast<int>(x.size());
  if (p == 2) return {cadd(g, x[0], x[1]), csub(g, x[0], x[1])};
  const int half = (p - 1) / 2;
  // Element 0 stays unused so that j indexes the pair x[j], x[p - j] directly.
  std::vector<Cx> sum(half + 1), diff(half + 1);
  Cx total = x[0];
  for (int j = 1; j <= half; ++j) {
    sum[j] = cadd(g, x[j], x[p - j]);
    diff[j] = csub(g, x[j], x[p - j]);
    total = cadd(g, total, sum[j]);
  }
  std::vector<Cx> out(p);
  out[0] = total;
  // For 5 the cosine parts share their sum and difference:
  // x0 + c1 s1 + c2 s2 and x0 + c2 s1 + c1 s2.
  Cx t5[3];
  if (p == 5) {
    double c1, c2, s;
    unitRoot(1, 5, c1, s);
    unitRoot(2, 5, c2, s);
    const Cx both = cadd(g, sum[1], sum[2]), apart = csub(g, sum[1], sum[2]);
    // With c1 about 0.309 and c2 about -0.809 the two factors are -0.25 and 0.559. Their sum gives
    // back c1 and their difference c2, so each part needs two cosine products instead of four.
    const Cx mean = cadd(g, x[0], {g.mul((c1 + c2) / 2, both.re), g.mul((c1 + c2) / 2, both.im)});
    const Cx spread = {g.mul((c1 - c2) / 2, apart.re), g.mul((c1 - c2) / 2, apart.im)};
    t5[1] = cadd(g, mean, spread);
    t5[2] = csub(g, mean, spread);
    // Replaces the total built above by one that reuses the sum already needed for the mean; the
    // additions only the old total needed are then unreachable and cost nothing.
    out[0] = cadd(g, x[0], both);
  }
  for (int k = 1; k <= half; ++k) {
    Cx t = x[0];
    Cx u = {g.zero(), g.zero()};
    for (int j = 1; j <= half; ++j) {
      double c, s;
      unitRoot(static_cast<long>(j) * k, p, c, s);  // s = -sin
      if (p != 5) t = cadd(g, t, {g.mul(c, sum[j].re), g.mul(c, sum[j].im)});
      u = cadd(g, u, {g.mul(-s, diff[j].re), g.mul(-s, diff[j].im)});
    }
    if (p == 5) t = t5[k];
    // X[k] = t - i u, X[p-k] = t + i u
    out[k] = {g.add(t.re, u.im), g.sub(t.im, u.re)};
    out[p - k] = {g.sub(t.re, u.im), g.add(t.im, u.re)};
  }
  return out;
}

// n = n1 * n2 by decimation in time: n2 DFTs of size n1, twiddles, n1 DFTs
// of size n2.
std::vector<Cx> splitDft(Graph& g, const std::vector<Cx>& x, int n1) {
  const int n = static_cast<int>(x.size());
  const int n2 = n / n1;
  std::vector<std::vector<Cx>> inner(n2);
  for (int j2 = 0; j2 < n2; ++j2) {
    std::vector<Cx> column(n1);
    // Takes every n2-th input from j2 on: for n = 8 and n1 = 2, column 1 is x[1], x[5].
    for (int j1 = 0; j1 < n1; ++j1) column[j1] = x[n2 * j1 + j2];
    inner[j2] = dft(g, column);
    // Row k1 = 0 is skipped because its factor is 1; for j2 = 0 the factor is also 1 and folds in
    // mul.
    for (int k1 = 1; k1 < n1; ++k1) {
      double c, s;
      unitRoot(static_cast<long>(j2) * k1, n, c, s);
      inner[j2][k1] = cmulConst(g, inner[j2][k1], c, s);
    }
  }
  std::vector<Cx> out(n);
  for (int k1 = 0; k1 < n1; ++k1) {
    std::vector<Cx> row(n2);
    for (int j2 = 0; j2 < n2; ++j2) row[j2] = inner[j2][k1];
    const std::vector<Cx> y = dft(g, row);
    for (int k2 = 0; k2 < n2; ++k2) out[k1 + n1 * k2] = y[k2];
  }
  return out;
}

// n = n1 * n2 with coprime factors by the prime-factor mapping: the input
// index is n2*j1 + n1*j2 and the output index the k with k = k1 mod n1 and
// k = k2 mod n2, so no twiddle factors are needed.
std::vector<Cx> primeFactorDft(Graph& g, const std::vector<Cx>& x, int n1) {
  const int n = static_cast<int>(x.size());
  const int n2 = n / n1;
  std::vector<std::vector<Cx>> inner(n2);
  for (int j2 = 0; j2 < n2; ++j2) {
    std::vector<Cx> column(n1);
    // For n = 6 and n1 = 2, column 1 reads x[2], x[5] and column 2 reads x[4], x[1]; the modulo
    // wraps the last index from 7.
    for (int j1 = 0; j1 < n1; ++j1) column[j1] = x[(n2 * j1 + n1 * j2) % n];
    inner[j2] = dft(g, column);
  }
  std::vector<Cx> out(n);
  for (int k1 = 0; k1 < n1; ++k1) {
    std::vector<Cx> row(n2);
    for (int j2 = 0; j2 < n2; ++j2) row[j2] = inner[j2][k1];
    const std::vector<Cx> y = dft(g, row);
    for (int k2 = 0; k2 < n2; ++k2) {
      // Coprime factors guarantee exactly one match below n: for 2 and 3, k1 = 1 and k2 = 2 give k
      // = 5. With a common factor some pairs have no match and the search would not end, so
      // callers must check gcd first.
      int k = 0;
      while (k % n1 != k1 || k % n2 != k2) ++k;
      out[k] = y[k2];
    }
  }
  return out;
}

int gcd(int a, int b) { return b == 0 ? a : gcd(b, a % b); }

struct Count {
  int additions = 0, multiplications = 0, negations = 0;
};

Count countReachable(const Graph& g, const std::vector<Cx>& out, std::vector<bool>* used,
                     bool imaginaryOnly = false);

// The split of a composite size with the fewest operations on the given
// inputs, found by trying every divisor.
std::vector<Cx> dft(Graph& g, const std::vector<Cx>& x) {
  const int n = static_cast<int>(x.size());
  if (n == 1) return x;
  if (isPrime(n)) return primeDft(g, x);
  int best = -1;
  int bestCost = 0;
  bool bestCoprime = false;
  for (int n1 = 2; n1 < n; ++n1) {
    if (n % n1 != 0) continue;
    for (const bool coprimeMapping : {false, true}) {
      if (coprimeMapping && gcd(n1, n / n1) != 1) continue;
      // Each candidate is built in a copy, so rejected ones leave no nodes in g. The copy keeps
      // all ids, which is why x can be used in it unchanged.
      Graph trial = g;
      const std::vector<Cx> out =
          coprimeMapping ? primeFactorDft(trial, x, n1) : splitDft(trial, x, n1);
      // Counts everything the outputs reach, including work already behind x, so sharing with that
      // work is credited. Negations are left out of the cost.
      const Count count = countReachable(trial, out, nullptr);
      const int cost = count.additions + count.multiplications;
      // The strict comparison keeps the first candidate on a tie: the smaller n1, and the plain
      // split before the coprime one.
      if (best < 0 || cost < bestCost) {
        best = n1;
        bestCost = cost;
        bestCoprime = coprimeMapping;
      }
    }
  }
  // Only the winner is built again, this time in the caller's graph.
  return bestCoprime ? primeFactorDft(g, x, best) : splitDft(g, x, best);
}

// Marks nodes backwards from the outputs, so a shared value counts once. If used is given, it
// receives one flag per node id.
Count countReachable(const Graph& g, const std::vector<Cx>& out, std::vector<bool>* used,
                     bool imaginaryOnly) {
  std::vector<bool> mark(g.size(), false);
  std::function<void(int)> visit = [&](int x) {
    if (mark[x]) return;
    mark[x] = true;
    const Node& n = g.node(x);
    if (n.a >= 0) visit(n.a);
    if (n.b >= 0) visit(n.b);
  };
  for (const Cx& z : out) {
    if (!imaginaryOnly) visit(z.re);
    visit(z.im);
  }
  Count count;
  for (int x = 0; x < g.size(); ++x) {
    if (!mark[x]) continue;
    switch (g.node(x).kind) {
      case Node::kAdd:
      case Node::kSub: ++count.additions; break;
      case Node::kMul: ++count.multiplications; break;
      case Node::kNeg: ++count.negations; break;
      default: break;
    }
  }
  if (used != nullptr) *used = mark;
  return count;
}

std::string constantText(double c) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", c);
  std::string s = text;
  // A whole number such as 3 prints without a point and would be an integer literal in C, so it
  // becomes 3.0. Seventeen significant digits are enough to read the same double back.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::vector<Cx> buildInputs(Graph& g, int n, bool realInput) {
  std::vector<Cx> x(n);
  for (int j = 0; j < n; ++j) x[j] = {g.input(2 * j), realInput ? g.zero() : g.input(2 * j + 1)};
  return x;
}

// The inputs by their names, an empty name the zero.
std::vector<Cx> buildInputs(Graph& g, const std::vector<std::string>& inRe,
                            const std::vector<std::string>& inIm) {
  // Inputs are told apart by index, not by name, so equal names at two indices are still two
  // nodes.
  std::vector<Cx> x(inRe.size());
  for (size_t j = 0; j < x.size(); ++j) {
    const int re = inRe[j].empty() ? g.zero() : g.input(2 * static_cast<int>(j));
    x[j] = {re, inIm[j].empty() ? g.zero() : g.input(2 * static_cast<int>(j) + 1)};
  }
  return x;
}

}  // namespace

Codelet generateCodelet(int n, const std::vector<std::string>& inRe,
                        const std::vector<std::string>& inIm, const std::string& prefix,
                        bool imaginaryOnly) {
  assert(static_cast<int>(inRe.size()) == n && static_cast<int>(inIm.size()) == n);
  Graph g;
  const std::vector<Cx> out = dft(g, buildInputs(g, inRe, inIm));
  std::vector<bool> used;
  const Count count = countReachable(g, out, &used, imaginaryOnly);

  // The scheduler sees the inputs and the operations; a negation is its
  // operand's name with a sign, and the zero no value at all.
  std::vector<int> value(g.size(), -1);  // node -> scheduled value
  std::vector<int> node;                 // scheduled value -> node
  std::vector<ScheduleValue> values;
  // Gives the scheduled number of the value behind any sign, or -1 for the zero.
  const auto resolved = [&](int x) {
    while (g.node(x).kind == Node::kNeg) x = g.node(x).a;
    return value[x];
  };
  // Ascending ids ensure that the operands already have their scheduled numbers when v.a and v.b
  // are looked up.
  for (int x = 1; x < g.size(); ++x) {
    if (!used[x] || g.node(x).kind == Node::kNeg) continue;
    const Node& nd = g.node(x);
    ScheduleValue v;
    v.input = nd.kind == Node::kInput;
    if (!v.input) {
      v.a = resolved(nd.a);
      if (nd.b >= 0) v.b = resolved(nd.b);
    }
    value[x] = static_cast<int>(values.size());
    node.push_back(x);
    values.push_back(v);
  }
  std::vector<std::vector<int>> groups;
  // The nonzero parts of one output form a group, letting the scheduler treat them as stored
  // together.
  for (const Cx& z : out) {
    std::vector<int> group;
    for (int part : {imaginaryOnly ? 0 : z.re, z.im})
      if (part != 0 && resolved(part) >= 0) group.push_back(resolved(part));
    if (!group.empty()) groups.push_back(group);
  }
  const std::vector<int> order = scheduleForRegisters(values, groups);

  // Each operation becomes a temporary; inputs are referred to by name.
  std::vector<std::string> name(g.size());
  name[0] = "0.0";
  Codelet codelet;
  codelet.inputUsed.assign(2 * n, false);
  codelet.inputFirstUse.assign(2 * n, -1);
  for (int x = 1; x < g.size(); ++x)
    if (used[x] && g.node(x).kind == Node::kInput) {
      codelet.inputUsed[g.node(x).input] = true;
      name[x] = g.node(x).input % 2 == 0 ? inRe[g.node(x).input / 2] : inIm[g.node(x).input / 2];
    }
  // position[x]: the statements written when x is known.
  std::vector<int> position(g.size(), 0);
  // Removing one sign is enough, since a negation never wraps another.
  const auto named = [&](int x) {
    if (g.node(x).kind != Node::kNeg) return name[x];
    return "-" + name[g.node(x).a];
  };
  const auto read = [&](int x, int at) {
    while (g.node(x).kind == Node::kNeg) x = g.node(x).a;
    if (g.node(x).kind != Node::kInput) return;
    int& first = codelet.inputFirstUse[g.node(x).input];
    if (first < 0 || at < first) first = at;
  };
  for (int v : order) {
    const int x = node[v];
    const Node& nd = g.node(x);
    std::string text;
    if (nd.kind == Node::kAdd) text = named(nd.a) + " + " + named(nd.b);
    if (nd.kind == Node::kSub) text = named(nd.a) + " - " + named(nd.b);
    if (nd.kind == Node::kMul) text = constantText(nd.c) + " * " + named(nd.a);
    // Reads are noted before the statement is appended, so the position is its own zero-based
    // index. An output ready after two statements notes 2 as well, the same as the third statement
    // does.
    read(nd.a, static_cast<int>(codelet.statements.size()));
    if (nd.b >= 0) read(nd.b, static_cast<int>(codelet.statements.size()));
    name[x] = prefix + std::to_string(codelet.statements.size());
    codelet.statements.push_back({name[x], text});
    // Taken after appending: the value of statement 0 is known after 1 statement, while inputs and
    // the zero keep 0.
    position[x] = static_cast<int>(codelet.statements.size());
  }
  // Negations were not scheduled, so they are known as soon as their operand is.
  for (int x = 1; x < g.size(); ++x)
    if (used[x] && g.node(x).kind == Node::kNeg) position[x] = position[g.node(x).a];
  for (const Cx& z : out) {
    if (!imaginaryOnly) codelet.outputRe.push_back(named(z.re));
    codelet.outputIm.push_back(named(z.im));
    const int ready = std::max(imaginaryOnly ? 0 : position[z.re], position[z.im]);
    codelet.readyAfter.push_back(ready);
    if (!imaginaryOnly) read(z.re, ready);
    read(z.im, ready);
  }
  codelet.additions = count.additions;
  codelet.multiplications = count.multiplications;
  codelet.negations = count.negations;
  return codelet;
}

// Skips scheduling and text, leaving all other fields at their defaults. For n = 2 it counts four
// additions with complex inputs and two with real ones.
Codelet countCodelet(int n, bool realInput) {
  Graph g;
  const std::vector<Cx> out = dft(g, buildInputs(g, n, realInput));
  const Count count = countReachable(g, out, nullptr);
  Codelet codelet;
  codelet.additions = count.additions;
  codelet.multiplications = count.multiplications;
  codelet.negations = count.negations;
  return codelet;
}
