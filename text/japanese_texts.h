/*
 * Expands one macro list twice: first into a string_view constant for each text, then into a table
 * that pairs each constant's name and bytes with its reading. A new TEXT line therefore reaches
 * both at once. The bytes are hex escapes, and such an escape takes in every hex digit after it,
 * so a literal is closed and reopened before a character such as e, B or 2: "\x82" "e" is two
 * bytes, while "\x82e" would be one escape too large for a char. A second byte that is a backslash
 * is written as \\.
 */
#pragma once
// Every Japanese text of the tool, as the CP932 bytes that reach the screen and
// the generated file, each named once beside its readable text: the list makes
// both the constants and, for the test that keeps the bytes honest,
// kJapaneseTexts.

#include <string_view>

// TEXT(name, CP932 bytes, reading in UTF-8)
#define FFTGEN_JAPANESE_TEXTS(TEXT) \
  /* window */ \
  TEXT(kWindowTitle, "\x83w\x83L\x83T\x83m\x81[\x83g", "ヘキサノート") \
  TEXT(kGenerateButtonText, "\x82" "e\x82" "e\x82s\x83R\x81[\x83h\x82\xcc\x90\xb6\x90\xac", "ＦＦＴコードの生成") \
  TEXT(kExitButtonText, "\x8fI\x97\xb9", "終了") \
  TEXT(kDataCountLabel, "\x83" "f\x81[\x83^\x90\x94", "データ数") \
  TEXT(kRangeLabel, "(50\x81`200,000)", "(50～200,000)") \
  TEXT(kExplanationLabel1, "\x88\xc8\x89\xba\x82\xcc\x88\xf6\x90\x94\x82\xcc\x97\xa3\x8eU\x83t\x81[\x83\x8a\x83G\x95\xcf\x8a\xb7\x82\xa9\x82\xe7", "以下の因数の離散フーリエ変換から") \
  TEXT(kExplanationLabel2, "\x8d\x82\x91\xac\x83t\x81[\x83\x8a\x83G\x95\xcf\x8a\xb7\x82\xf0\x8d\\\x90\xac\x82\xb5\x82\xdc\x82\xb7", "高速フーリエ変換を構成します") \
  TEXT(kYesButtonText, "\x82\xcd\x82\xa2(Y)", "はい(Y)") \
  TEXT(kNoButtonText, "\x82\xa2\x82\xa2\x82\xa6(N)", "いいえ(N)") \
  /* the caption of a message box given none */ \
  TEXT(kDefaultMessageCaption, "\x83G\x83\x89\x81[", "エラー") \
  /* command */ \
  TEXT(kUpperLimitMessage, "\x83" "f\x81[\x83^\x90\x94\x82\xcc\x8f\xe3\x8c\xc0\x82\xcd" "200000\x82\xc5\x82\xb7\x81" "B", "データ数の上限は200000です。") \
  TEXT(kLowerLimitMessage, "\x83" "f\x81[\x83^\x90\x94\x82\xcc\x89\xba\x8c\xc0\x82\xcd" "50\x82\xc5\x82\xb7\x81" "B", "データ数の下限は50です。") \
  TEXT(kPrimeMessage, "\x83" "f\x81[\x83^\x90\x94\x82\xaa\x91" "f\x90\x94\x82\xc5\x82\xb7\x81" "B\x83\\\x81[\x83X\x83R\x81[\x83h\x82\xcd\x8d\xec\x82\xea\x82\xdc\x82\xb9\x82\xf1\n", "データ数が素数です。ソースコードは作れません\n") \
  TEXT(kSourceFilePrefix, "\x83\\\x81[\x83X\x83t\x83@\x83" "C\x83\x8b ", "ソースファイル ") \
  TEXT(kConfirmSuffix, " \x82\xf0\x8d\xec\x90\xac\x82\xb5\x82\xdc\x82\xb7\x81" "B\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81H", " を作成します。よろしいですか？") \
  TEXT(kConfirmCaption, "\x83R\x81[\x83h\x82\xcc\x90\xb6\x90\xac", "コードの生成") \
  TEXT(kOverwriteSuffix, "\x82\xcd\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb7\x81" "B\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81H", "は存在します。上書きしますか？") \
  TEXT(kCreatedSuffix, "\x82\xf0\x8d\xec\x90\xac\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "B\n", "を作成しました。\n") \
  TEXT(kFactorSeparator, "\x81@", "　") \
  /* writer */ \
  TEXT(kTitleCommentTail, "\x83|\x83" "C\x83\x93\x83g\x82\xcc" "FFT\x81" "AIFFT\x83R\x81[\x83h\x82\xc5\x82\xb7\x81" "B\n", "ポイントのFFT、IFFTコードです。\n") \
  TEXT(kCreditComment, "//\x8aJ\x94\xad\x81" "F\x83z\x83\x8d\x83i\x83~\n\n", "//開発：ホロナミ\n\n") \
  TEXT(kStructureComment, "//\x95\xa1\x91" "f\x90\x94\x8d\\\x91\xa2\x91\xcc\n", "//複素数構造体\n") \
  TEXT(kTwiddlerComment, "//\x8eO\x8ap\x8a\xd6\x90\x94\x83L\x83\x83\x83" "b\x83V\x83\x85\x81i\x89\xf1\x93]\x8eq\x81jexp(-2.0*PI*\x81\xe3-1*k*n/N)\x82\xf0\x8d\xec\x90\xac\n", "//三角関数キャッシュ（回転子）exp(-2.0*PI*√-1*k*n/N)を作成\n") \
  TEXT(kForwardComment, "//\x8d\x82\x91\xac\x83t\x81[\x83\x8a\x83G\x95\xcf\x8a\xb7\x81iFFT\x81j\n", "//高速フーリエ変換（FFT）\n") \
  TEXT(kInverseComment, "//\x8d\x82\x91\xac\x83t\x81[\x83\x8a\x83G\x8bt\x95\xcf\x8a\xb7\x81iIFFT\x81j\n", "//高速フーリエ逆変換（IFFT）\n") \
  TEXT(kFastTablesComment, "//\x95\xcf\x8a\xb7\x82\xcc\x92\xe8\x90\x94\x95\\\x81itwiddler\x82\xaa\x88\xea\x93x\x82\xbe\x82\xaf\x8d\xec\x90\xac\x82\xb5\x82\xdc\x82\xb7\x81j\n", "//変換の定数表（twiddlerが一度だけ作成します）\n") \
  TEXT(kHeaderOpenFailedMessage, "\x83t\x83@\x83" "C\x83\x8b\x82\xcc\x83I\x81[\x83v\x83\x93\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "B", "ファイルのオープンに失敗しました。") \
  TEXT(kTransformOpenFailedMessage, "\x83t\x83@\x83" "C\x83\x8b\x82\xaa\x83I\x81[\x83v\x83\x93\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "B\n", "ファイルがオープンに失敗しました。\n") \
  TEXT(kWriteFailedMessage, "\x83t\x83@\x83" "C\x83\x8b\x82\xcc\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81" "B", "ファイルの書き込みに失敗しました。")

namespace jp {

// The first expansion drops the reading, so the constants hold CP932 bytes alone. Each view points
// at a literal and stays valid for the whole run. Several names also exist in namespace en, so
// jp:: has to be kept or the two sets would clash.
#define FFTGEN_JAPANESE_TEXT(name, bytes, reading) inline constexpr std::string_view name = bytes;
// The list puts no separators between its entries, so each expansion supplies its own: a semicolon
// here, a comma in the table below.
FFTGEN_JAPANESE_TEXTS(FFTGEN_JAPANESE_TEXT)
#undef FFTGEN_JAPANESE_TEXT

struct JapaneseText {
  // The constant's identifier without jp::, which lets a failed comparison say which text is
  // wrong.
  std::string_view name;
  std::string_view bytes;    // CP932
  std::string_view reading;  // UTF-8
};

// Reuses the macro name, which is why it is undefined after the first expansion. #name turns the
// identifier into a string, while the plain name refers to the constant defined above, so the
// table shows the very bytes the program uses and not a second copy that could drift.
#define FFTGEN_JAPANESE_TEXT(name, bytes, reading) {#name, name, reading},
// Has to follow the constants, which its entries refer to. The array takes its size from the list,
// and the comma after the last entry is allowed in an initializer.
inline constexpr JapaneseText kJapaneseTexts[] = {FFTGEN_JAPANESE_TEXTS(FFTGEN_JAPANESE_TEXT)};
#undef FFTGEN_JAPANESE_TEXT

}  // namespace jp

#undef FFTGEN_JAPANESE_TEXTS
