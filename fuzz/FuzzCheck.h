#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken property of the code under test: printed, then the run stops as on a crash, so the
// fuzzing engine keeps the input that showed it.
[[noreturn]] inline void FuzzFailure(const char* i_Condition, std::string_view i_Detail, const char* i_File, int i_Line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n  %.*s\n", i_File, i_Line, i_Condition,
                 static_cast<int>(i_Detail.size()), i_Detail.data());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition)) FuzzFailure(#condition, (detail), __FILE__, __LINE__);                                       \
    } while (false)
