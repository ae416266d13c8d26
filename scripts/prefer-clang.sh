# Sourced by the build scripts: clang compiles the tree in about two thirds of GCC's time, and GCC builds it as well
# (CXX=g++). The compiler is chosen when a build folder is first configured, so a folder made with GCC stays with it.
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null 2>&1; then
    export CXX=clang++
fi
