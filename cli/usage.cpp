/*
 * Holds the fixed English texts of the terminal form as constants and builds one variable line,
 * the one saying why no window opens. The constants are views of string literals, so they own
 * nothing and stay valid for the whole run. The include matters beyond the types: a const at
 * namespace scope is private to its source file unless declared extern first, and the header makes
 * that declaration. Every text already ends in a line feed, so printLine adds none and printText
 * can print it as it is.
 */
#include "cli/usage.h"

// This repeats by hand rules that other code carries out, so the two must change together:
// TerminalUi::ask, for instance, takes end of input as No and asks even with --quiet. The two URL
// macros must expand to string literals, since they are joined to their neighbours at compile
// time.
const std::string_view kHelpText =
    "Usage: fftgen [OPTION]... N...\n"
    "Write FFT<N>.cpp, a C/C++ source file with the twiddle cache twiddler,\n"
    "the forward transform FFT<N> and the inverse IFFT<N>, for each data count N\n"
    "(50 to 200000, not a prime), in the order given. Without arguments, fftgen\n"
    "starts its window program, fftgen-window, which opens the window when a\n"
    "display is available.\n"
    "\n"
    "  -y, --yes              answer Yes to the confirmation and overwrite questions\n"
    "  -C, --directory=DIR    change into DIR before writing; several apply in\n"
    "                         order, each relative to the last\n"
    "  -o, --output=FILE      write the file as FILE instead of FFT<N>.cpp, with\n"
    "                         the same questions (one count only); '-' writes it\n"
    "                         to standard output, the report and the questions\n"
    "                         then going to standard error\n"
    "      --plan             print the plan of each count (factors, radices, head\n"
    "                         and tail products, largest twiddle index and wrap per\n"
    "                         stage; with --fast the fast file's stages in order,\n"
    "                         its chirps with their own stages, its vector widths\n"
    "                         and work memory) and write nothing\n"
    "      --fast             write the fast style of file: the same functions,\n"
    "                         within 1.4 times FFTW's time, for any N from 2 to\n"
    "                         16777216, primes included (the window writes the\n"
    "                         classic file)\n"
    "      --complex          write CFFT<N>.cpp, the fast style's transform of N\n"
    "                         complex values: CFFT<N> (forward, unscaled) and\n"
    "                         ICFFT<N> (scaled by 1/N), in place allowed\n"
    "      --float            write FFT<N>f.cpp, the fast style's real transform in\n"
    "                         floats: FFT<N>f, IFFT<N>f and twiddlerf on COMPLEXF;\n"
    "                         with --complex CFFT<N>f.cpp, CFFT<N>f and ICFFT<N>f\n"
    "                         on COMPLEXF (implies --fast)\n"
    "  -q, --quiet            print only errors (a question without --yes is still\n"
    "                         asked at a terminal)\n"
    "  -h, --help             print this help and exit\n"
    "      --version          print the version, the copyright and the licence, and\n"
    "                         exit\n"
    "\n"
    "N is plain decimal digits (0060 is 60); any other count, such as 60abc,\n"
    "+60, -60 or 1e3, is a usage error.\n"
    "\n"
    "Questions are printed on standard output and answered with y or n at the\n"
    "terminal on standard input; end of input answers No. Without a terminal\n"
    "(a pipe, a file) nothing is asked and nothing written: add --yes.\n"
    "Errors go to standard error, as 'fftgen: COUNT: ...' or 'fftgen: FILE:' and\n"
    "the system's reason.\n"
    "Messages are in Japanese for a Japanese user, in English otherwise: LANGUAGE\n"
    "decides as gettext reads it (not in the C locale), then the first of LC_ALL,\n"
    "LC_MESSAGES and LANG that is set; on Windows the display language.\n"
    "\n"
    "Exit status: 0 when every file was written, 1 when a count was refused\n"
    "(limits, prime), 2 for a usage error (a count not in digits, -o with several\n"
    "counts among them), 3 when a question was answered No or could not be asked,\n"
    "4 when a file, or this tool's own output, could not be written. With several\n"
    "counts the first non-zero status is returned and the remaining counts still\n"
    "run.\n"
    "\n"
    "Examples:\n"
    "  fftgen --yes 1024            write FFT1024.cpp here, overwriting an old one\n"
    "  fftgen -q -y -C src 60 1000  write src/FFT60.cpp and src/FFT1000.cpp quietly\n"
    "  fftgen -y -o fft.c 60        write FFT60.cpp's code as fft.c\n"
    "  fftgen -q -y -o - 60 | gzip > FFT60.cpp.gz\n"
    "\n"
    "Report bugs to: " FFTGEN_BUG_REPORT_URL "\n"
    "fftgen home page: <" FFTGEN_HOMEPAGE_URL ">\n";

// Puts a reason between a fixed start and a fixed hint on using the terminal form. With
// kProgramMissing and "fftgen-window.exe" the line begins "fftgen: the window program
// fftgen-window.exe is missing; to write a file". The result is a new string, so a caller that
// passes on its c_str() must keep it alive, as the window's main does.
std::string noWindowLine(NoWindow why, const std::string& program) {
  std::string line = "fftgen: ";
  switch (why) {
    case NoWindow::kNoDisplay: line += "no display to open the window on"; break;
    case NoWindow::kNotBuilt: line += "this build has no window"; break;
    // The only reason that uses program; left at its default, the name would be blank in the
    // sentence.
    case NoWindow::kProgramMissing: line += "the window program " + program + " is missing"; break;
  }
  // The semicolon continues the reason's clause, so no reason above ends in punctuation.
  return line + "; to write a file from the terminal, run: fftgen [--yes] N (see fftgen --help)\n";
}

// The window's main passes this on through data() as a C string, which works because the view
// covers a whole literal with its terminating null; a substring would not end where the view does.
const std::string_view kWindowLostLine = "fftgen: the display went away; the window is gone\n";

// A literal rather than a built string, so that obtaining the text needs no heap memory when there
// may be none left.
const std::string_view kOutOfMemoryLine = "fftgen: out of memory\n";

// FFTGEN_VERSION must be a string literal too, not a bare number, or the pieces would not join.
const std::string_view kVersionText =
    "fftgen " FFTGEN_VERSION "\n"
    "Copyright (C) 2026 the fftgen authors.\n"
    "License MIT (the file LICENSE): free to use, change and pass on, no warranty.\n"
    "The files fftgen writes belong to whoever generates them; no licence of\n"
    "fftgen applies to them.\n";
