// Loads a module built with qv_add_rtas_module and works its entry points
// the way a host does.
#include "rtaslib/CProcess.h"
#include "rtaslib/CProcessGroup.h"
#include "rtaslib/RtasModule.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
// Owns a loaded module: the handle stays null if loading fails, and the destructor unloads it.
struct Module
{
  Module()
  {
#if defined(_WIN32)
    handle = LoadLibraryA(QV_RTAS_TEST_MODULE);
#else
    // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps the
    // module's symbols out of the global namespace.
    handle = dlopen(QV_RTAS_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
#endif
  }
  ~Module()
  {
#if defined(_WIN32)
    if (handle) FreeLibrary(static_cast<HMODULE>(handle));
#else
    if (handle) dlclose(handle);
#endif
  }
  template <typename F> F Get(const char* name)
  {
#if defined(_WIN32)
    // Casting through void* turns the looked-up address into the function-pointer type F; a
    // missing name yields null.
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)));
#else
    return reinterpret_cast<F>(dlsym(handle, name));
#endif
  }
  void* handle = nullptr;
};

using OpenProc = int32_t (*)(void*);
using CloseProc = int32_t (*)();
using NewProc = void* (*)();
using RoutineProc = ComponentResult (*)(int32_t, void**);
} // namespace

TEST(RtasModuleEntry, EntryRecordsTheHandleBeforeTheGroupIsMadeAndDisposesOfIt)
{
  Module m;
  ASSERT_NE(m.handle, nullptr);
  auto open = m.Get<OpenProc>("WinPlugInOpen");
  auto close = m.Get<CloseProc>("WinPlugInClose");
  auto newPlugIn = m.Get<NewProc>("NewPlugIn");
  auto routine = m.Get<RoutineProc>("_PI_GetRoutineDescriptor");
  ASSERT_TRUE(open && close && newPlugIn && routine);
  // CreatePlugInGroup exists in the module but must not be exported, so lookup returns null.
  EXPECT_EQ(m.Get<void*>("CreatePlugInGroup"), nullptr) << "only the entry points are exported";

  // Open receives the module handle before NewPlugIn builds the group, which is what lets the
  // constructor see it.
  EXPECT_EQ(open(m.handle), 1);
  auto* group = static_cast<CDSPProcessGroup*>(newPlugIn());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(newPlugIn(), group) << "one group per module";
  EXPECT_TRUE(group->IsInitialized());
  // TestGroup sets version 1 only when RtasModuleInstance was known while it was constructed.
  EXPECT_EQ(group->ProductVersion(), 1) << "the handle was known to the group's constructor";
  ASSERT_EQ(group->NumEffectTypes(), 1);
  CEffectProcess* process = group->EffectType(0)->NewProcess();
  ASSERT_NE(process, nullptr);
  process->InitializeEffect(44100, 1, 1);
  delete process;

  void* proc = nullptr;
  // An unknown routine selector and a null output pointer are both refused with kFicParamErr.
  EXPECT_EQ(routine(99, &proc), kFicParamErr);
  EXPECT_EQ(routine(kRtasRoutineDisposePlugIn, nullptr), kFicParamErr);
  ASSERT_EQ(routine(kRtasRoutineLibraryVersion, &proc), kFicNoErr);
  EXPECT_EQ(reinterpret_cast<PlugInLibraryVersionProc>(proc)(), kRtasLibraryVersion);
  ASSERT_EQ(routine(kRtasRoutineDisposePlugIn, &proc), kFicNoErr);
  // The group is disposed through the routine the module hands out, and closing then reports 1.
  reinterpret_cast<PlugInDisposeProc>(proc)(group);
  EXPECT_EQ(close(), 1);
}
