// IPlugBase: VST2 program and bank files, and the chunk version tag.
//
// Readers check the whole file before they apply anything: a refused file
// changes neither the parameters, the presets nor the current preset index.
// What they apply, they apply under the plug mutex.

#include "IPlugBase.h"

#include "IPlugText.h"
#include "IPlugVersion.h"
#include "PluginSnapshot.h"
#include "PresetFileIO.h"
#include "ProgramFileFormat.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace ProgramFileFormat;

namespace
{
// The normalised value a file holds for a plain value: a value that is not
// a finite number is written as the parameter's default, so that our own
// readers never refuse what we wrote.
float FileValue(const IParam* param, double plain)
{
  const double v = std::isfinite(plain) ? plain : param->mDefault;
  double r = param->NormalizeValue(v);
  if (!(r >= 0.0)) r = 0.0;
  if (r > 1.0) r = 1.0;
  return static_cast<float>(r);
}

// The 56 bytes of a program header (the byte size is patched later).
void PutProgramHeader(Writer& w, int32_t kind, int32_t plugId, int32_t version, int32_t count,
                      const char* name)
{
  w.PutBE32(kChunkMagic);
  w.PutBE32(0);
  w.PutBE32(kind);
  w.PutBE32(kProgramFormatVersion);
  w.PutBE32(plugId);
  w.PutBE32(version);
  w.PutBE32(count);
  char field[kProgramNameSize] = {}; // at most 27 characters, zero-padded
  CopyTextField(field, sizeof(field), name);
  w.PutBytes(field, sizeof(field));
}

// A program name field: up to the first zero byte, at most 28 characters.
void ReadProgramName(const uint8_t* field, char (&name)[kProgramNameSize + 1])
{
  std::memcpy(name, field, kProgramNameSize);
  name[kProgramNameSize] = 0;
}

// count floats from offset on, each a finite number (clamped to 0..1);
// false when the file does not hold them all or one is not finite.
bool ReadProgramValues(const uint8_t* data, long long size, long long offset, int count,
                       std::vector<double>* values)
{
  if (offset + 4LL * count > size) return false;
  values->resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
  {
    float f = 0.0f;
    if (!GetFloatBE(data, size, offset + 4LL * i, &f) || !std::isfinite(f)) return false;
    (*values)[static_cast<size_t>(i)] = f < 0.0f ? 0.0 : (f > 1.0f ? 1.0 : f);
  }
  return true;
}

// The opaque chunk whose size field lies at offset, copied out of the file
// (bytes after it are ignored), and the position of the state in it, past
// the chunk version tag when the chunk opens with one. False when the size
// field claims more bytes than the file holds or cuts the tag.
bool ExtractChunk(const uint8_t* data, long long size, long long offset, StateBlob* chunk,
                  int* position)
{
  int32_t chunkSize = 0;
  if (!GetBE32(data, size, offset, &chunkSize)) return false;
  if (chunkSize < 0 || chunkSize > size - (offset + 4)) return false;
  chunk->Clear();
  if (!chunk->PutBytes(data + offset + 4, chunkSize)) return false;
  *position = 0;
  IPlugBase::ReadChunkVersionTag(chunk, position);
  return *position >= 0;
}

// Whether the common fields of a program header (or a program record)
// match: magic, kind, format version and parameter count.
bool ProgramHeaderMatches(const uint8_t* data, long long size, long long at, int32_t kind,
                          int nParams)
{
  int32_t magic, k, format, count;
  return GetBE32(data, size, at + kOffMagic, &magic) && magic == kChunkMagic &&
         GetBE32(data, size, at + kOffKind, &k) && k == kind &&
         GetBE32(data, size, at + kOffFormatVersion, &format) && format == kProgramFormatVersion &&
         GetBE32(data, size, at + kOffCount, &count) && count == nParams;
}
} // namespace

void IPlugBase::AppendChunkVersionTag(StateBlob* blob)
{
  if (!blob) return;
  blob->Clear();
  blob->PutInt32(kChunkTagWord);
  blob->PutInt32(kChunkVersion);
}

int IPlugBase::ReadChunkVersionTag(const StateBlob* blob, int* position)
{
  if (!blob || !position || *position < 0) return 0;
  int32_t word = 0;
  if (blob->GetInt32(&word, *position) < 0 || word != kChunkTagWord) return 0;
  int32_t version = 0;
  const int next = blob->GetInt32(&version, *position + 4);
  *position = next; // -1 when the tag is cut short
  return next < 0 ? 0 : version;
}

bool IPlugBase::WriteProgramFile(const char* path)
{
  if (!path || !path[0]) return false;
  const int version = VersionAsDecimal(mVersion);
  Writer w;
  {
    WDL_MutexLock lock(&mMutex);
    const PresetSlot* current = GetPreset(mCurrentPresetIdx);
    const char* name = current ? current->mName : "";
    if (mStateChunks)
    {
      StateBlob chunk;
      AppendChunkVersionTag(&chunk);
      if (!WriteState(&chunk)) return false;
      PutProgramHeader(w, kProgramChunk, mUniqueID, version, NParams(), name);
      w.PutBE32(chunk.Size());
      w.PutBytes(chunk.Data(), static_cast<size_t>(chunk.Size()));
    }
    else
    {
      PutProgramHeader(w, kProgramValues, mUniqueID, version, NParams(), name);
      for (int i = 0, n = NParams(); i < n; ++i)
        w.PutFloatBE(FileValue(GetParam(i), GetParam(i)->Value()));
    }
  }
  w.PatchBE32(kOffByteSize, static_cast<int32_t>(w.Size() - 8));
  return WriteFileAtomically(path, w.Bytes().data(), w.Size());
}

bool IPlugBase::WriteBankFile(const char* path)
{
  if (!path || !path[0]) return false;
  const int version = VersionAsDecimal(mVersion);
  Writer w;
  {
    WDL_MutexLock lock(&mMutex);
    w.PutBE32(kChunkMagic);
    w.PutBE32(0);
    w.PutBE32(mStateChunks ? kBankChunk : kBankValues);
    w.PutBE32(kBankFormatVersion);
    w.PutBE32(mUniqueID);
    w.PutBE32(version);
    w.PutBE32(NPresets());
    w.PutBE32(mCurrentPresetIdx);
    w.PutZeros(kBankReservedSize);
    if (mStateChunks)
    {
      StateBlob chunk;
      AppendChunkVersionTag(&chunk);
      if (!SerializePresets(&chunk)) return false;
      w.PutBE32(chunk.Size());
      w.PutBytes(chunk.Data(), static_cast<size_t>(chunk.Size()));
    }
    else
    {
      const int n = NParams();
      for (int k = 0, nPresets = NPresets(); k < nPresets; ++k)
      {
        const PresetSlot* slot = mPresets.Get(k);
        const size_t recordStart = w.Size();
        PutProgramHeader(w, kProgramValues, mUniqueID, version, n, slot->mName);
        // The values come from the preset's state, read as a parameter
        // chunk; a value the state does not hold counts as 0.
        for (int i = 0; i < n; ++i)
        {
          double v = 0.0;
          slot->mState.GetDouble(&v, 8 * i);
          w.PutFloatBE(FileValue(GetParam(i), v));
        }
        w.PatchBE32(recordStart + kOffByteSize, static_cast<int32_t>(w.Size() - recordStart - 8));
      }
    }
  }
  w.PatchBE32(kOffByteSize, static_cast<int32_t>(w.Size() - 8));
  return WriteFileAtomically(path, w.Bytes().data(), w.Size());
}

bool IPlugBase::ReadProgramFile(const char* path)
{
  StateBlob file;
  if (!ReadWholeFile(path, &file)) return false;
  const uint8_t* data = file.Data();
  const long long size = file.Size();
  const int n = NParams();
  int32_t kind = 0, plugId = 0;
  if (size < kProgramHeaderSize || !GetBE32(data, size, kOffKind, &kind) ||
      !GetBE32(data, size, kOffPlugId, &plugId) || plugId != mUniqueID ||
      !ProgramHeaderMatches(data, size, 0, kind, n))
    return false;
  char name[kProgramNameSize + 1];
  ReadProgramName(data + kOffName, name);

  WDL_MutexLock lock(&mMutex);
  if (kind == kProgramValues)
  {
    std::vector<double> values;
    if (!ReadProgramValues(data, size, kProgramHeaderSize, n, &values)) return false;
    for (int i = 0; i < n; ++i)
      GetParam(i)->SetFromNormalized(values[static_cast<size_t>(i)]);
  }
  else if (kind == kProgramChunk && mStateChunks)
  {
    StateBlob chunk;
    int position = 0;
    if (!ExtractChunk(data, size, kProgramHeaderSize, &chunk, &position)) return false;
    const PluginSnapshot snapshot(*this);
    if (ReadState(&chunk, position) < 0)
    {
      snapshot.Restore(*this); // a plug-in's own reader may have applied part
      return false;
    }
  }
  else
  {
    return false;
  }

  // The current preset takes the new state and, when the file has one, its
  // name; loading it again runs the parameter-change hook for every
  // parameter and refreshes the editor.
  ModifyCurrentPreset(name[0] ? name : nullptr);
  if (!LoadPreset(mCurrentPresetIdx))
  {
    NotifyParamsChanged(true);
    RefreshParamControls();
  }
  NotifyHostPresetLoaded();
  return true;
}

bool IPlugBase::ReadBankFile(const char* path)
{
  StateBlob file;
  if (!ReadWholeFile(path, &file)) return false;
  const uint8_t* data = file.Data();
  const long long size = file.Size();
  int32_t magic = 0, kind = 0, plugId = 0;
  if (size < kBankHeaderSize || !GetBE32(data, size, kOffMagic, &magic) || magic != kChunkMagic ||
      !GetBE32(data, size, kOffKind, &kind) || !GetBE32(data, size, kOffPlugId, &plugId) ||
      plugId != mUniqueID)
    return false;

  if (kind == kBankChunk && mStateChunks)
  {
    StateBlob chunk;
    int position = 0;
    if (!ExtractChunk(data, size, kBankHeaderSize, &chunk, &position)) return false;
    if (UnserializePresets(&chunk, position) < 0) return false;
    NotifyHostPresetLoaded();
    return true;
  }
  if (kind != kBankValues) return false;

  int32_t nPrograms = 0, currentProgram = 0;
  GetBE32(data, size, kOffCount, &nPrograms);
  GetBE32(data, size, kOffCurrentProgram, &currentProgram);
  WDL_MutexLock lock(&mMutex);
  if (nPrograms <= 0)
  {
    LoadPreset(currentProgram);
    NotifyHostPresetLoaded();
    return true;
  }

  // Check every program before applying any. Programs beyond the preset
  // list are checked but not applied.
  const int n = NParams();
  const long long recordSize = kProgramHeaderSize + 4LL * n;
  if (recordSize * nPrograms > size - kBankHeaderSize) return false;
  struct Program
  {
    char mName[kProgramNameSize + 1];
    std::vector<double> mValues;
  };
  const int nApplied = nPrograms < NPresets() ? nPrograms : NPresets();
  std::vector<Program> programs(static_cast<size_t>(nApplied));
  std::vector<double> values;
  for (int k = 0; k < nPrograms; ++k)
  {
    const long long at = kBankHeaderSize + recordSize * k;
    if (!ProgramHeaderMatches(data, size, at, kProgramValues, n) ||
        !ReadProgramValues(data, size, at + kProgramHeaderSize, n, &values))
      return false;
    if (k >= nApplied) continue;
    Program& program = programs[static_cast<size_t>(k)];
    ReadProgramName(data + at + kOffName, program.mName);
    program.mValues = values;
  }

  for (int k = 0; k < nApplied; ++k)
  {
    const Program& program = programs[static_cast<size_t>(k)];
    for (int i = 0; i < n; ++i)
      GetParam(i)->SetFromNormalized(program.mValues[static_cast<size_t>(i)]);
    PresetSlot* slot = mPresets.Get(k);
    slot->mState.Clear();
    WriteState(&slot->mState);
    slot->mFilled = true;
    if (program.mName[0]) slot->SetName(program.mName);
  }
  // The bank's current program, or else the last program applied.
  if (!LoadPreset(currentProgram) && nApplied > 0) LoadPreset(nApplied - 1);
  NotifyHostPresetLoaded();
  return true;
}
