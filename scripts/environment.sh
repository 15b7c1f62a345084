# Sourced by the scripts that build or test, from the checkout's top folder.
# Paths inside the checkout become relative for ccache, so every clone shares its cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# The builds' generator (Ninja) runs as many jobs as the cores this process may use; CTest runs
# that many tests at once. Under taskset, nproc counts the cores it allows.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
