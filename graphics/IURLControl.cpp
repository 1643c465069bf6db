/*
 * Copies up to two addresses and a caption into fixed buffers. A click tries the first address
 * through the surface, and the backup when the first is empty or LaunchUrl returns false.
 */
#include "IURLControl.h"

#include "IGraphics.h"
#include "IPlugBase.h"

#include <cstring>

namespace
{
template <size_t N> void CopyBounded(char (&dest)[N], const char* src)
{
  // Zeroing first keeps the buffer terminated even when strncpy copies N - 1 characters.
  std::memset(dest, 0, N);
  if (src && *src) std::strncpy(dest, src, N - 1);
}
} // namespace

IURLControl::IURLControl(IPlugBase* plug, const IRECT& rect, const char* url, const char* backupURL,
                         const char* caption)
    : IControl(plug, rect, -1, IChannelBlend(kMixAlpha, 1.0f))
{
  CopyBounded(mURL, url);
  CopyBounded(mBackupURL, backupURL);
  CopyBounded(mCaption, caption);
}

void IURLControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  IGraphics* g = IGraphics::Of(mPlug);
  if (!g) return;
  if (mURL[0] && g->LaunchUrl(mURL, mCaption, nullptr, nullptr)) return;
  if (mBackupURL[0]) g->LaunchUrl(mBackupURL, mCaption, nullptr, nullptr);
}
