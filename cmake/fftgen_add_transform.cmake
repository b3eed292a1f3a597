# fftgen_add_transform(<target> <N>... [FAST] [DIRECTORY <dir>])
#
# Writes FFT<N>.cpp for each count N (in the fast style with FAST) into <dir>
# at build time, and again
# whenever fftgen::fftgen changes. <dir> defaults to fftgen/ in the current
# binary directory; a relative one is taken from there. The files become
# header-only sources of <target> with <dir> on its include path: every file
# defines twiddler, so the target's code includes them (#include
# "FFT<N>.cpp"), one count per program or each in a namespace of its own.

function(fftgen_add_transform target)
  # The style keywords; each passes the fftgen option of its name (--fast).
  set(styles FAST)
  cmake_parse_arguments(PARSE_ARGV 1 arg "${styles}" "DIRECTORY" "")
  set(counts ${arg_UNPARSED_ARGUMENTS})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "fftgen_add_transform: ${target} is not a target")
  endif()
  if(NOT counts)
    message(FATAL_ERROR "fftgen_add_transform(${target}): no count given")
  endif()
  set(options)
  foreach(style IN LISTS styles)
    if(arg_${style})
      string(TOLOWER "--${style}" option)
      list(APPEND options ${option})
    endif()
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fftgen)
  if(DEFINED arg_DIRECTORY)
    cmake_path(ABSOLUTE_PATH arg_DIRECTORY BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
               NORMALIZE OUTPUT_VARIABLE dir)
  endif()

  foreach(n IN LISTS counts)
    if(NOT n MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "fftgen_add_transform(${target}): ${n} is not a count")
    endif()
    set(file ${dir}/FFT${n}.cpp)
    # --yes: a build has no one to answer the overwrite question.
    add_custom_command(
      OUTPUT ${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND fftgen::fftgen --quiet --yes ${options} -C ${dir} ${n}
      DEPENDS $<TARGET_FILE:fftgen::fftgen>
      COMMENT "Writing FFT${n}.cpp"
      VERBATIM)
    target_sources(${target} PRIVATE ${file})
    set_source_files_properties(${file} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
