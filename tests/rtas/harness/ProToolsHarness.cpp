/*
 * Loads an RTAS module and drives it the way a host would. Load opens the library, resolves its
 * entry points, calls the open entry and takes the group from NewPlugIn. Unload undoes these steps
 * in reverse, and it runs both from the destructor and at the start of Load. CreateInstance finds
 * an effect type, makes and initialises a process, and hands it to a ProToolsInstance that owns
 * it. That instance forwards control, render, chunk and view calls to the process, and it also
 * serves as the control host the process pushes to once connected.
 */
#include "ProToolsHarness.h"

#include "rtaslib/RtasModule.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
// Returns null on failure and sets error to the platform's reason. It leaves error untouched on
// success.
void* OpenModule(const std::string& path, std::string& error)
{
#if defined(_WIN32)
  void* h = LoadLibraryA(path.c_str());
  if (!h) error = "LoadLibrary failed: " + std::to_string(GetLastError());
#else
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) error = dlerror();
#endif
  return h;
}

void* Symbol(void* h, const char* name)
{
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(h), name));
#else
  return dlsym(h, name);
#endif
}

void CloseModule(void* h)
{
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(h));
#else
  dlclose(h);
#endif
}
} // namespace

ProToolsHarness::~ProToolsHarness()
{
  Unload();
}

bool ProToolsHarness::Load(const std::string& modulePath, std::string& error)
{
  Unload();
  mHandle = OpenModule(modulePath, error);
  if (!mHandle) return false;
  auto open = reinterpret_cast<int32_t (*)(void*)>(Symbol(mHandle, "WinPlugInOpen"));
  auto newPlugIn = reinterpret_cast<void* (*)()>(Symbol(mHandle, "NewPlugIn"));
  mClose = reinterpret_cast<int32_t (*)()>(Symbol(mHandle, "WinPlugInClose"));
  // The routine-descriptor entry is only checked here; Unload looks it up again to dispose of the
  // group. Any missing entry unloads the module at once.
  if (!open || !newPlugIn || !mClose || !Symbol(mHandle, "_PI_GetRoutineDescriptor"))
  {
    error = "the module lacks an entry point";
    Unload();
    return false;
  }
  // The result of the open entry is not checked.
  open(mHandle);
  mGroup = static_cast<CDSPProcessGroup*>(newPlugIn());
  if (!mGroup)
  {
    error = "NewPlugIn made no group";
    Unload();
    return false;
  }
  return true;
}

void ProToolsHarness::Unload()
{
  // Returning early when nothing is loaded makes repeated calls harmless, including the
  // destructor's call after an explicit Unload.
  if (!mHandle) return;
  if (mGroup)
  {
    // The group is disposed of through the module's own routine before WinPlugInClose, and both
    // happen before the library is unloaded, while the module's code is still mapped. mGroup is
    // cleared whether or not disposal ran.
    auto routine = reinterpret_cast<ComponentResult (*)(int32_t, void**)>(
        Symbol(mHandle, "_PI_GetRoutineDescriptor"));
    void* dispose = nullptr;
    if (routine && routine(kRtasRoutineDisposePlugIn, &dispose) == kFicNoErr && dispose)
      reinterpret_cast<PlugInDisposeProc>(dispose)(mGroup);
    mGroup = nullptr;
  }
  if (mClose) mClose();
  mClose = nullptr;
  CloseModule(mHandle);
  mHandle = nullptr;
}

CEffectType* ProToolsHarness::FindType(OSType typeId) const
{
  // A linear search by type ID. A null group yields null.
  for (int32_t i = 0; mGroup && i < mGroup->NumEffectTypes(); ++i)
    if (mGroup->EffectType(i)->TypeID() == typeId) return mGroup->EffectType(i);
  return nullptr;
}

std::unique_ptr<ProToolsInstance> ProToolsHarness::CreateInstance(OSType typeId, int sampleRate)
{
  CEffectType* type = FindType(typeId);
  if (!type) return nullptr;
  CEffectProcess* process = type->NewProcess();
  if (!process) return nullptr;
  // Stem format 1 means stereo and anything else mono. The same count is used for both input and
  // output.
  const int channels = type->InputStemFormat() == 1 ? 2 : 1;
  process->InitializeEffect(sampleRate, channels, channels);
  return std::unique_ptr<ProToolsInstance>(new ProToolsInstance(process, channels));
}

// ---- Instance ----

ProToolsInstance::ProToolsInstance(CEffectProcess* process, int channels)
    : mProcess(process), mChannels(channels)
{
}

ProToolsInstance::~ProToolsInstance()
{
  // The port is detached while the process still exists, so the editor is closed before the
  // process is deleted.
  DetachPort();
  delete mProcess;
}

void ProToolsInstance::ConnectLive(bool echo)
{
  mEcho = echo;
  mProcess->ConnectControlHost(this);
}

void ProToolsInstance::Disconnect()
{
  mProcess->ConnectControlHost(nullptr);
}

void ProToolsInstance::TouchControl(int32_t idx)
{
  mLog += "t" + std::to_string(idx) + " ";
}

void ProToolsInstance::SetControlValue(int32_t idx, int32_t value)
{
  mLog += "v" + std::to_string(idx) + "=" + std::to_string(value) + " ";
  // The value is logged before it is echoed, and it is applied back only when ConnectLive asked
  // for echo.
  if (mEcho) mProcess->SetControlValueFromHost(idx, value);
}

void ProToolsInstance::ReleaseControl(int32_t idx)
{
  mLog += "r" + std::to_string(idx) + " ";
}

int32_t ProToolsInstance::SetControl(int32_t controlIndex, int32_t value)
{
  return mProcess->SetControlValueFromHost(controlIndex, value);
}

int32_t ProToolsInstance::ControlValue(int32_t controlIndex) const
{
  int32_t v = 0;
  mProcess->ReadControlValue(controlIndex, &v);
  return v;
}

bool ProToolsInstance::Render(const std::vector<std::vector<float>>& input,
                              std::vector<std::vector<float>>& output, int blockSize)
{
  CEffectProcessRTAS* rt = mProcess->AsRealTime();
  // The frame count comes from channel 0, so every input channel must be at least that long.
  if (!rt || input.size() != static_cast<size_t>(mChannels) || blockSize <= 0) return false;
  const size_t frames = input[0].size();
  output.assign(static_cast<size_t>(mChannels), std::vector<float>(frames, 0.0f));
  std::vector<float*> in(static_cast<size_t>(mChannels)), out(static_cast<size_t>(mChannels));
  bool ok = true;
  // Blocks of blockSize with a shorter tail, each with channel pointers offset by pos. For
  // example, 1000 frames in blocks of 256 run as 256, 256, 256 and 232. A failed block makes the
  // result false but does not stop the later blocks.
  for (size_t pos = 0; pos < frames; pos += static_cast<size_t>(blockSize))
  {
    const size_t n = frames - pos < static_cast<size_t>(blockSize) ? frames - pos : blockSize;
    for (int c = 0; c < mChannels; ++c)
    {
      in[static_cast<size_t>(c)] = const_cast<float*>(input[static_cast<size_t>(c)].data()) + pos;
      out[static_cast<size_t>(c)] = output[static_cast<size_t>(c)].data() + pos;
    }
    ok = rt->RenderAudio(in.data(), out.data(), static_cast<int32_t>(n)) && ok;
  }
  return ok;
}

int32_t ProToolsInstance::SaveChunk(std::vector<unsigned char>& chunk)
{
  int32_t count = 0;
  OSType id = 0;
  int32_t size = 0;
  int32_t r = mProcess->ChunkCount(&count);
  // Count, then the ID at index 1, then the measured size. The first failing code is returned
  // before anything is written.
  if (r == kFicNoErr) r = mProcess->ChunkIdAtIndex(1, &id);
  if (r == kFicNoErr) r = mProcess->MeasureChunk(id, &size);
  if (r != kFicNoErr) return r;
  chunk.assign(static_cast<size_t>(size), 0xEE); // the host's bytes stay as they were
  return mProcess->WriteChunk(id, reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
}

int32_t ProToolsInstance::RestoreChunk(std::vector<unsigned char>& chunk)
{
  OSType id = 0;
  mProcess->ChunkIdAtIndex(1, &id);
  return mProcess->ReadChunk(id, reinterpret_cast<SFicPlugInChunk*>(chunk.data()));
}

int32_t ProToolsInstance::CompareChunk(std::vector<unsigned char>& chunk, bool* equal)
{
  return mProcess->ChunkMatches(reinterpret_cast<SFicPlugInChunk*>(chunk.data()), equal);
}

int32_t ProToolsInstance::ClickedControl()
{
  int32_t control = -1;
  // Asks for the control at point (0,0). The result stays -1 if the process writes nothing.
  mProcess->ControlIndexAt(FicPoint{0, 0}, &control);
  return control;
}

FicRect ProToolsInstance::ViewRect()
{
  FicRect r{0, 0, 0, 0};
  mProcess->ReportViewRect(&r);
  return r;
}

CNoResourceView* ProToolsInstance::OpenView()
{
  return mProcess->OpenHostView();
}

void ProToolsInstance::AttachPort(void* nativeWindow)
{
  // mPort is a member, so the address handed to the process stays valid after this call. Each
  // attach only replaces the window it points at.
  mPort.fNativeWindow = nativeWindow;
  mProcess->AttachHostPort(&mPort);
}

void ProToolsInstance::DetachPort()
{
  // Detaches only when a port is attached, so a second detach, or the destructor after a detach,
  // makes no call.
  if (mProcess->GetViewPort()) mProcess->AttachHostPort(nullptr);
}
