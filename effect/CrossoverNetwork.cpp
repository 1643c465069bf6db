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
  mLowBandLP1.Process(in, low, frameCount);
  mLowBandLP2.Process(low, frameCount);
  mMidBandHP1.Process(in, mid, frameCount);
  mMidBandHP2.Process(mid, frameCount);
  mMidBandLP1.Process(mid, frameCount);
  mMidBandLP2.Process(mid, frameCount);
  mHighBandHP1.Process(in, high, frameCount);
  mHighBandHP2.Process(high, frameCount);
}
