#pragma once
// ProcessInterface: what the plug-in object (IPlugRTAS) and the custom
// editor (IPlugCustomUI) may ask of the instance's process object, without
// knowing the RTAS library's process classes. IPlugProcess implements it.
//
// Threads: control pushes, touches and releases come from the thread that
// changed a parameter (user-interface thread for edits, the host's thread
// for chunk restores); the resource and instance calls from the
// user-interface thread.

#include <cstdint>

class EditorInterface;

class ProcessInterface
{
public:
  virtual ~ProcessInterface() = default;

  // Sets a host control's value (32-bit control units) and sends it to the
  // host; without a live host connection it comes straight back through the
  // host-control-change path on this thread.
  virtual int32_t PushControlValue(int32_t controlIndex, int32_t value) = 0;
  // The library's answers for a control's current and default value.
  virtual int32_t ReadControlValue(int32_t controlIndex, int32_t* value) = 0;
  virtual int32_t ReadControlDefault(int32_t controlIndex, int32_t* value) = 0;
  // Stores an editor (nothing in the framework calls it).
  virtual void SetEditor(EditorInterface* editor) = 0;
  // The host's touch and release of a control around an edit gesture.
  virtual void BeginControlEdit(int32_t controlIndex) = 0;
  virtual void EndControlEdit(int32_t controlIndex) = 0;
  // The library's idle step and the group's idle pump.
  virtual void ServiceHostIdle() = 0;
  // The module's instance handle.
  virtual void* ModuleInstance() = 0;
  // Makes the plug-in's resource file current; answers the previous one for
  // RestoreResources.
  virtual int16_t UsePlugInResources() = 0;
  virtual void RestoreResources(int16_t previous) = 0;
};
