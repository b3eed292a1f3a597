/*
 * Writes the opening of the generated source in the order C needs: COMPLEX comes before the
 * prototypes that use it, and the body of twiddler follows them.
 */
#include "writer/header_section.h"

#include <string_view>

#include "text/japanese_texts.h"

namespace {

const std::string_view kIncludeLines[] = {
    "#include <math.h>\n",
    "#include <malloc.h>\n\n",
};

const std::string_view kStructureLines[] = {
    jp::kStructureComment,
    "typedef struct {\n",
    "\tdouble re,im;\n",
    "} COMPLEX;\n\n",
};

// Entry i is exp(-2*PI*i/N) with the imaginary unit in the exponent; for N=4, entry 1 is about
// 0-1i. It fills N entries, so pCache must have room for N.
const std::string_view kTwiddlerLines[] = {
    jp::kTwiddlerComment,
    "void twiddler(long N, COMPLEX *pCache)\n",
    "{\n",
    "\tlong i;\n",
    "\tdouble PI=3.14159265358979;\n\n\tfor(i=0; i<N; i++) {\n",
    "\t\t(pCache+i)->re=cos(2.0*PI*(double)i/(double)N);\n",
    "\t\t(pCache+i)->im=-sin(2.0*PI*(double)i/(double)N);\n",
    "\t}\n}\n\n",
};

}  // namespace

void emitHeaderSection(OutputFile& file, const TransformPlan& plan) {
  const std::string n = std::to_string(plan.pointCount);
  // Results of write are ignored here because OutputFile remembers a failure and commit reports
  // it.
  file.write("//" + n + std::string(jp::kTitleCommentTail));
  file.write(jp::kCreditComment);
  for (std::string_view line : kIncludeLines) file.write(line);
  for (std::string_view line : kStructureLines) file.write(line);
  file.write("void twiddler(long, COMPLEX*);\n");
  file.write("void FFT" + n + "(COMPLEX*, double*, COMPLEX*);\n");
  file.write("void IFFT" + n + "(double*, COMPLEX*, COMPLEX*);\n\n");
  for (std::string_view line : kTwiddlerLines) file.write(line);
}
