#pragma once
// The version word of the effect and of the host: major number in bits 16 to
// 31, minor in bits 8 to 15, revision in bits 0 to 7 (0x00010101 is 1.1.1).
// Pure functions, any thread.

// Splits the word into its three numbers; any out pointer may be null.
void SplitVersionWord(int word, int* major, int* minor, int* revision);
// major * 10000 + minor * 100 + revision (1.1.1 gives 10101).
int VersionAsDecimal(int word);
// Writes "v<major>.<minor>.<revision>" into text, which must hold at least
// kVersionTextSize bytes.
constexpr int kVersionTextSize = 32;
void FormatVersionText(int word, char* text);
// The same into text[textSize], cut to fit.
void FormatVersionText(int word, char* text, int textSize);
