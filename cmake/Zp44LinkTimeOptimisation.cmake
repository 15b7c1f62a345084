# JUCE's release flags ask for link-time optimisation with a bare -flto, which GCC runs in one
# process: each plug-in format's link then took minutes on one core. Here each link spreads its
# partitions over the cores this configuration may use, and Ninja runs these links one at a time,
# so together they stay within those cores (and the memory of one link).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT MINGW AND CMAKE_BUILD_TYPE STREQUAL "Release")
    execute_process(COMMAND nproc OUTPUT_VARIABLE zp44_cores OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-flto=${zp44_cores})
    set_property(GLOBAL APPEND PROPERTY JOB_POOLS zp44_link=1)
    set(CMAKE_JOB_POOL_LINK zp44_link)
endif()
