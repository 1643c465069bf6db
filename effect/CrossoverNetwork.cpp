#include "CrossoverNetwork.h"

void CrossoverNetwork::SetupLowEdge(int which, double cutoffFraction) {
  switch (which) {
    case 0: mLowBandLP1.Setup(2, 1.0, cutoffFraction); break;
    case 1: mLowBandLP2.Setup(2, 1.0, cutoffFraction); break;
    case 2: mMidBandHP1.Setup(2, 1.0, cutoffFraction); break;
    case 3: mMidBandHP2.Setup(2, 1.0, cutoffFraction); break;
    default: break;
  }
}

void CrossoverNetwork::SetupHighEdge(int which, double cutoffFraction) {
  switch (which) {
    case 0: mHighBandHP1.Setup(2, 1.0, cutoffFraction); break;
    case 1: mHighBandHP2.Setup(2, 1.0, cutoffFraction); break;
    case 2: mMidBandLP1.Setup(2, 1.0, cutoffFraction); break;
    case 3: mMidBandLP2.Setup(2, 1.0, cutoffFraction); break;
    default: break;
  }
}

void CrossoverNetwork::Split(const double* in, double* low, double* mid, double* high, int frameCount) {
  // Frame by frame through all eight filters, so their recursions overlap.
  using qv::dsp::LoadPair;
  using qv::dsp::StorePair;
  using qv::dsp::StereoPair;
  for (int f = 0; f < frameCount; ++f) {
    const StereoPair x = LoadPair(in + 2 * f);
    StorePair(low + 2 * f, mLowBandLP2.ProcessFrame(mLowBandLP1.ProcessFrame(x)));
    StorePair(mid + 2 * f, mMidBandLP2.ProcessFrame(mMidBandLP1.ProcessFrame(
                               mMidBandHP2.ProcessFrame(mMidBandHP1.ProcessFrame(x)))));
    StorePair(high + 2 * f, mHighBandHP2.ProcessFrame(mHighBandHP1.ProcessFrame(x)));
  }
}
