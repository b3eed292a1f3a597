// The README's examples, taken from the README itself and run: every console
// session prints exactly the lines it shows, the example program and the
// CMake projects build against fftgen's output, and the configure error it
// shows is the one CMake prints.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/package_prefix.h"
#include "cli/run_fftgen.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct Block {
  std::string language;  // after the fence; empty for a plain one
  std::string text;
};

std::vector<Block> readmeBlocks() {
  const std::string readme = readFileBytes(FFTGEN_README);
  std::vector<Block> blocks;
  for (size_t at = readme.find("```"); at != std::string::npos; at = readme.find("```", at)) {
    const size_t lineEnd = readme.find('\n', at);
    const size_t end = readme.find("\n```", lineEnd);
    if (lineEnd == std::string::npos || end == std::string::npos) break;
    blocks.push_back({readme.substr(at + 3, lineEnd - at - 3),
                      readme.substr(lineEnd + 1, end + 1 - (lineEnd + 1))});
    at = end + 4;
  }
  return blocks;
}

// The first block of the language that contains marker.
std::string readmeBlock(const std::string& language, const std::string& marker) {
  for (const Block& block : readmeBlocks())
    if (block.language == language && block.text.find(marker) != std::string::npos)
      return block.text;
  ADD_FAILURE() << "no " << language << " block with " << marker << " in " << FFTGEN_README;
  return "";
}

// Runs command in the shell with its output in log; true when it succeeded.
bool runShell(const std::string& command, const std::string& log) {
  return std::system((command + " >" + log + " 2>&1").c_str()) == 0;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// One command of a console session: what is typed after "$ ", the answers
// typed at its questions and everything it prints, as the README shows it.
struct Command {
  std::string line;
  std::string input;
  std::string output;
};

// A question's line ends in "[y/n] " and the answer typed there, which the
// terminal echoes but the program does not print.
std::vector<Command> sessionCommands(const std::string& block) {
  std::vector<Command> commands;
  for (size_t at = 0; at < block.size();) {
    const size_t end = block.find('\n', at);
    const std::string line = block.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("$ ")) {
      commands.push_back({line.substr(2), "", ""});
      continue;
    }
    if (commands.empty()) {
      ADD_FAILURE() << "output before any command: " << line;
      continue;
    }
    const size_t question = line.rfind("[y/n] ");
    if (question != std::string::npos && question + 6 < line.size()) {
      commands.back().output += line.substr(0, question + 6);
      commands.back().input += line.substr(question + 6) + "\n";
    } else {
      commands.back().output += line + "\n";
    }
  }
  return commands;
}

// What a session needs: the README's files, named, in its directory.
struct SessionFile {
  std::string name;
  std::string language;
  std::string marker;
};

struct Session {
  std::string marker;  // a console block that holds it is this session
  std::vector<SessionFile> files;
};

const Session kSessions[] = {
    {"$ fftgen 60\n", {}},
    {"LANG=ja_JP.UTF-8 fftgen", {}},
    {"$ fftgen --plan 65542", {}},
    {"$ fftgen --plan --fast 65542", {}},
    {"./example", {{"example.cpp", "cpp", "#include \"FFT1024.cpp\""}}},
    {"build/spectrum",
     {{"CMakeLists.txt", "cmake", "fftgen_add_transform"},
      {"spectrum.cpp", "cpp", "#include \"FFT1000.cpp\""}}},
};

// A pseudo-terminal at which input is typed, then the end of input, for a
// command that opens it by its path.
class Terminal {
 public:
  explicit Terminal(const std::string& input)
      : slave_(fftgen_run_detail::terminalInput(input, master_)), path_(::ptsname(master_)) {}
  ~Terminal() {
    ::close(slave_);
    ::close(master_);
  }
  Terminal(Terminal&& other) noexcept
      : master_(std::exchange(other.master_, -1)),
        slave_(std::exchange(other.slave_, -1)),
        path_(other.path_) {}
  Terminal& operator=(Terminal&&) = delete;

  const std::string& path() const { return path_; }

 private:
  int master_ = -1;
  int slave_;
  std::string path_;
};

class ReadmeExample : public ScratchDirTest {
 protected:
  // A user's shell: fftgen on the PATH, an English locale (a Japanese one
  // to be had), the home directory holding the CMake package in ~/.local.
  void SetUp() override {
    fs::create_directories("home/bin");
    fs::create_symlink(FFTGEN_EXECUTABLE, "home/bin/fftgen");
    makePackagePrefix("home/.local");
    environment_ = "env -i HOME=" + shellQuoted((scratch_.path() / "home").string()) +
                   " PATH=" + shellQuoted((scratch_.path() / "home/bin").string()) +
                   ":/usr/bin:/bin LANG=C.UTF-8 LOCPATH=" FFTGEN_TEST_LOCPATH;
  }

  // One shell runs the session, so that $? and the like carry over; each
  // command reads its own answers from a terminal of its own, as typed, and
  // prints into a file of its own.
  void runSession(const Session& session, const std::string& block) {
    ScratchDir dir;
    for (const SessionFile& file : session.files)
      writeFileBytes(file.name, readmeBlock(file.language, file.marker));
    const std::vector<Command> commands = sessionCommands(block);
    std::string script;
    std::vector<Terminal> terminals;
    for (size_t i = 0; i < commands.size(); ++i) {
      terminals.emplace_back(commands[i].input);
      script += "{ " + commands[i].line + "\n} < " + terminals.back().path() + " > output" +
                std::to_string(i) + " 2>&1\n";
    }
    writeFileBytes("session.sh", script);
    std::system((environment_ + " bash session.sh").c_str());
    for (size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE(commands[i].line);
      EXPECT_EQ(readFileBytes("output" + std::to_string(i)), commands[i].output);
    }
  }

  std::string environment_;
};

TEST_F(ReadmeExample, EverySessionPrintsWhatItShows) {
  int sessions = 0;
  for (const Block& block : readmeBlocks()) {
    if (block.language != "console") continue;
    SCOPED_TRACE(block.text.substr(0, block.text.find('\n')));
    const Session* session = nullptr;
    for (const Session& candidate : kSessions)
      if (block.text.find(candidate.marker) != std::string::npos) session = &candidate;
    if (session == nullptr) {
      ADD_FAILURE() << "a console block no session runs: add it to kSessions";
      continue;
    }
    runSession(*session, block.text);
    ++sessions;
  }
  EXPECT_EQ(sessions, static_cast<int>(std::size(kSessions))) << "a session found no block";
}

// The README's table of the texts in both languages against what fftgen
// prints in runs that show every one of them.
TEST_F(ReadmeExample, TheTableOfTextsIsWhatFftgenPrints) {
  const std::string runs =
      "fftgen 250000 49 61\n"
      "fftgen --fast 16777217 1\n"
      "fftgen -y 60\n"
      "fftgen 60 < \"$ANSWERS_YES_NO\"\n"
      "fftgen -o - 60 < \"$ANSWERS_YES\" > /dev/null\n"
      "fftgen -y -o - 60 > /dev/full\n"
      "rm FFT60.cpp && mkdir FFT60.cpp && fftgen -y 60; rmdir FFT60.cpp\n"
      "trap '' XFSZ; (ulimit -f 4; fftgen -y 60)\n"
      "fftgen 60 < /dev/null\n";
  writeFileBytes("runs.sh", runs);
  for (const char* language : {"english", "japanese"}) {
    const Terminal yesNo("y\nn\n");
    const Terminal yes("y\n");
    runShell(environment_ + (language == std::string("japanese") ? " LANG=ja_JP.UTF-8" : "") +
                 " ANSWERS_YES_NO=" + yesNo.path() + " ANSWERS_YES=" + yes.path() + " bash runs.sh",
             std::string(language) + ".txt");
  }
  const std::string english = readFileBytes("english.txt");
  const std::string japanese = readFileBytes("japanese.txt");

  const std::string readme = readFileBytes(FFTGEN_README);
  const std::string header = "| Japanese (the window's and the terminal's) | English (the terminal's) |\n";
  size_t at = readme.find(header);
  ASSERT_NE(at, std::string::npos) << "no table of the texts";
  at = readme.find('\n', at + header.size()) + 1;  // past the |---|---| line
  int rows = 0;
  for (size_t end; readme.compare(at, 2, "| ") == 0; at = end + 1, ++rows) {
    end = readme.find('\n', at);
    const std::string row = readme.substr(at, end - at);
    const size_t middle = row.find(" | ");
    std::string left = row.substr(2, middle - 2);
    const std::string right = row.substr(middle + 3);
    SCOPED_TRACE(row);
    std::erase(left, '`');
    left = left.substr(0, left.find(" ("));  // what the terminal does not print
    if (!left.starts_with("(")) {
      EXPECT_NE(japanese.find(left), std::string::npos) << japanese;
    }
    int texts = 0;
    for (size_t open = right.find('`'); open != std::string::npos;
         open = right.find('`', right.find('`', open + 1) + 1), ++texts) {
      const std::string text = right.substr(open + 1, right.find('`', open + 1) - open - 1);
      if (text.starts_with("-")) continue;  // an option named in passing: "with `-o -`"
      EXPECT_NE(english.find(text), std::string::npos) << text << "\nin:\n" << english;
    }
    EXPECT_GT(texts, 0);
  }
  EXPECT_EQ(rows, 12);
}

TEST_F(ReadmeExample, TheConfigureErrorItShowsIsCMakes) {
  const std::string shown = readmeBlock("", "CMake Error at");
  writeFileBytes("CMakeLists.txt", readmeBlock("cmake", "fftgen_add_transform"));
  std::string project = readFileBytes("CMakeLists.txt");
  project.replace(project.find("(spectrum 60 "), 13, "(spectrum 61 ");
  writeFileBytes("CMakeLists.txt", project);
  writeFileBytes("spectrum.cpp", "");
  EXPECT_FALSE(runShell(environment_ + " cmake -S . -B build -DCMAKE_PREFIX_PATH=~/.local",
                        "configure.log"));
  const std::string log = readFileBytes("configure.log");
  // Every line after the first, the one with the path of the function's file.
  const std::string message = shown.substr(shown.find('\n') + 1);
  EXPECT_NE(log.find(message), std::string::npos) << log;
  EXPECT_NE(log.find("CMake Error at "), std::string::npos) << log;
}

TEST_F(ReadmeExample, BuildsWithTheCMakeCustomCommand) {
  writeFileBytes("example.cpp", readmeBlock("cpp", "#include \"FFT1024.cpp\""));
  writeFileBytes("CMakeLists.txt", readmeBlock("cmake", "add_custom_command"));
  const std::string configure = std::string("cmake -S . -B build -G Ninja -DFFTGEN='") +
                                FFTGEN_EXECUTABLE + "' -DCMAKE_CXX_COMPILER='" +
                                FFTGEN_CXX_COMPILER + "'";
  ASSERT_TRUE(runShell(configure, "configure.log")) << readFileBytes("configure.log");
  ASSERT_TRUE(runShell("cmake --build build", "build.log")) << readFileBytes("build.log");
  EXPECT_TRUE(fs::exists("build/FFT1024.cpp"));
  // It prints what the README's own build of the example prints.
  ASSERT_TRUE(runShell("build/example", "example.log")) << readFileBytes("example.log");
  const std::string shown = readmeBlock("console", "./example");
  EXPECT_EQ(readFileBytes("example.log"), shown.substr(shown.find('\n') + 1));

  // Building again with the file in place must not stop at the overwrite question.
  fs::remove("build/example");
  ASSERT_TRUE(runShell("touch build/FFT1024.cpp -d 2000-01-01 && cmake --build build",
                       "rebuild.log"))
      << readFileBytes("rebuild.log");
  EXPECT_TRUE(fs::exists("build/example"));
}

}  // namespace
