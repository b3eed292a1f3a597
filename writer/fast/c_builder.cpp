#include "writer/fast/c_builder.h"

void CBuilder::line(int depth, std::string_view text) {
  text_.append(depth, '\t');
  text_ += text;
  text_ += '\n';
}

void CBuilder::declare(int depth, const std::string& name, const std::string& value) {
  line(depth, flavour_.type + " " + name + " = " + value + ";");
}

void CBuilder::declareBoth(int depth, const std::pair<std::string, std::string>& first,
                           const std::pair<std::string, std::string>& second) {
  line(depth, flavour_.type + " " + first.first + " = " + first.second + ", " + second.first +
                  " = " + second.second + ";");
}

void CBuilder::assign(int depth, const std::string& target, const std::string& value) {
  line(depth, target + " = " + value + ";");
}

void CBuilder::assign(int depth, const ComplexText& target, const ComplexText& value) {
  assign(depth, target.re, value.re);
  assign(depth, target.im, value.im);
}

void CBuilder::loop(int depth, const std::string& var, long begin, long end,
                    const std::function<void(int)>& body) {
  const long count = end - begin;
  if (count <= 0) return;
  const long even = count - count % 2;
  if (even > 0) {
    line(depth, "for (long " + var + " = " + str(begin) + "; " + var + " < " + str(begin + even) +
                    "; " + var + "++) {");
    body(depth + 1);
    line(depth, "}");
  }
  if (even < count) {
    line(depth, "{");
    line(depth + 1, "const long " + var + " = " + str(end - 1) + ";");
    body(depth + 1);
    line(depth, "}");
  }
}

void CBuilder::block(int depth, const std::function<void(int)>& body) {
  line(depth, "{");
  body(depth + 1);
  line(depth, "}");
}

std::string str(long v) { return std::to_string(v); }

std::string affine(std::initializer_list<std::pair<std::string, long>> terms, long constant) {
  std::string text;
  for (const auto& [name, factor] : terms) {
    if (factor == 0 || name.empty()) continue;
    if (!text.empty()) text += " + ";
    text += factor == 1 ? name : str(factor) + "*" + name;
  }
  if (constant != 0 || text.empty()) {
    if (!text.empty()) text += " + ";
    text += str(constant);
  }
  return text;
}

std::string operand(const std::string& expression) {
  return expression[0] == '-' ? "(" + expression + ")" : expression;
}

std::string element(const std::string& array, const std::string& index) {
  return array + "[" + index + "]";
}

ComplexText splitAt(const std::string& re, const std::string& im, const std::string& index) {
  return {element(re, index), element(im, index)};
}

ComplexText interleavedAt(const std::string& array, const std::string& index) {
  return {element(array, index) + ".re", element(array, index) + ".im"};
}

ComplexText times(const ComplexText& x, const ComplexText& w) {
  const std::string xr = operand(x.re), xi = operand(x.im);
  return {xr + " * " + w.re + " - " + xi + " * " + w.im, xr + " * " + w.im + " + " + xi + " * " + w.re};
}

ComplexText conjugateTimes(const ComplexText& v, const ComplexText& d) {
  return {v.re + " * " + d.re + " + " + v.im + " * " + d.im,
          v.re + " * " + d.im + " - " + v.im + " * " + d.re};
}
