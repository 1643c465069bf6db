// IPlugVST3: the state stream. The component's and the controller's state
// calls carry the same bytes: the plug-in core's state chunk (for the
// framework's parameters: one little-endian double per parameter, in index
// order) followed by the bypass flag as a 32-bit integer.
#include "IPlugVST3.h"

#include "StateBlob.h"
#include "WDL_Mutex.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Reads exactly n bytes, accepting streams that deliver them in pieces.
// False when the stream ends or fails first.
bool ReadExactly(IBStream* stream, uint8* out, int32 n)
{
  int32 total = 0;
  while (total < n)
  {
    int32 got = 0;
    if (stream->read(out + total, n - total, &got) != kResultOk || got <= 0 || got > n - total)
      return false;
    total += got;
  }
  return true;
}
} // namespace

tresult IPlugVST3::getState(IBStream* state)
{
  if (state == nullptr) return kInvalidArgument;
  WDL_MutexLock lock(&GetMutex());

  StateBlob blob;
  if (!WriteState(&blob) || !blob.PutInt32(IsBypassed() ? 1 : 0)) return kResultFalse;

  int32 written = 0;
  if (state->write(blob.Data(), blob.Size(), &written) != kResultOk || written != blob.Size())
    return kResultFalse;
  return kResultOk;
}

tresult IPlugVST3::setState(IBStream* state)
{
  if (state == nullptr) return kInvalidArgument;
  WDL_MutexLock lock(&GetMutex());

  // The chunk is as long as the current state's.
  StateBlob current;
  if (!WriteState(&current)) return kResultFalse;
  const int chunkSize = current.Size();

  // Only a complete stream is applied: read it whole before touching anything.
  StateBlob incoming;
  if (!incoming.Resize(chunkSize + 4) || !ReadExactly(state, incoming.Data(), chunkSize + 4))
    return kResultFalse;

  int32_t bypass = 0;
  if (incoming.GetInt32(&bypass, chunkSize) < 0) return kResultFalse;

  // The core refuses a chunk holding a value that is not a finite number and
  // then changes nothing.
  if (ReadState(&incoming, 0) != chunkSize) return kResultFalse;

  SetBypassed(bypass != 0);
  RefreshParamControls();
  return kResultOk;
}
