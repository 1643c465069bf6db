// The RTAS chunk as Pro Tools hands it back when it restores a session: a
// host record of any size and content through the library's chunk entry of
// the effect's process, once to an instance without a live control
// connection (the pushed control values come straight back) and once to an
// instance whose host echoes them. Comparing a record changes nothing. A
// refused record leaves the parameters, the presets, the current preset and
// the host controls as they were; after an accepted one the chunk the
// process writes next reads back to the same values, and writing again gives
// the same record.
#include "IParam.h"
#include "IPlugBase.h"
#include "IPlugProcess.h"
#include "PluginSnapshot.h"
#include "ProToolsHarness.h"
#include "fuzz_support.h"

#include "rtaslib/CProcessGroup.h"
#include "rtaslib/RtasModule.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
IPlugBase& PlugOf(ProToolsInstance& instance)
{
  auto* process = dynamic_cast<IPlugProcess*>(instance.Process());
  QV_FUZZ_CHECK(process && process->Plug(), "the process holds no plug-in");
  return *process->Plug();
}

// The module opened as a host opens it, and two stereo instances.
struct Session
{
  Session()
  {
    WinPlugInOpen(nullptr);
    auto* group = static_cast<CDSPProcessGroup*>(NewPlugIn());
    QV_FUZZ_CHECK(group, "the module made no group");
    for (int32_t i = 0; i < group->NumEffectTypes(); ++i)
      if (group->EffectType(i)->TypeID() == FicFourCC("EFN2"))
      {
        for (auto& instance : instances)
        {
          CEffectProcess* process = group->EffectType(i)->NewProcess();
          QV_FUZZ_CHECK(process, "the stereo type made no process");
          process->InitializeEffect(44100, 2, 2);
          instance.reset(new ProToolsInstance(process, 2));
        }
      }
    QV_FUZZ_CHECK(instances[1], "the module has no stereo type");
    instances[1]->ConnectLive(true);
  }

  std::unique_ptr<ProToolsInstance> instances[2];
};

// What a refused record must not change: the plug-in's parameters, presets
// and current preset, every host control and the control-change counter.
struct Snapshot
{
  explicit Snapshot(ProToolsInstance& instance)
      : plug(PlugOf(instance)), changes(instance.Process()->GetControlChangeCount())
  {
    for (int32_t c = 1, n = instance.Process()->NumControls(); c <= n; ++c)
      controls.push_back(instance.ControlValue(c));
  }
  bool Matches(ProToolsInstance& instance) const
  {
    const Snapshot now(instance);
    return plug.Matches(PlugOf(instance)) && controls == now.controls && changes == now.changes;
  }

  PluginSnapshot plug;
  std::vector<int32_t> controls;
  int32_t changes;
};

void Check(ProToolsInstance& instance, const std::vector<unsigned char>& record)
{
  IPlugBase& plug = PlugOf(instance);
  const Snapshot before(instance);
  instance.ClearLog();
  std::vector<unsigned char> read = record;
  if (record.size() >= static_cast<size_t>(kRtasChunkHeaderSize))
  {
    // The host asks whether the setting differs from the plug-in: that
    // reads the record too, and changes nothing.
    bool equal = false;
    const int32_t r = instance.CompareChunk(read, &equal);
    QV_FUZZ_CHECK(r == 0 || r == ChunkErrorCode, "comparing a record answered another code");
    QV_FUZZ_CHECK(read == record && before.Matches(instance), "comparing a record changed it");
  }
  const int32_t result = instance.RestoreChunk(read);
  QV_FUZZ_CHECK(read == record, "the reader wrote into the host's record");
  if (result != 0)
  {
    QV_FUZZ_CHECK(result == ChunkErrorCode, "a refused record answered another code");
    QV_FUZZ_CHECK(before.Matches(instance), "a refused record changed the plug-in");
    QV_FUZZ_CHECK(instance.ControlLog().empty(), "a refused record sent the host a control");
    return;
  }
  for (int i = 0; i < plug.NParams(); ++i)
  {
    const IParam* p = plug.GetParam(i);
    QV_FUZZ_CHECK(std::isfinite(p->Value()) && p->Value() >= p->mMin && p->Value() <= p->mMax,
                  "an accepted record left a value outside its range");
  }

  // The host saves the session again and restores what it saved.
  std::vector<unsigned char> saved;
  QV_FUZZ_CHECK(instance.SaveChunk(saved) == 0, "the writer failed after an accepted record");
  const int n = plug.NParams();
  QV_FUZZ_CHECK(saved.size() == static_cast<size_t>(kRtasChunkHeaderSize + 8 * n),
                "the writer wrote a record of another size");
  for (int i = 0; i < n; ++i)
  {
    const double held = plug.GetParam(i)->Value();
    QV_FUZZ_CHECK(std::memcmp(saved.data() + kRtasChunkHeaderSize + 8 * i, &held, 8) == 0,
                  "the writer wrote another value than the parameter holds");
  }
  const PluginSnapshot written(plug);
  std::vector<unsigned char> again = saved;
  QV_FUZZ_CHECK(instance.RestoreChunk(again) == 0, "the written record was refused");
  QV_FUZZ_CHECK(written.Matches(plug), "the written record read back to other values");
  bool equal = false;
  QV_FUZZ_CHECK(instance.CompareChunk(saved, &equal) == 0 && equal,
                "the written record does not match the plug-in");
  std::vector<unsigned char> resaved;
  QV_FUZZ_CHECK(instance.SaveChunk(resaved) == 0 && resaved == saved,
                "writing again gave another record");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Session session;
  // The record is the input; it holds at least its size field, and a host's
  // record holds every byte its size field counts.
  if (size < 4 || size > 0x7FFFFFFF) return 0;
  std::vector<unsigned char> record(data, data + size);
  int32_t field = 0;
  std::memcpy(&field, record.data(), 4);
  if (field > static_cast<int32_t>(size))
  {
    field = static_cast<int32_t>(size);
    std::memcpy(record.data(), &field, 4);
  }
  for (auto& instance : session.instances)
    Check(*instance, record);
  return 0;
}
