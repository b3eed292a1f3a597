/*
 * Supplies the C text of a function that turns complex input back into real samples. It works from
 * the same twiddle cache as the forward direction, conjugating each factor in the arithmetic
 * instead of needing a second table. emitInverseTransform passes these strings and the plan to
 * emitTransformFunction.
 */
#include "writer/inverse_transform.h"

#include <string_view>

#include "text/japanese_texts.h"
#include "writer/transform_function.h"

namespace {

// calloc clears both buffers, so the first += into each starts from zero. Here b points to COMPLEX
// because the source is complex.
const std::string_view kDeclarations[] = {
    "\tlong i, k;\n\tCOMPLEX  *pTmp1, *pTmp2, *buffer1, *buffer2;\n",
    "\tbuffer1=(COMPLEX *)calloc(N, sizeof(COMPLEX));\n",
    "\tbuffer2=(COMPLEX *)calloc(N, sizeof(COMPLEX));\n",
    "\tCOMPLEX *b;\n",
};

const std::string_view kLastStageZeroing[] = {
    "\t\t*(pDestination+i)=0.0;\n",
};

// Every product takes the conjugate of the twiddle factor; the last stage
// keeps only the real part.
const std::string_view kFirstAccumulation[] = {
    "buffer1[i].re += (pTmp2->re)*(b->re)+(pTmp2->im)*(b->im);\n",
    "buffer1[i].im += (pTmp2->re)*(b->im)-(pTmp2->im)*(b->re);\n",
};
// With pTmp1 = 1+2i and pTmp2 = 3+4i this adds 3+8 = 11 to re and 6-4 = 2 to im, which is pTmp1
// times 3-4i.
const std::string_view kOddAccumulation[] = {
    "buffer2[i].re += (pTmp2->re)*(pTmp1->re)+(pTmp2->im)*(pTmp1->im);\n",
    "buffer2[i].im += (pTmp2->re)*(pTmp1->im)-(pTmp2->im)*(pTmp1->re);\n",
};
const std::string_view kEvenAccumulation[] = {
    "buffer1[i].re += (pTmp2->re)*(pTmp1->re)+(pTmp2->im)*(pTmp1->im);\n",
    "buffer1[i].im += (pTmp2->re)*(pTmp1->im)-(pTmp2->im)*(pTmp1->re);\n",
};
// The imaginary part is dropped, so input without the conjugate symmetry of a real signal's
// spectrum loses it silently.
const std::string_view kLastAccumulation[] = {
    "pDestination[i] += (pTmp2->re)*(pTmp1->re)+(pTmp2->im)*(pTmp1->im);\n",
};

// Divides by N and leaves an empty line after the loop.
const std::string_view kNormalisation[] = {
    "\tfor(i=0; i<N; i++) {\n",
    "\t\tpDestination[i]/=(double)N;\n",
    "\t}\n\n",
};

const TransformTexts kInverseTexts = {
    .comment = jp::kInverseComment,
    .headPrefix = "void IFFT",
    .headParameters = "(double *pDestination, COMPLEX *pSource, COMPLEX *pCache) {\n",
    .declarations = kDeclarations,
    .lastStageZeroing = kLastStageZeroing,
    .firstAccumulation = kFirstAccumulation,
    .oddAccumulation = kOddAccumulation,
    .evenAccumulation = kEvenAccumulation,
    .lastAccumulation = kLastAccumulation,
    .afterStages = kNormalisation,
};

}  // namespace

void emitInverseTransform(OutputFile& file, const TransformPlan& plan) {
  emitTransformFunction(file, plan, kInverseTexts);
}
