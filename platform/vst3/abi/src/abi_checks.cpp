// Compile-time checks of the binary layout: record sizes and offsets, slot-free
// interfaces, and the identifier bytes against the Windows test vectors (and
// their macOS/Linux form). Nothing here runs.
#include "vst3abi/vst3abi.h"

#include <cstddef>

namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// Pointer size is the only target property the asserts branch on; every record that holds a
// pointer has two expected sizes chosen by this flag.
constexpr bool kIs64 = sizeof(void*) == 8;

// Scalars.
static_assert(sizeof(char16) == 2 && sizeof(String128) == 256);
// Later offsets rest on these sizes: a String128 is 128 two-byte characters, so each name field
// moves the next member on by 256.
static_assert(sizeof(TBool) == 1 && sizeof(tresult) == 4 && sizeof(TUID) == 16);

// Factory records (4-byte members only: the same on every target).
static_assert(sizeof(PFactoryInfo) == 452 && offsetof(PFactoryInfo, url) == 64 &&
              offsetof(PFactoryInfo, email) == 320 && offsetof(PFactoryInfo, flags) == 448);
// Factory records have only 4-byte members and character arrays, so no padding depends on the
// target; category at 20 and name at 52 leave 32 bytes for the category.
static_assert(sizeof(PClassInfo) == 116 && offsetof(PClassInfo, cardinality) == 16 &&
              offsetof(PClassInfo, category) == 20 && offsetof(PClassInfo, name) == 52);
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, classFlags) == 116 &&
              offsetof(PClassInfo2, subCategories) == 120 && offsetof(PClassInfo2, vendor) == 248 &&
              offsetof(PClassInfo2, version) == 312 && offsetof(PClassInfo2, sdkVersion) == 376);
// name to classFlags spans 128 bytes here against 64 in PClassInfo2 (52 to 116), and every later
// offset is shifted to match.
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, name) == 52 &&
              offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
              offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568);

// Controller and component records.
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, title) == 4 &&
              offsetof(ParameterInfo, shortTitle) == 260 && offsetof(ParameterInfo, units) == 516 &&
              offsetof(ParameterInfo, stepCount) == 772 &&
              offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);
// name at 12 plus 256 bytes puts busType at 268 and flags at 272.
static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, name) == 12 &&
              offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272);
static_assert(sizeof(RoutingInfo) == 12);
static_assert(sizeof(UnitInfo) == 268 && offsetof(UnitInfo, name) == 8 &&
              offsetof(UnitInfo, programListId) == 264);
static_assert(sizeof(ProgramListInfo) == 264 && offsetof(ProgramListInfo, programCount) == 260);
static_assert(sizeof(ViewRect) == 16 && offsetof(ViewRect, bottom) == 12);
static_assert(sizeof(IContextMenuItem) == 264 && offsetof(IContextMenuItem, tag) == 256 &&
              offsetof(IContextMenuItem, flags) == 260);

// Processing records.
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, maxSamplesPerBlock) == 8 &&
              offsetof(ProcessSetup, sampleRate) == 16);
// Asserted without kIs64: numChannels takes 4 bytes, padding brings the uint64 silenceFlags to 8,
// and the pointer union starts at 16, giving 24 bytes on every target that passes.
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16);
// Five int32 fields fill 20 bytes; on 64-bit the first pointer is padded to 24 and seven 8-byte
// pointers end at 80, on 32-bit they start at 20 and seven 4-byte pointers end at 48.
static_assert(sizeof(ProcessData) == (kIs64 ? 80 : 48));
static_assert(offsetof(ProcessData, inputs) == (kIs64 ? 24 : 20) &&
              offsetof(ProcessData, outputs) == (kIs64 ? 32 : 24) &&
              offsetof(ProcessData, inputParameterChanges) == (kIs64 ? 40 : 28) &&
              offsetof(ProcessData, outputParameterChanges) == (kIs64 ? 48 : 32) &&
              offsetof(ProcessData, inputEvents) == (kIs64 ? 56 : 36) &&
              offsetof(ProcessData, outputEvents) == (kIs64 ? 64 : 40) &&
              offsetof(ProcessData, processContext) == (kIs64 ? 72 : 44));
// state (4 bytes) is padded to 8 for the double sampleRate; five 8-byte values and four
// quarter-note values then run up to tempo at 72, the two int32 time-signature fields at 80 and
// 84, the 4-byte Chord at 88, smpteOffsetSubframes at 92, the 8-byte FrameRate at 96 and
// samplesToNextClock at 104, so 108 bytes are padded to 112.
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, sampleRate) == 8 &&
              offsetof(ProcessContext, projectTimeSamples) == 16 &&
              offsetof(ProcessContext, projectTimeMusic) == 40 &&
              offsetof(ProcessContext, barPositionMusic) == 48 &&
              offsetof(ProcessContext, cycleStartMusic) == 56 &&
              offsetof(ProcessContext, cycleEndMusic) == 64 &&
              offsetof(ProcessContext, tempo) == 72 &&
              offsetof(ProcessContext, timeSigNumerator) == 80 &&
              offsetof(ProcessContext, timeSigDenominator) == 84 &&
              offsetof(ProcessContext, chord) == 88 &&
              offsetof(ProcessContext, smpteOffsetSubframes) == 92 &&
              offsetof(ProcessContext, frameRate) == 96 &&
              offsetof(ProcessContext, samplesToNextClock) == 104);

// Events.
static_assert(sizeof(Event) == (kIs64 ? 48 : 40) && offsetof(Event, flags) == 16 &&
              offsetof(Event, type) == 18 && offsetof(Event, noteOn) == (kIs64 ? 24 : 20));
static_assert(sizeof(NoteOnEvent) == 20 && offsetof(NoteOnEvent, velocity) == 8 &&
              offsetof(NoteOnEvent, noteId) == 16);
static_assert(sizeof(NoteOffEvent) == 16 && offsetof(NoteOffEvent, tuning) == 12);
// The two sizes differ by 4 bytes, the growth of one pointer from 32 to 64 bits.
static_assert(sizeof(DataEvent) == (kIs64 ? 16 : 12));
static_assert(sizeof(PolyPressureEvent) == 12);
static_assert(sizeof(NoteExpressionValueEvent) == 16 &&
              offsetof(NoteExpressionValueEvent, value) == 8);
// text sits 4 bytes later on 64-bit, where it needs 8-byte alignment.
static_assert(sizeof(NoteExpressionTextEvent) == (kIs64 ? 24 : 16) &&
              offsetof(NoteExpressionTextEvent, text) == (kIs64 ? 16 : 12));
static_assert(sizeof(ChordEvent) == (kIs64 ? 16 : 12) && sizeof(ScaleEvent) == (kIs64 ? 16 : 12));
static_assert(sizeof(LegacyMIDICCOutEvent) == 4);

// Speaker arrangements.
static_assert(SpeakerArr::kMono == 0x80000 && SpeakerArr::kStereo == 3 &&
              SpeakerArr::k30Music == 259 && SpeakerArr::k50 == 55 && SpeakerArr::k51 == 63 &&
              SpeakerArr::kBFormat1stOrder == 0xF00000 && SpeakerArr::k71Music == 0x63F &&
              SpeakerArr::k61Cine == 0x13F);

// Interfaces carry no data: one vtable pointer each.
static_assert(sizeof(FUnknown) == sizeof(void*) && sizeof(IComponent) == sizeof(void*) &&
              sizeof(IEditController) == sizeof(void*) && sizeof(IPlugView) == sizeof(void*));

// Identifier bytes.
constexpr int HexDigit(char c)
{
  // Maps '0' to '9' and 'A' to 'F'; the last branch is for lowercase, so 'C' and 'c' both give 12.
  return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c - 'a' + 10;
}

// Byte i of the string uses digits 2i and 2i + 1, so "C0" at index 0 gives 12 * 16 + 0 = 192.
constexpr int HexByte(const char* hex, int i)
{
  return HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
}

// The Windows form given as 32 hex digits; the macOS/Linux form is the same
// words with the first eight bytes in most-significant-first order.
constexpr bool MatchesWindowsBytes(const Uid& id, const char* hex, bool comForm)
{
  // Position i of the plain form takes hex byte kPlainFromCom[i]: the first four bytes reverse,
  // bytes 4 and 5 swap, 6 and 7 swap, and the last eight stay in place.
  constexpr int kPlainFromCom[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 16; ++i)
  {
    // In the COM form byte i must equal hex byte i unchanged.
    const int source = comForm ? i : kPlainFromCom[i];
    // Any mismatch returns false, which fails the static_assert at compile time.
    if (id.Byte(i) != HexByte(hex, source)) return false;
  }
  return true;
}

// The checks expect MakeUid to give the Windows byte order when QV_VST3_COM_COMPATIBLE is non-zero
// and the reordered form otherwise.
constexpr bool kCom = QV_VST3_COM_COMPATIBLE != 0;

// #Interface turns the class name into text, so a failed check names the interface whose bytes
// differ.
#define QV_CHECK_IID(Interface, hex)                                                               \
  static_assert(MatchesWindowsBytes(Interface::iid, hex, kCom), #Interface " identifier bytes")

// Every string below is in the Windows byte order; on a build where kCom is false, the same string
// is compared through the reordering in MatchesWindowsBytes.
QV_CHECK_IID(FUnknown, "0000000000000000C000000000000046");
QV_CHECK_IID(IPluginBase, "DB8D88226E15AE458358B34808190625");
QV_CHECK_IID(IPluginFactory, "1C814D7A11521F4AAED9D2EE0B43BF9F");
QV_CHECK_IID(IPluginFactory2, "50B607004BF20B4CA464EDB9F00B2ABB");
QV_CHECK_IID(IPluginFactory3, "ABA2554523C1574E9B12291036878931");
QV_CHECK_IID(IComponent, "31FF31E8D5F20143928EBBEE25697802");
QV_CHECK_IID(IAudioProcessor, "993F0442DAB73C45A569E79D9AAEC33D");
QV_CHECK_IID(IProcessContextRequirements, "0343652A76EF3D4E95B5FE83730EF6D0");
QV_CHECK_IID(IEditController, "E3BBD7DC42778D44A874AACC979C759E");
QV_CHECK_IID(IEditController2, "59FE4E7F20F36749AC27A3AEAFB63038");
QV_CHECK_IID(IUnitInfo, "B5D64B3D3A91D24FA886E768A5EB92C1");
QV_CHECK_IID(IMidiMapping, "F7F90FDFB7496946B63AB7327ADBF5E5");
QV_CHECK_IID(IConnectionPoint, "6F15A4706E6E2640989148BFAA60D8D1");
QV_CHECK_IID(IMessage, "3B036F93C0C6DB47BB0882F813C1E613");
QV_CHECK_IID(IAttributeList, "EB0A5F1E7FCC3345A254401138AD5EE4");
QV_CHECK_IID(IPlugView, "0725C35B60D0EA49A6151B522B755B29");
QV_CHECK_IID(IPlugFrame, "01AF7F36A9AF93468D4DA2A0ED0882A3");
QV_CHECK_IID(IPlugViewContentScaleSupport, "9096ED65C48A25458AADEF7A72EA703F");
QV_CHECK_IID(IBStream, "A26EBFC3993052479B6BF9901EE33E9B");
QV_CHECK_IID(IParameterChanges, "639677A4B60B564AB44384A8466FEB9D");
QV_CHECK_IID(IParamValueQueue, "183A260107ED6F4F98C9D3564686F9BA");
QV_CHECK_IID(IEventList, "14422C3A6334FE49B2C4F397B9695A44");
QV_CHECK_IID(IHostApplication, "CC95E5582DDB69498B6AAF8C36A664E5");
QV_CHECK_IID(IComponentHandler, "A3BEA093D00BDB458E890B0CC1E46AC6");
QV_CHECK_IID(IComponentHandler2, "B3B440F060A3EC45ABCDC045B4D5A2CC");
QV_CHECK_IID(IComponentHandler3, "1716F1696BD20D40A4B6B9647B6EBBAB");
QV_CHECK_IID(IContextMenu, "63C8932E9C0C884597DBECF5AD17817D");
// The last interface checked; the macro is removed right after so it cannot leak into other code
// in this file.
QV_CHECK_IID(IContextMenuTarget, "752EDF3CD3854441BF86D36BD7C4894D");

#undef QV_CHECK_IID

// Both byte forms of one class identifier, whatever the platform compiled for.
constexpr Uid kSampleClassCom = MakeUidComForm(0xF2AEE70D, 0x00DE4F4E, 0x5176586D, 0x5175426C);
// The same four words are built both ways, independent of kCom, so both branches of
// MatchesWindowsBytes are checked on every build.
constexpr Uid kSampleClassPlain = MakeUidPlainForm(0xF2AEE70D, 0x00DE4F4E, 0x5176586D, 0x5175426C);
static_assert(MatchesWindowsBytes(kSampleClassCom, "0DE7AEF2DE004E4F5176586D5175426C", true));
// In the plain form Byte(0) is compared with hex byte 3 (F2) and Byte(4) with hex byte 5 (00),
// giving 00 DE as in the word 0x00DE4F4E.
static_assert(MatchesWindowsBytes(kSampleClassPlain, "0DE7AEF2DE004E4F5176586D5175426C", false));
// The plain form puts 0xF2AEE70D most significant first, so Byte(0) is 0xF2 and Byte(3) is 0x0D,
// while the Windows hex opens 0D E7 AE F2; bytes 8 and 15 lie in the unchanged half, so they are
// identical in both forms.
static_assert(kSampleClassPlain.Byte(0) == 0xF2 && kSampleClassPlain.Byte(3) == 0x0D &&
              kSampleClassPlain.Byte(8) == 'Q' && kSampleClassPlain.Byte(15) == 'l');

} // namespace
