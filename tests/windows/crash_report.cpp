// Linked into every Windows test program: a crash ends the program at once
// with the exception's code, where Windows would show its error box and Wine
// would start its debugger, and either would wait for someone until ctest's
// timeout.
#include <cstdio>

#include <windows.h>

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    std::fprintf(stderr, "Crashed: unhandled exception 0x%08lX at %p\n",
                 static_cast<unsigned long>(record.ExceptionCode), record.ExceptionAddress);
    std::fflush(stderr);
    // The process ends with the exception's code as its exit code.
    return EXCEPTION_EXECUTE_HANDLER;
}

const bool kCrashesReported = [] {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    return true;
}();

}  // namespace
