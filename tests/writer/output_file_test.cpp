#include "writer/output_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace {

class OutputFileTest : public ScratchDirTest {};

TEST_F(OutputFileTest, TranslatesLineEndsAndWritesEverythingElseVerbatim) {
  OutputFile file;
  ASSERT_TRUE(file.open("out.cpp", OutputFile::Mode::kCreate));
  EXPECT_EQ(file.write("a\nb\n\n"), 0);
  EXPECT_EQ(file.write("%d %s %n\\\r\x81\x40\n"), 0);
  EXPECT_TRUE(file.close());
  EXPECT_EQ(readFileBytes("out.cpp"), "a\r\nb\r\n\r\n%d %s %n\\\r\x81\x40\r\n");
}

TEST_F(OutputFileTest, CreateEmptiesAndAppendAppends) {
  writeFileBytes("out.cpp", "old contents");
  {
    OutputFile file;
    ASSERT_TRUE(file.open("out.cpp", OutputFile::Mode::kCreate));
    file.write("one\n");
    ASSERT_TRUE(file.close());
  }
  OutputFile file;
  ASSERT_TRUE(file.open("out.cpp", OutputFile::Mode::kAppend));
  file.write("two\n");
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFileBytes("out.cpp"), "one\r\ntwo\r\n");
}

TEST_F(OutputFileTest, IndentedLines) {
  struct Case {
    int depth;
    const char* text;
    const char* bytes;
  };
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
    EXPECT_EQ(writeIndentedLine(file, c.depth, c.text), 0);
    EXPECT_EQ(memory, c.bytes);
  }
}

TEST_F(OutputFileTest, OpenFailsWhereNoFileCanBe) {
  std::filesystem::create_directory("adir");
  const std::pair<const char*, OutputFile::Mode> kCases[] = {
      {"missing/out.cpp", OutputFile::Mode::kCreate},
      {"missing/out.cpp", OutputFile::Mode::kAppend},
      {"adir", OutputFile::Mode::kCreate},
      {"adir", OutputFile::Mode::kAppend},
  };
  for (const auto& [name, mode] : kCases) {
    SCOPED_TRACE(name);
    OutputFile file;
    EXPECT_FALSE(file.open(name, mode));
    EXPECT_EQ(file.write("x\n"), -1);
    EXPECT_FALSE(file.close());
  }
  EXPECT_FALSE(std::filesystem::exists("missing"));
  EXPECT_TRUE(std::filesystem::is_empty("adir"));
}

TEST_F(OutputFileTest, FullDeviceIsReportedAtTheLatestOnClose) {
  OutputFile file;
  ASSERT_TRUE(file.open("/dev/full", OutputFile::Mode::kAppend));
  file.write("some text that stdio may hold back until the close\n");
  EXPECT_FALSE(file.close());
  EXPECT_FALSE(file.good());
}

TEST_F(OutputFileTest, LargeWriteToFullDeviceFailsAtOnce) {
  OutputFile file;
  ASSERT_TRUE(file.open("/dev/full", OutputFile::Mode::kCreate));
  EXPECT_EQ(file.write(std::string(1 << 20, 'x')), -1);
  EXPECT_FALSE(file.close());
}

}  // namespace
