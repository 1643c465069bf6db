/*
 * Reads whole preset files into a StateBlob, and replaces files by writing a temporary file beside
 * the target and renaming it over the target. ReadWholeFile checks that the opened file is regular
 * and measures it by seeking to the end. It caps the size at kMaxPresetFileBytes, reads it in one
 * call and confirms that nothing follows. WriteFileAtomically first resolves symbolic links with
 * ResolveTarget, so the temporary file lands in the target's own folder. It then writes and
 * flushes (and syncs on POSIX) before renaming, and removes the temporary file on any failure.
 */
#include "PresetFileIO.h"

#include "StateBlob.h"

#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
#if defined(_WIN32)
// Checks the open descriptor rather than the path, so the test applies to the very file that is
// read; directories, pipes and devices fail it.
bool IsRegularOpenFile(std::FILE* f)
{
  struct _stat64 st;
  return _fstat64(_fileno(f), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}
#else
// Same check as the Windows version: the descriptor of the open stream must name a regular file.
bool IsRegularOpenFile(std::FILE* f)
{
  struct stat st;
  return fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
}
#endif

// The file the writers replace: a symbolic link is followed to its target,
// so that the link stays and its target gets the new contents.
std::string ResolveTarget(const char* path)
{
#if defined(_WIN32)
  return path;
#else
  std::string target = path;
  // At most 40 links are followed; after that the path reached so far is returned.
  for (int hops = 0; hops < 40; ++hops)
  {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    // A link's st_size is the length of its target; when it is zero, PATH_MAX bytes are used
    // instead. The extra byte is spare because readlink writes no terminator, so len alone gives
    // the length.
    std::vector<char> link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t len = readlink(target.c_str(), link.data(), link.size() - 1);
    if (len < 0) return target;
    std::string next(link.data(), static_cast<size_t>(len));
    // A relative link is resolved against the link's own folder, e.g. "/a/b/x" pointing to "y"
    // becomes "/a/b/y".
    if (next.empty() || next[0] != '/')
    {
      const size_t slash = target.rfind('/');
      if (slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    }
    target = next;
  }
  return target;
#endif
}
} // namespace

bool ReadWholeFile(const char* path, StateBlob* blob)
{
  if (!blob) return false;
  blob->Clear();
  if (!path || !path[0]) return false;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  bool ok = IsRegularOpenFile(f) && std::fseek(f, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(f) : -1;
  // Resize takes an int, which is enough because the size has already been capped at 64 MiB.
  ok = ok && size >= 0 && size <= kMaxPresetFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
  ok = ok && blob->Resize(static_cast<int>(size));
  if (ok && size > 0)
    ok = std::fread(blob->Data(), 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
  // The file must end where the size said it would.
  if (ok) ok = std::fgetc(f) == EOF && !std::ferror(f);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) blob->Clear();
  return ok;
}

bool WriteFileAtomically(const char* path, const void* bytes, size_t n)
{
  if (!path || !path[0] || (n > 0 && !bytes)) return false;
  const std::string target = ResolveTarget(path);
#if defined(_WIN32)
  const std::string temp = target + ".qvtmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = n == 0 || std::fwrite(bytes, 1, n, f) == n;
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok)
  {
    const DWORD attrs = GetFileAttributesA(target.c_str());
    ok = MoveFileExA(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (ok && attrs != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(target.c_str(), attrs);
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
#else
  std::string temp = target + ".XXXXXX";
  // mkstemp replaces the six X's with a unique name in the target's folder, so the rename stays on
  // one file system.
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) return false;
  // Keep the permissions of the file being replaced; a new file gets the
  // usual ones for a newly created file.
  struct stat st;
  mode_t mode;
  if (stat(target.c_str(), &st) == 0)
  {
    mode = st.st_mode & 07777;
  }
  else
  {
    // The umask can only be read by setting it, so the old mask is put straight back.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0;
  std::FILE* f = fdopen(fd, "wb");
  if (!f)
  {
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  ok = (n == 0 || std::fwrite(bytes, 1, n, f) == n) && ok;
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // The rename happens only when every earlier step succeeded, so a failed write leaves the target
  // as it was.
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
#endif
}
