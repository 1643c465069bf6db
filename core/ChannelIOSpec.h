#pragma once
// ChannelIOSpec: one accepted channel configuration, and the parser of the
// channel-I/O string ("1-1 2-2": tokens of inputs-outputs separated by
// blanks). Pure code, any thread.

#include "WDL_PtrList.h"

struct ChannelIOSpec
{
  int mIn = 0;
  int mOut = 0;
};

// Appends one pair per token of text to pairs (the caller owns them) and
// raises *maxIn / *maxOut to the largest counts seen (negative counts never
// raise them). A token that does not hold two numbers keeps 0 for what is
// missing and makes the result false; the rest of the text is still read.
// A null text appends nothing and is valid.
bool ParseChannelIOSpec(const char* text, WDL_PtrList<ChannelIOSpec>& pairs, int* maxIn,
                        int* maxOut);
