# The plug-in's identity and its formats, read by the JUCE configuration (source/juce), the
# plug-in's targets (source/plugin) and the tests. Included by the top-level CMakeLists.txt.
# The LV2 URI and the AAX effect identifier both derive from the maker's web address, so a change
# of address cannot leave one of them behind.
set(ZP44_PRODUCT_NAME "ZP44")
set(ZP44_COMPANY_NAME "Belmaris")

if(NOT ZP44_MANUFACTURER_WEBSITE MATCHES "^https?://([A-Za-z0-9.-]+)(/.*)?$")
    message(FATAL_ERROR "ZP44_MANUFACTURER_WEBSITE must be an http(s) address, not '${ZP44_MANUFACTURER_WEBSITE}'")
endif()
string(REGEX REPLACE "^www\\." "" zp44_domain "${CMAKE_MATCH_1}")
string(REPLACE "." ";" zp44_domain_labels "${zp44_domain}")
list(REVERSE zp44_domain_labels)
list(JOIN zp44_domain_labels "." zp44_reversed_domain)
string(REGEX REPLACE "/+$" "" ZP44_WEBSITE "${ZP44_MANUFACTURER_WEBSITE}")
set(ZP44_LV2_URI "${ZP44_WEBSITE}/plugins/${ZP44_PRODUCT_NAME}")
set(ZP44_AAX_IDENTIFIER "${zp44_reversed_domain}.${ZP44_PRODUCT_NAME}")

# VST 2.4 hosts read the plug-in's version as major x 100 + minor x 10 + patch.
math(EXPR ZP44_VST_VERSION "${PROJECT_VERSION_MAJOR} * 100 + ${PROJECT_VERSION_MINOR} * 10 + ${PROJECT_VERSION_PATCH}")

# The formats JUCE builds. On Windows they are the one library that carries both the VST 2.4 and
# the AAX entry points (cmake/Zp44Windows.cmake) and the VST3 bundle; the CLAP module and the LV2
# bundle (source/plugin/lv2) are ours.
set(ZP44_JUCE_FORMATS Standalone VST VST3)
if(WIN32)
    set(ZP44_JUCE_FORMATS VST VST3)
endif()

