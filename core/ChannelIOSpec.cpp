/*
 * Splits the channel-I/O text at each blank and scans every token as inputs-outputs into a newly
 * allocated pair appended to the list, raising the maxima as it goes; a bad token only makes the
 * result false.
 */
#include "ChannelIOSpec.h"

#include <cstdio>
#include <cstring>

bool ParseChannelIOSpec(const char* text, WDL_PtrList<ChannelIOSpec>& pairs, int* maxIn,
                        int* maxOut)
{
  bool valid = true;
  const char* token = text;
  while (token)
  {
    ChannelIOSpec* pair = new ChannelIOSpec;
    if (std::sscanf(token, "%d-%d", &pair->mIn, &pair->mOut) != 2) valid = false;
    if (maxIn && pair->mIn > *maxIn) *maxIn = pair->mIn;
    if (maxOut && pair->mOut > *maxOut) *maxOut = pair->mOut;
    pairs.Add(pair);

    // Each blank starts a new token, so two blanks in a row make a token that fails the scan.
    token = std::strchr(token, ' ');
    if (token) ++token;
  }
  return valid;
}
