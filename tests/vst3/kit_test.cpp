// The VST3 kit: text conversion, published parameter conversions, buses, the
// factory's instance creation and the memory stream.
#include "vst3kit/bus.h"
#include "vst3kit/hosting.h"
#include "vst3kit/parameter.h"
#include "vst3kit/pluginfactory.h"
#include "vst3kit/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// units is the capacity handed to the converter; the buffer has four spare '#' units so the
// terminator check at out[n] stays inside it, and n counts units without the terminator.
std::u16string ToU16(const char* utf8, int units = 128)
{
  std::vector<char16> out(static_cast<size_t>(units) + 4, u'#');
  const int32 n = ConvertUtf8ToUtf16(utf8, out.data(), units);
  EXPECT_EQ(out[static_cast<size_t>(n)], 0) << "terminated";
  return std::u16string(out.data(), static_cast<size_t>(n));
}

// Same scheme as ToU16 in the other direction: bytes is the capacity passed in, and the four spare
// bytes let out[n] be read as the terminator.
std::string ToU8(const std::u16string& text, int bytes = 256)
{
  std::vector<char> out(static_cast<size_t>(bytes) + 4, '#');
  const int32 n = ConvertUtf16ToUtf8(text.c_str(), out.data(), bytes);
  EXPECT_EQ(out[static_cast<size_t>(n)], 0) << "terminated";
  return std::string(out.data(), static_cast<size_t>(n));
}
} // namespace

TEST(KitStrings, Utf8ToUtf16Cases)
{
  struct Case
  {
    const char* in;
    std::u16string expected;
  };
  const Case cases[] = {
      {"Bypass", u"Bypass"},
      {"", u""},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"}, // two-byte sequences
      {"\xE2\x82\xAC", u"\u20AC"},             // three bytes
      {"\xF0\x9D\x84\x9E", u"\U0001D11E"},     // four bytes: a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b"},                                   // invalid lead byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong form refused
      {"\xE2\x82", u"\uFFFD\uFFFD"},           // truncated sequence
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate refused
  };
  // Each invalid byte becomes its own U+FFFD: the overlong pair gives two, the truncated pair two,
  // the encoded surrogate three.
  for (const Case& c : cases)
    EXPECT_EQ(ToU16(c.in), c.expected) << c.in;
  // A null source converts to an empty, terminated string.
  EXPECT_EQ(ToU16(nullptr), u"");
}

TEST(KitStrings, Utf8ToUtf16KeepsWithinUnitsAndNeverSplitsAPair)
{
  // With 128 units one is kept for the terminator, so 300 ASCII characters give 127.
  const std::string longText(300, 'x');
  EXPECT_EQ(ToU16(longText.c_str()).size(), 127u);
  // 126 ASCII then a pair: the pair does not fit in the last unit.
  const std::string pair = std::string(126, 'a') + "\xF0\x9D\x84\x9E";
  const std::u16string out = ToU16(pair.c_str());
  // The pair needs units 127 and 128, but only 127 are usable, so it is dropped whole rather than
  // split, leaving 126.
  EXPECT_EQ(out.size(), 126u);
  // A capacity of one unit holds only the terminator.
  EXPECT_EQ(ToU16("abc", 1), u"");
}

TEST(KitStrings, Utf16ToUtf8CasesAndLimits)
{
  EXPECT_EQ(ToU8(u"Output"), "Output");
  EXPECT_EQ(ToU8(u"\u00E9\u20AC\U0001D11E"), "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
  // A lone high surrogate becomes the three-byte replacement character, and the text after it is
  // kept.
  EXPECT_EQ(ToU8(std::u16string(1, char16(0xD800)) + u"x"), "\xEF\xBF\xBDx"); // lone surrogate
  // A three-byte character that does not fit whole is left out.
  EXPECT_EQ(ToU8(u"ab\u20AC", 5), "ab");
  // The byte limit counts the terminator: "ab" plus three bytes plus the terminator needs 6, so 5
  // leaves the character out.
  EXPECT_EQ(ToU8(u"ab\u20AC", 6), "ab\xE2\x82\xAC");
}

TEST(KitStrings, CopyToFieldPadsWithZerosAndTerminates)
{
  char field[8];
  std::memset(field, 'z', sizeof(field));
  // The bytes after the copied text are set to zero, overwriting the 'z' fill.
  CopyToField(field, sizeof(field), "abc");
  EXPECT_STREQ(field, "abc");
  for (size_t i = 3; i < sizeof(field); ++i)
    EXPECT_EQ(field[i], 0);
  CopyToField(field, sizeof(field), "0123456789");
  // A source too long for the field is cut to size minus one characters (7 of 10) so a terminator
  // always fits.
  EXPECT_STREQ(field, "0123456");
}

TEST(KitParameters, RangeParameterConvertsLinearlyAndInSteps)
{
  // Plain range -30 to 6 spans 36, so the default 0 normalizes to (0 + 30) / 36 and 0.5 maps to
  // -30 + 0.5 × 36 = -12.
  RangeParameter range(u"Level", 7, u"dB", -30.0, 6.0, 0.0);
  EXPECT_DOUBLE_EQ(range.getInfo().defaultNormalizedValue, 30.0 / 36.0);
  EXPECT_DOUBLE_EQ(range.toPlain(0.5), -12.0);
  EXPECT_DOUBLE_EQ(range.toNormalized(6.0), 1.0);
  EXPECT_DOUBLE_EQ(range.toNormalized(100.0), 1.0); // clamped
  EXPECT_DOUBLE_EQ(range.toNormalized(-100.0), 0.0);

  RangeParameter stepped(u"Steps", 8, nullptr, 0.0, 4.0, 0.0, 4);
  // These expectations follow floor(normalized × (stepCount + 1)) capped at stepCount: 0.19 × 5 =
  // 0.95 gives 0, 0.5 × 5 = 2.5 gives 2, and 1.0 × 5 = 5 is capped at 4.
  const double cases[][2] = {{0.0, 0.0}, {0.19, 0.0}, {0.2, 1.0},
                             {0.5, 2.0}, {0.99, 4.0}, {1.0, 4.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(stepped.toPlain(c[0]), c[1]) << c[0];
}

TEST(KitParameters, SetNormalizedClampsAndRefusesNaN)
{
  Parameter p(u"P", 1);
  EXPECT_TRUE(p.setNormalized(0.25));
  // A NaN is refused with false and leaves the value as it was.
  EXPECT_FALSE(p.setNormalized(std::nan("")));
  EXPECT_DOUBLE_EQ(p.getNormalized(), 0.25);
  // A value above 1 is clamped to 1.0.
  p.setNormalized(3.0);
  EXPECT_DOUBLE_EQ(p.getNormalized(), 1.0);
}

TEST(KitParameters, StringListMapsEntriesBothWays)
{
  StringListParameter list(u"Mode", 3);
  list.appendString(u"A");
  list.appendString(u"B");
  list.appendString(u"C");
  // Three entries give stepCount 2, one less than the entry count.
  EXPECT_EQ(list.getInfo().stepCount, 2);
  String128 text;
  // The expected entries follow floor(normalized × 3) capped at 2: 0.33 × 3 = 0.99 gives A, 0.34 ×
  // 3 = 1.02 gives B, and 1.0 gives C.
  const std::pair<double, std::u16string> cases[] = {{0.0, u"A"}, {0.33, u"A"}, {0.34, u"B"},
                                                     {0.5, u"B"}, {0.67, u"C"}, {1.0, u"C"}};
  for (const auto& c : cases)
  {
    list.toString(c.first, text);
    EXPECT_EQ(std::u16string(text), c.second) << c.first;
  }
  ParamValue value = -1.0;
  // fromString turns an entry's text into its normalized value, so the last of three entries gives
  // 2 / 2 = 1.0.
  EXPECT_TRUE(list.fromString(u"C", value));
  EXPECT_DOUBLE_EQ(value, 1.0);
  // Text that matches no entry gives false.
  EXPECT_FALSE(list.fromString(u"D", value));
}

TEST(KitParameters, ContainerRefusesADuplicateIdentifier)
{
  ParameterContainer container;
  EXPECT_NE(container.addParameter(new Parameter(u"A", 5)), nullptr);
  // A second parameter with id 5 is refused with nullptr, and the count stays at 1.
  EXPECT_EQ(container.addParameter(new Parameter(u"B", 5)), nullptr);
  EXPECT_EQ(container.getParameterCount(), 1);
  EXPECT_EQ(container.getParameterByIndex(1), nullptr);
  // Indices past the end and negative indices both give nullptr.
  EXPECT_EQ(container.getParameterByIndex(-1), nullptr);
}

TEST(KitBuses, InfoAndOutOfRangeIndices)
{
  BusList list(kAudio, kOutput);
  list.add(std::make_unique<AudioBus>(u"Out", kMain, BusInfo::kDefaultActive, SpeakerArr::k51));
  BusInfo info;
  // The 0x5A fill makes any write visible: after the two out-of-range calls, info must still match
  // untouched byte for byte.
  std::memset(&info, 0x5A, sizeof(info));
  BusInfo untouched = info;
  EXPECT_FALSE(list.getInfo(1, info));
  EXPECT_FALSE(list.getInfo(-1, info));
  EXPECT_EQ(std::memcmp(&info, &untouched, sizeof(info)), 0);
  ASSERT_TRUE(list.getInfo(0, info));
  // A 5.1 arrangement gives the bus six channels.
  EXPECT_EQ(info.channelCount, 6);
  EXPECT_EQ(info.direction, kOutput);
  EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
  EXPECT_EQ(std::u16string(info.name), u"Out");
  EXPECT_EQ(SpeakerCount(SpeakerArr::kMono), 1);
  EXPECT_EQ(SpeakerCount(SpeakerArr::kBFormat1stOrder), 4);
}

namespace
{
// A counted object that answers only FUnknown, and counts live instances.
class Probe : public FObject, public IPluginBase
{
public:
  // Live instance count, raised by the constructor and lowered by the destructor, so the tests can
  // see whether a created object was destroyed.
  static int sLive;
  Probe() { ++sLive; }
  ~Probe() override { --sLive; }
  // On success a reference is added before the pointer is handed out; on failure the out pointer
  // is set to null.
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override
  {
    if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IPluginBase::iid))
    {
      addRef();
      *obj = static_cast<IPluginBase*>(this);
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  // Reference counting goes through FObject's AddReference and ReleaseReference, so the last
  // release destroys the Probe.
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }
  tresult QV_VSTCALL initialize(FUnknown*) override { return kResultOk; }
  tresult QV_VSTCALL terminate() override { return kResultOk; }
};
int Probe::sLive = 0;

FUnknown* MakeProbe(void*)
{
  // Returns the object through its IPluginBase base, the same pointer queryInterface gives out.
  return static_cast<IPluginBase*>(new Probe);
}
// A creator that always fails, used to check that the factory reports an error when creation
// returns null.
FUnknown* MakeNothing(void*)
{
  return nullptr;
}

constexpr Uid kProbeId = MakeUid(1, 2, 3, 4);
constexpr Uid kNothingId = MakeUid(5, 6, 7, 8);
// No class is ever registered under this id.
constexpr Uid kUnknownId = MakeUid(9, 9, 9, 9);

PClassInfo2 ClassInfo(const Uid& id, const char* name)
{
  // Zeroing first leaves every field and padding byte not set below at zero.
  PClassInfo2 info;
  std::memset(&info, 0, sizeof(info));
  std::memcpy(info.cid, id.bytes, 16);
  info.cardinality = PClassInfo::kManyInstances;
  CopyToField(info.category, sizeof(info.category), kVstAudioEffectClass);
  CopyToField(info.name, sizeof(info.name), name);
  CopyToField(info.version, sizeof(info.version), "1.2.3");
  CopyToField(info.sdkVersion, sizeof(info.sdkVersion), "VST 3.5.2");
  return info;
}
} // namespace

TEST(KitFactory, CreatesByClassAndHandsTheCallerTheOnlyReference)
{
  PFactoryInfo factoryInfo{};
  auto* factory = new CPluginFactory(factoryInfo);
  ASSERT_TRUE(factory->registerClass(ClassInfo(kProbeId, "Probe"), MakeProbe, nullptr));
  // A second registration with a class id already in use is refused.
  EXPECT_FALSE(factory->registerClass(ClassInfo(kProbeId, "Again"), MakeProbe, nullptr));
  ASSERT_TRUE(factory->registerClass(ClassInfo(kNothingId, "Nothing"), MakeNothing, nullptr));

  void* obj = nullptr;
  ASSERT_EQ(factory->createInstance(kProbeId, IPluginBase::iid, &obj), kResultOk);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(Probe::sLive, 1);
  // A release returning 0 shows the factory kept no reference of its own to the new instance.
  EXPECT_EQ(static_cast<IPluginBase*>(obj)->release(), 0u); // the host held the only one
  EXPECT_EQ(Probe::sLive, 0);

  // An interface the object lacks: no object survives, null handed out.
  obj = &factoryInfo;
  // The object is made and then asked for an interface it lacks; the factory gives kNoInterface,
  // nulls obj (which had been pointed at factoryInfo to catch this), and the Probe is destroyed.
  EXPECT_EQ(factory->createInstance(kProbeId, IPluginFactory::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(Probe::sLive, 0);

  const struct
  {
    FIDString cid;
    FIDString iid;
    void** out;
  } bad[] = {{kUnknownId, FUnknown::iid, &obj},
             {nullptr, FUnknown::iid, &obj},
             {kProbeId, nullptr, &obj},
             {kProbeId, FUnknown::iid, nullptr},
             {kNothingId, FUnknown::iid, &obj}};
  // The cases are an unknown class, a null class id, a null interface id, a null out pointer, and
  // a creator that returns null; none may succeed.
  for (const auto& b : bad)
  {
    EXPECT_NE(factory->createInstance(b.cid, b.iid, b.out), kResultOk);
    // obj is already null from the call above, so this shows that no failing case writes a pointer
    // through it.
    EXPECT_EQ(obj, nullptr);
  }
  factory->release();
}

TEST(KitFactory, ClassInfoInAllThreeForms)
{
  auto* factory = new CPluginFactory(PFactoryInfo{});
  factory->registerClass(ClassInfo(kProbeId, "Pr\xC3\xB6"
                                             "be"),
                         MakeProbe, nullptr);
  EXPECT_EQ(factory->countClasses(), 1);

  PClassInfo info1;
  // The one-byte form has the category filled from kVstAudioEffectClass and the same 16 id bytes
  // as registered.
  ASSERT_EQ(factory->getClassInfo(0, &info1), kResultOk);
  EXPECT_STREQ(info1.category, "Audio Module Class");
  EXPECT_EQ(std::memcmp(info1.cid, kProbeId.bytes, 16), 0);

  PClassInfoW infoW;
  ASSERT_EQ(factory->getClassInfoUnicode(0, &infoW), kResultOk);
  // The UTF-16 form converts the UTF-8 name, version and SDK version fields.
  EXPECT_EQ(std::u16string(infoW.name), u"Pr\u00F6be");
  EXPECT_EQ(std::u16string(infoW.version), u"1.2.3");
  EXPECT_EQ(std::u16string(infoW.sdkVersion), u"VST 3.5.2");

  PClassInfo2 info2;
  // One class is registered, so index 1 and index -1 are out of range, and a null out pointer is
  // refused the same way.
  EXPECT_EQ(factory->getClassInfo2(1, &info2), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfo2(-1, &info2), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfo2(0, nullptr), kInvalidArgument);

  void* obj = nullptr;
  for (const Uid& id :
       {FUnknown::iid, IPluginFactory::iid, IPluginFactory2::iid, IPluginFactory3::iid})
  {
    ASSERT_EQ(factory->queryInterface(id, &obj), kResultOk);
    // Each answered query added a reference, which is released before the next query.
    static_cast<IPluginFactory*>(obj)->release();
  }
  // An interface the factory lacks gives kNoInterface and a null out pointer.
  EXPECT_EQ(factory->queryInterface(IComponent::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  factory->release();
}

TEST(KitHosting, MemoryStreamReadsWhatIsThereAndSeeks)
{
  auto* stream = new MemoryStream;
  uint8 bytes[5] = {1, 2, 3, 4, 5};
  int32 n = 0;
  ASSERT_EQ(stream->write(bytes, 5, &n), kResultOk);
  EXPECT_EQ(n, 5);
  int64 pos = -1;
  EXPECT_EQ(stream->seek(1, IBStream::kIBSeekSet, &pos), kResultOk);
  EXPECT_EQ(pos, 1);
  uint8 out[8] = {};
  EXPECT_EQ(stream->read(out, 8, &n), kResultOk);
  // After seeking to 1 only four bytes remain, so a read of 8 gets 4, starting with the second
  // byte.
  EXPECT_EQ(n, 4);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[3], 5);
  EXPECT_EQ(stream->read(out, 8, &n), kResultOk);
  // A read at the end still gives kResultOk, but with zero bytes read.
  EXPECT_EQ(n, 0);
  // A negative absolute position is refused, and a null position pointer is accepted.
  EXPECT_EQ(stream->seek(-1, IBStream::kIBSeekSet, nullptr), kInvalidArgument);
  stream->release();
}

TEST(KitHosting, ParameterChangesKeepOneQueuePerParameter)
{
  auto* changes = new ParameterChanges;
  // addChange keeps one queue per parameter id in the order ids are first seen: id 3 gets index 0
  // with points at offsets 0 and 10, and id 9 gets index 1.
  changes->addChange(3, 0, 0.1);
  changes->addChange(9, 5, 0.2);
  changes->addChange(3, 10, 0.3);
  ASSERT_EQ(changes->getParameterCount(), 2);
  IParamValueQueue* queue = changes->getParameterData(0);
  EXPECT_EQ(queue->getParameterId(), 3u);
  ASSERT_EQ(queue->getPointCount(), 2);
  int32 offset = 0;
  ParamValue value = 0;
  EXPECT_EQ(queue->getPoint(1, offset, value), kResultOk);
  EXPECT_EQ(offset, 10);
  EXPECT_DOUBLE_EQ(value, 0.3);
  // A point index past the last point gives kInvalidArgument; a parameter index past the last
  // queue gives nullptr.
  EXPECT_EQ(queue->getPoint(2, offset, value), kInvalidArgument);
  EXPECT_EQ(changes->getParameterData(2), nullptr);
  changes->release();
}
