# find_package(fftgen): the imported executable fftgen::fftgen and the
# function fftgen_add_transform().
include(${CMAKE_CURRENT_LIST_DIR}/fftgenTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/fftgen_add_transform.cmake)
