// Speaker bits and the speaker arrangements (64-bit speaker masks). The
// channel order inside a bus follows increasing bit number.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{
namespace Vst
{

using Speaker = uint64;
using SpeakerArrangement = uint64;

namespace SpeakerArr
{
// Each speaker owns one bit of the 64-bit mask, so an arrangement is the OR of its speakers and
// SpeakerCount gives one channel per set bit.
constexpr Speaker kSpeakerL = 1ull << 0;
constexpr Speaker kSpeakerR = 1ull << 1;
constexpr Speaker kSpeakerC = 1ull << 2;
constexpr Speaker kSpeakerLfe = 1ull << 3;
constexpr Speaker kSpeakerLs = 1ull << 4;
constexpr Speaker kSpeakerRs = 1ull << 5;
constexpr Speaker kSpeakerLc = 1ull << 6;
constexpr Speaker kSpeakerRc = 1ull << 7;
constexpr Speaker kSpeakerS = 1ull << 8;
// kSpeakerCs is another name for bit 8, not a bit of its own, so masks built with either name come
// out identical.
constexpr Speaker kSpeakerCs = kSpeakerS;
constexpr Speaker kSpeakerSl = 1ull << 9;
constexpr Speaker kSpeakerSr = 1ull << 10;
constexpr Speaker kSpeakerTc = 1ull << 11;
constexpr Speaker kSpeakerTfl = 1ull << 12;
constexpr Speaker kSpeakerTfc = 1ull << 13;
constexpr Speaker kSpeakerTfr = 1ull << 14;
constexpr Speaker kSpeakerTrl = 1ull << 15;
constexpr Speaker kSpeakerTrc = 1ull << 16;
constexpr Speaker kSpeakerTrr = 1ull << 17;
constexpr Speaker kSpeakerLfe2 = 1ull << 18;
// Mono uses this bit, not kSpeakerC, so kMono (0x80000) and a centre-only mask (4) are different
// arrangements with one channel each.
constexpr Speaker kSpeakerM = 1ull << 19;
constexpr Speaker kSpeakerW = 1ull << 20;
constexpr Speaker kSpeakerX = 1ull << 21;
constexpr Speaker kSpeakerY = 1ull << 22;
constexpr Speaker kSpeakerZ = 1ull << 23;

// No bits, hence zero channels.
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = kSpeakerM;
constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
constexpr SpeakerArrangement k30Cine = kSpeakerL | kSpeakerR | kSpeakerC;
// Bits 0, 1 and 8 give 1 + 2 + 256 = 259.
constexpr SpeakerArrangement k30Music = kSpeakerL | kSpeakerR | kSpeakerS;
constexpr SpeakerArrangement k31Cine = k30Cine | kSpeakerLfe;
constexpr SpeakerArrangement k40Cine = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerS;
constexpr SpeakerArrangement k40Music = kSpeakerL | kSpeakerR | kSpeakerLs | kSpeakerRs;
constexpr SpeakerArrangement k41Music = k40Music | kSpeakerLfe;
// 1 + 2 + 4 + 16 + 32 = 55, with channels L, R, C, Ls, Rs in bit order; adding kSpeakerLfe (8)
// gives k51 = 63, where Lfe becomes the fourth channel because bit 3 sits between C and Ls.
constexpr SpeakerArrangement k50 = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLs | kSpeakerRs;
constexpr SpeakerArrangement k51 = k50 | kSpeakerLfe;
// Adds bit 8 to k50; k61Cine likewise gives 63 + 256 = 0x13F.
constexpr SpeakerArrangement k60Cine = k50 | kSpeakerCs;
constexpr SpeakerArrangement k61Cine = k51 | kSpeakerCs;
constexpr SpeakerArrangement k71Cine = k51 | kSpeakerLc | kSpeakerRc;
// 63 + 512 + 1024 = 0x63F, eight bits and so eight channels; k71Cine adds bits 6 and 7 instead,
// giving 255.
constexpr SpeakerArrangement k71Music = k51 | kSpeakerSl | kSpeakerSr;
constexpr SpeakerArrangement kBFormat1stOrder = kSpeakerW | kSpeakerX | kSpeakerY | kSpeakerZ;
// Same mask as kBFormat1stOrder (bits 20 to 23, 0xF00000), so the two names cannot be told apart
// by value.
constexpr SpeakerArrangement kAmbi1stOrderACN = kBFormat1stOrder;
} // namespace SpeakerArr

} // namespace Vst
} // namespace Steinberg
