#pragma once

// The plug-in interface class the effect derives from is chosen when the
// effect is compiled (see qv_add_effect in this folder's CMakeLists.txt):
// QV_EFFECT_BASE names the class, QV_EFFECT_BASE_HEADER its header and
// QV_EFFECT_INSTANCE_INFO the type of its constructor's first argument (the
// second is the effect's IPlugDescription).
#if !defined(QV_EFFECT_BASE) || !defined(QV_EFFECT_BASE_HEADER) || !defined(QV_EFFECT_INSTANCE_INFO)
#error "Build the effect with qv_add_effect(), which selects its plug-in interface class"
#endif
#ifndef QV_EFFECT_VERSION
#define QV_EFFECT_VERSION 0x00010101
#endif

#include QV_EFFECT_BASE_HEADER

#include "DistortionProcessor.h"
#include "ParameterBinding.h"

using EffectInstanceInfo = QV_EFFECT_INSTANCE_INFO;

// QuabelVexmira: the three-band distortion plug-in. It declares the 43
// parameters and the default preset and runs the signal path
// (DistortionProcessor) inside the framework's processing hooks.
//
// Threads: constructed and destroyed by the adapter while no other thread
// uses it. ResetProcessing runs at set-up, ParamValueChanged on whichever
// thread changed a parameter (the audio thread included), ProcessBlockDouble
// on the audio thread; all of them under the plug-in's recursive lock.
class QuabelVexmira : public QV_EFFECT_BASE
{
public:
  // Stopband attenuation of the anti-alias filters after a reset, and after
  // a later change of "Oversample On/Off".
  static constexpr double kAntiAliasStopbandAfterReset = 9.0;
  static constexpr double kAntiAliasStopbandAfterSwitch = 12.0;

  explicit QuabelVexmira(EffectInstanceInfo instanceInfo);

  // The effect's name, maker, identifiers, version, channels and parameter
  // and preset counts, for any plug-in interface.
  static IPlugDescription Description();
  ~QuabelVexmira() override;

  // Prepares the signal path for the host's sample rate and block size and
  // passes every parameter through ParamValueChanged.
  void ResetProcessing() override;
  // Turns a changed parameter into signal-path state (a smoother target, a
  // bypass flag, the oversampling factor) and refreshes the editor.
  void ParamValueChanged(int paramIdx, bool restoring) override;
  // Processes one block of two input and two output channels.
  void ProcessBlockDouble(double** inputs, double** outputs, int nFrames) override;

  // The signal path, for inspection by tests.
  const DistortionProcessor& Dsp() const { return mDsp; }

private:
  void DeclareParameters();
  // Builds the editor surface with its controls and attaches it.
  void CreateEditorLayout();
  // Grays or enables the low and high band controls, the levels and mutes of
  // those bands and both frequencies (multiband off grays them).
  void GrayMultibandControls(bool gray);

  DistortionProcessor mDsp;
};

// Creates one effect instance under the process-wide creation lock, so that
// instances are constructed one at a time. The caller owns the object and
// deletes it through the plug-in base's virtual destructor. Any thread.
QuabelVexmira* MakePluginObject();
