#include "platform/fault_guard.h"

#include <malloc.h>
#include <windows.h>

#include <cstddef>

extern "C" {

// Where the guard's frame keeps the address of its caller's code cell: the 8 bytes above the home area of the action,
// 32(%rsp) below.
constexpr std::ptrdiff_t kCodeCellSlot = 32;

// GCC raises structured exceptions of its own to throw and to unwind: "GCC" under a byte that tells which.
// The frame is the guard's stack pointer after its prologue.
LONG QnFilterFault(EXCEPTION_POINTERS* exception, void* frame) {
    constexpr DWORD kGccCode = 0x20474343;
    constexpr DWORD kGccKindBits = 0x03000000;
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if ((code & ~kGccKindBits) == kGccCode) return EXCEPTION_CONTINUE_SEARCH;
    **reinterpret_cast<DWORD**>(static_cast<char*>(frame) + kCodeCellSlot) = code;
    return EXCEPTION_EXECUTE_HANDLER;
}

// True when the action returned; false when a structured exception ended it, and its code is then in the cell.
bool QnCallGuarded(void (*action)(void* context), void* context, DWORD* code);
}

// GCC has no __try, so this spells out the function and the scope table that a compiler would make of
//     __try { action(context); return true; } __except (QnFilterFault(...)) { return false; }
// The handler does not take the code from RAX, where a compiler finds it: Wine's unwinding leaves 0 there. The nop
// keeps the call's return address inside the guarded range.
asm(R"(
    .text
    .globl QnCallGuarded
    .def QnCallGuarded; .scl 2; .type 32; .endef
    .seh_proc QnCallGuarded
QnCallGuarded:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    movq %r8, 32(%rsp)
    movq %rcx, %rax
    movq %rdx, %rcx
.Lguard_begin:
    call *%rax
    nop
.Lguard_end:
    movl $1, %eax
    jmp .Lguard_return
.Lguard_caught:
    xorl %eax, %eax
.Lguard_return:
    addq $40, %rsp
    ret
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1
    .rva .Lguard_begin, .Lguard_end, QnFilterFault, .Lguard_caught
    .text
    .seh_endproc
)");

namespace qn::platform {

bool RunGuarded(void (*action)(void* context), void* context) {
    DWORD code = ERROR_SUCCESS;
    if (QnCallGuarded(action, context, &code)) return true;
    // Without its guard page, the thread's next overflow would end the process.
    if (code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
    return false;
}

}  // namespace qn::platform
