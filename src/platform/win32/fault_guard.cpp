#include "platform/fault_guard.h"

#include <malloc.h>
#include <windows.h>

extern "C" {

// GCC raises structured exceptions of its own to throw and to unwind: "GCC" under a byte that tells which.
LONG QnFilterFault(EXCEPTION_POINTERS* exception, void* /*frame*/) {
    constexpr DWORD kGccCode = 0x20474343;
    constexpr DWORD kGccKindBits = 0x03000000;
    const bool is_cpp = (exception->ExceptionRecord->ExceptionCode & ~kGccKindBits) == kGccCode;
    return is_cpp ? EXCEPTION_CONTINUE_SEARCH : EXCEPTION_EXECUTE_HANDLER;
}

// Answers ERROR_SUCCESS, or the code of the exception.
DWORD QnCallGuarded(void (*action)(void* context), void* context);
}

// GCC has no __try, so this spells out the function and the scope table that a compiler would make of
//     __try { action(context); return 0; } __except (QnFilterFault(...)) { return GetExceptionCode(); }
// The nop keeps the call's return address inside the guarded range.
asm(R"(
    .text
    .globl QnCallGuarded
    .def QnCallGuarded; .scl 2; .type 32; .endef
    .seh_proc QnCallGuarded
QnCallGuarded:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    movq %rcx, %rax
    movq %rdx, %rcx
.Lguard_begin:
    call *%rax
    nop
.Lguard_end:
    xorl %eax, %eax
.Lguard_caught:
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
    const DWORD code = QnCallGuarded(action, context);
    // Without its guard page, the thread's next overflow would end the process.
    if (code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
    return code == ERROR_SUCCESS;
}

}  // namespace qn::platform
