#pragma once
// IURLControl: an invisible area that opens a web address when clicked, or a
// fall-back address when the first is empty or fails to open. Part of the
// control library (qv_controls). UI thread.

#include "IControl.h"

class IURLControl : public IControl
{
public:
  static constexpr int kURLSize = 256;
  static constexpr int kCaptionSize = 1024;

  // The texts are copied; longer ones are cut to 255, 255 and 1023
  // characters. Null or empty texts leave their buffer empty.
  IURLControl(IPlugBase* plug, const IRECT& rect, const char* url, const char* backupURL = nullptr,
              const char* caption = nullptr);

  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  bool Paint(IGraphics& graphics) override { return true; }

  const char* GetURL() const { return mURL; }
  const char* GetBackupURL() const { return mBackupURL; }
  const char* GetCaption() const { return mCaption; }

private:
  char mURL[kURLSize];
  char mBackupURL[kURLSize];
  char mCaption[kCaptionSize];
};
