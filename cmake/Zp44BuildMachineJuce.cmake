# JUCE's CMake code, module sources and juceaide tool are the build machine's own (Debian's
# JUCE), for the cross builds too, whose package search stays inside the target's tree.
if(NOT JUCE_DIR)
    file(GLOB zp44_juce_config_dirs /usr/lib/*/cmake/JUCE-*)
    if(NOT zp44_juce_config_dirs)
        message(FATAL_ERROR "Debian's JUCE is not installed (scripts/packages/build.txt)")
    endif()
    list(GET zp44_juce_config_dirs 0 zp44_juce_config_dir)
    set(JUCE_DIR "${zp44_juce_config_dir}" CACHE PATH "Folder of Debian's JUCE CMake package")
endif()
