#pragma once
// Calls into a module the way a 32-bit Windows host built by another compiler
// may: with the stack pointer off 16-byte alignment. Such compilers keep only
// the 4 bytes the 32-bit calling conventions promise, so a module must not
// count on more. 32-bit x86 with GCC or Clang only (QV_TEST_MISALIGNED_CALLS);
// any thread.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__i386__) && defined(__GNUC__)
#define QV_TEST_MISALIGNED_CALLS 1

namespace qvtest
{

// Calls fn with the count 32-bit words of args on the stack (args[0] at the
// lowest address, where a caller's last push puts the first argument) and
// self in ECX (thiscall; stdcall and cdecl functions ignore it). At the call
// instruction ESP is offset bytes below a multiple of 16, so the callee
// starts with its stack off 16-byte alignment by offset (0, 4, 8 or 12).
// Works for callees that pop their arguments and for those that do not.
// Answers what the callee leaves in EAX.
[[maybe_unused]] __attribute__((naked, noinline)) static uint32_t
CallWithStackOffset(const void* /*fn*/, void* /*self*/, const uint32_t* /*args*/,
                    uint32_t /*count*/, uint32_t /*offset*/)
{
  asm("pushl %ebp\n\t"
      "movl %esp, %ebp\n\t"
      "pushl %esi\n\t"
      "pushl %edi\n\t"
      "pushl %ebx\n\t"
      "movl 8(%ebp), %eax\n\t"  // fn
      "movl 16(%ebp), %esi\n\t" // args
      "movl 20(%ebp), %edi\n\t" // count
      "andl $-16, %esp\n\t"
      "subl 24(%ebp), %esp\n\t" // ESP = -offset (mod 16)
      "leal 0(,%edi,4), %ebx\n\t"
      "negl %ebx\n\t"
      "andl $15, %ebx\n\t"
      "subl %ebx, %esp\n\t" // the pushes below keep ESP = -offset (mod 16)
      "1:\n\t"
      "testl %edi, %edi\n\t"
      "jz 2f\n\t"
      "decl %edi\n\t"
      "pushl (%esi,%edi,4)\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "movl 12(%ebp), %ecx\n\t" // self
      "call *%eax\n\t"
      "leal -12(%ebp), %esp\n\t"
      "popl %ebx\n\t"
      "popl %edi\n\t"
      "popl %esi\n\t"
      "popl %ebp\n\t"
      "ret\n\t");
}

// The code a virtual call of method on object reaches, and the object pointer
// it is called with (the Itanium C++ ABI's member-function pointer, which GCC
// and Clang use on every target).
template <class C, class F> const void* VirtualEntry(C* object, F C::*method, void** self)
{
  struct
  {
    uintptr_t ptr;
    ptrdiff_t adj;
  } raw;
  static_assert(sizeof(method) == sizeof(raw), "an Itanium member-function pointer");
  std::memcpy(&raw, &method, sizeof(raw));
  char* adjusted = reinterpret_cast<char*>(object) + raw.adj;
  *self = adjusted;
  if ((raw.ptr & 1) == 0) return reinterpret_cast<const void*>(raw.ptr);
  const void* const* vtable = *reinterpret_cast<const void* const* const*>(adjusted);
  return vtable[(raw.ptr - 1) / sizeof(void*)];
}

// A pointer or integer as one stack word.
template <class T> uint32_t Word(T value)
{
  static_assert(sizeof(T) <= sizeof(uint32_t), "one 32-bit stack word");
  uint32_t word = 0;
  std::memcpy(&word, &value, sizeof(T));
  return word;
}

} // namespace qvtest
#endif
