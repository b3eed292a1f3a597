/*
 * Checks how OutputFile turns text into bytes over its two kinds of destination: a string, whose
 * bytes the indentation test compares without a flush, and a ByteSink, which gets short text only
 * at a flush. LimitedSink plays a disk that fills up.
 */
#include "writer/output_file.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

// A sink that takes `limit` bytes in all and then no more.
class LimitedSink final : public ByteSink {
 public:
  explicit LimitedSink(std::size_t limit) : limit_(limit) {}
  std::size_t write(const char* data, std::size_t size) override {
    // The subtraction cannot wrap, since bytes never grows past limit_. A full sink takes 0, and
    // the short count is all that tells the caller of the failure.
    const std::size_t take = std::min(size, limit_ - bytes.size());
    bytes.append(data, take);
    return take;
  }
  std::string bytes;

 private:
  std::size_t limit_;
};

TEST(OutputFile, TranslatesLineEndsAndWritesEverythingElseVerbatim) {
  const std::string text = "a\nb\n\n%d %s %n\\\r\x81\x40\n";
  const std::string bytes = "a\r\nb\r\n\r\n%d %s %n\\\r\x81\x40\r\n";
  std::string memory;
  OutputFile inMemory(memory);
  EXPECT_TRUE(inMemory.write(text));
  EXPECT_TRUE(inMemory.flush());
  EXPECT_EQ(memory, bytes);

  LimitedSink sink(1000);
  OutputFile toSink(sink);
  EXPECT_TRUE(toSink.write("a\nb\n\n"));
  EXPECT_TRUE(toSink.write("%d %s %n\\\r\x81\x40\n"));
  EXPECT_EQ(sink.bytes, "") << "held until a flush or a large write";
  EXPECT_TRUE(toSink.flush());
  EXPECT_EQ(sink.bytes, bytes);
}

TEST(OutputFile, WritingGoesOnFailingOnceItHasFailed) {
  LimitedSink sink(10);
  OutputFile file(sink);
  // Far more than the sink takes, so the failure already shows in write.
  EXPECT_FALSE(file.write(std::string(100000, 'z')));
  EXPECT_FALSE(file.write("more\n"));
  EXPECT_FALSE(writeIndentedLine(file, 1, "x;\n"));
  EXPECT_FALSE(file.flush());
  EXPECT_FALSE(file.good());
  EXPECT_EQ(sink.bytes.size(), 10u);
}

TEST(OutputFile, IndentedLines) {
  struct Case {
    int depth;
    const char* text;
    const char* bytes;
  };
  // A depth below 0 gives no tabs, like 0. The \\n inside the printf text is a backslash and an n,
  // so it stays as it is.
  const Case kCases[] = {
      {3, "}\n", "\t\t\t}\r\n"},
      {0, "}\n", "}\r\n"},
      {-2, "}\n", "}\r\n"},
      {1, "printf(\"%d\\n\", i);\n", "\tprintf(\"%d\\n\", i);\r\n"},
      {19, "x;\n", "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx;\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.depth);
    std::string memory;
    OutputFile file(memory);
    EXPECT_TRUE(writeIndentedLine(file, c.depth, c.text));
    EXPECT_EQ(memory, c.bytes);
  }
}

}  // namespace
