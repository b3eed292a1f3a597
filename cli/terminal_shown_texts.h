#pragma once
// Everything the terminal may show of the tool's Japanese: a charset that
// holds all of these holds the tool's Japanese.

#include <string_view>

#include "text/japanese_texts.h"

inline constexpr std::string_view kTerminalShownTexts[] = {
    jp::kUpperLimitMessage,       jp::kLowerLimitMessage,
    jp::kPrimeMessage,            jp::kSourceFilePrefix,
    jp::kFastUpperLimitMessage,   jp::kFastLowerLimitMessage,
    jp::kConfirmSuffix,           jp::kConfirmCaption,
    jp::kOverwriteSuffix,         jp::kCreatedSuffix,
    jp::kFactorSeparator,         jp::kHeaderOpenFailedMessage,
    jp::kTransformOpenFailedMessage, jp::kWriteFailedMessage,
    jp::kNoTerminalMessage,       jp::kStandardOutputName,
};
