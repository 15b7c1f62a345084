# What `cmake --graphviz` draws for docs/targets.svg: our own targets and how they link, without
# JUCE's module targets, the system's libraries or the per-target files.
set(GRAPHVIZ_GRAPH_NAME "ZP44")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^juce::" "^juce_" "^pkgconfig_" "^PkgConfig::" "_Resources$")
