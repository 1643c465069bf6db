// IBStream: the host's byte stream for state transfer.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{

class IBStream : public FUnknown
{
public:
  enum IStreamSeekMode : int32
  {
    kIBSeekSet = 0,
    kIBSeekCur = 1,
    kIBSeekEnd = 2,
  };

  // numBytesRead / numBytesWritten / result may be null.
  virtual tresult QV_VSTCALL read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
  virtual tresult QV_VSTCALL write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
  virtual tresult QV_VSTCALL seek(int64 pos, int32 mode, int64* result) = 0;
  virtual tresult QV_VSTCALL tell(int64* pos) = 0;

  static constexpr Uid iid = MakeUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

protected:
  ~IBStream() = default;
};

} // namespace Steinberg
