/*
 * Supplies the C text of a function that turns real samples into complex output. The string arrays
 * fix the arithmetic and the buffer each stage adds into, kForwardTexts bundles them, and
 * emitForwardTransform hands the bundle and the plan to emitTransformFunction, which the inverse
 * direction shares.
 */
#include "writer/forward_transform.h"

#include <string_view>

#include "text/japanese_texts.h"
#include "writer/transform_function.h"

namespace {

const std::string_view kDeclarations[] = {
    "\tlong i, k;\n\tCOMPLEX  *pTmp1, *pTmp2, *buffer1, *buffer2;\n",
    "\tbuffer1=(COMPLEX *)calloc(N,sizeof(COMPLEX));\n",
    "\tbuffer2=(COMPLEX *)calloc(N,sizeof(COMPLEX));\n",
    "\tdouble *b;\n",
};

// pDestination comes from the caller and may hold old values, which the += lines of the last stage
// would otherwise add to.
const std::string_view kLastStageZeroing[] = {
    "\t\t(pDestination+i)->re=0.0;\n",
    "\t\t(pDestination+i)->im=0.0;\n",
};

// Stage 0 multiplies a real sample by the twiddle factor; the later stages
// form the full complex product.
const std::string_view kFirstAccumulation[] = {
    "buffer1[i].re += (*b)*(pTmp2->re);\n",
    "buffer1[i].im += (*b)*(pTmp2->im);\n",
};
// Adds into buffer2 while stage 0 and the even stages add into buffer1, so a stage never
// accumulates on top of its predecessor's result.
const std::string_view kOddAccumulation[] = {
    "buffer2[i].re += (pTmp1->re)*(pTmp2->re)-(pTmp1->im)*(pTmp2->im);\n",
    "buffer2[i].im += (pTmp1->im)*(pTmp2->re)+(pTmp1->re)*(pTmp2->im);\n",
};
const std::string_view kEvenAccumulation[] = {
    "buffer1[i].re += (pTmp1->re)*(pTmp2->re)-(pTmp1->im)*(pTmp2->im);\n",
    "buffer1[i].im += (pTmp1->im)*(pTmp2->re)+(pTmp1->re)*(pTmp2->im);\n",
};
const std::string_view kLastAccumulation[] = {
    "pDestination[i].re += (pTmp1->re)*(pTmp2->re)-(pTmp1->im)*(pTmp2->im);\n",
    "pDestination[i].im += (pTmp1->im)*(pTmp2->re)+(pTmp1->re)*(pTmp2->im);\n",
};

// Parameter order and types must agree with the FFT prototype that emitHeaderSection writes.
// afterStages is empty because only the inverse divides by N.
const TransformTexts kForwardTexts = {
    .comment = jp::kForwardComment,
    .headPrefix = "void FFT",
    .headParameters = "(COMPLEX *pDestination, double *pSource, COMPLEX *pCache) {\n",
    .declarations = kDeclarations,
    .lastStageZeroing = kLastStageZeroing,
    .firstAccumulation = kFirstAccumulation,
    .oddAccumulation = kOddAccumulation,
    .evenAccumulation = kEvenAccumulation,
    .lastAccumulation = kLastAccumulation,
    .afterStages = {},
};

}  // namespace

void emitForwardTransform(OutputFile& file, const TransformPlan& plan) {
  emitTransformFunction(file, plan, kForwardTexts);
}
