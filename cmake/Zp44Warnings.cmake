# Warnings are errors in our own code only. JUCE's module sources are compiled
# into the targets that use them, so the strict flags go on our source files,
# and JUCE's headers are included as system headers.
set(ZP44_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align -Wunused
    -Werror)
# clang also counts a member named like one of a JUCE base class's as shadowing it: the editor's
# `processor`, which names the same object as juce::AudioProcessorEditor's with its own type.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND ZP44_WARNING_FLAGS -Wno-shadow-field)
endif()

# Adds our own sources to a target, compiled with the strict flags.
function(zp44_add_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${ZP44_WARNING_FLAGS}")
endfunction()
