# fftgen_add_transform(<target> <N>... [FAST] [COMPLEX] [FLOAT] [UNITS] [DIRECTORY <dir>])
#
# Writes FFT<N>.cpp for each count N (in the fast style with FAST; with
# COMPLEX CFFT<N>.cpp, the fast style's transform of complex data; with
# FLOAT FFT<N>f.cpp, the fast style's real transform in floats; with COMPLEX
# FLOAT together CFFT<N>f.cpp, the transform of complex data in floats) into <dir>
# at build time, and again whenever fftgen::fftgen changes. <dir> defaults to
# fftgen/ in the current binary directory; a relative one is taken from
# there. <dir> goes on <target>'s include path, and <target> links the math
# library where the platform has one apart (libm).
#
# Without UNITS the target's code includes the files (#include
# "FFT<N>.cpp"), which it compiles in its own language: one count per
# translation unit, or in C++ each in a namespace of its own (every file
# defines twiddler). The files are not sources of the target, so a C target
# still links as C.
#
# With UNITS (classic files only) each FFT<N>.cpp is compiled as a
# translation unit of its own, in the target's language (its LINKER_LANGUAGE,
# or C++ if it has C++ sources so far, else C), its twiddler renamed
# twiddler<N> by a definition on its compile line (-Dtwiddler=twiddler<N>;
# the file's bytes stay fftgen's), so that several counts link into one
# program, C included. The target's code includes <dir>/FFT<N>.h, written
# beside the file, which declares COMPLEX, twiddler<N>, FFT<N> and IFFT<N>.
#
# A count fftgen would refuse (not a plain number, outside 50 to 200000, a
# prime; in the fast styles outside 2 to 16777216) stops the configure step,
# as does a file asked for in both styles,
# or in both ways (included, compiled), or compiled in two languages, in one
# directory.

# Why fftgen refuses the count n, in words for a FATAL_ERROR; empty when it
# writes the file. The limits and the primality are worked out here, without
# running fftgen, so the check needs no built or runnable tool.
function(_fftgen_count_refusal n fast out)
  set(refusal "")
  if(fast)
    # The fast styles take any count from 2 to 2^24, primes included.
    string(LENGTH "${n}" digits)
    if(NOT n MATCHES "^[0-9]+$")
      set(refusal "${n} is not a number: give a count from 2 to 16777216")
    elseif(NOT n MATCHES "^[1-9]")
      string(REGEX REPLACE "^0+" "" plain "${n}")
      set(refusal "${n} has leading zeros: write it as ${plain}")
    elseif(digits GREATER 8 OR n GREATER 16777216)
      set(refusal "${n} is above the fast style's upper limit of 16777216: give a count from 2 to 16777216")
    elseif(n LESS 2)
      set(refusal "${n} is below the fast style's lower limit of 2: give a count from 2 to 16777216")
    endif()
  elseif(NOT n MATCHES "^[0-9]+$")
    set(refusal "${n} is not a number: give a count from 50 to 200000")
  elseif(NOT n MATCHES "^[1-9]")
    string(REGEX REPLACE "^0+" "" plain "${n}")
    set(refusal "${n} has leading zeros: write it as ${plain}, the number in FFT${plain}.cpp")
  else()
    string(LENGTH "${n}" digits)
    if(digits GREATER 6 OR n GREATER 200000)
      set(refusal "${n} is above the upper limit of 200000: give a count from 50 to 200000")
    elseif(n LESS 50)
      set(refusal "${n} is below the lower limit of 50: give a count from 50 to 200000")
    else()
      set(divisor 2)
      set(prime TRUE)
      math(EXPR square "${divisor} * ${divisor}")
      while(NOT square GREATER n)
        math(EXPR remainder "${n} % ${divisor}")
        if(remainder EQUAL 0)
          set(prime FALSE)
          break()
        endif()
        math(EXPR divisor "${divisor} + 1")
        math(EXPR square "${divisor} * ${divisor}")
      endwhile()
      if(prime)
        string(CONCAT refusal "${n} is a prime number: no transform can be written for it; "
                              "give a count that is not a prime")
      endif()
    endif()
  endif()
  set(${out} "${refusal}" PARENT_SCOPE)
endfunction()

# The language <target>'s own code is in: its LINKER_LANGUAGE, else C++ if
# a C++ source is among its sources so far, else C if a C source is, else
# the first of C++ and C that the project enables.
function(_fftgen_target_language target out)
  get_target_property(language ${target} LINKER_LANGUAGE)
  if(NOT language)
    get_target_property(sources ${target} SOURCES)
    set(language "")
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.(cpp|cc|cxx|c\\+\\+|C)$" AND NOT source MATCHES "/C?FFT[0-9]+f?\\.cpp$")
        set(language CXX)
        break()
      elseif(source MATCHES "\\.c$")
        set(language C)
      endif()
    endforeach()
  endif()
  get_property(enabled GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT language)
    foreach(candidate CXX C)
      if(candidate IN_LIST enabled)
        set(language ${candidate})
        break()
      endif()
    endforeach()
  endif()
  if(NOT language IN_LIST enabled)
    message(FATAL_ERROR "fftgen_add_transform(${target}): the target's language, '${language}', "
                        "is not enabled: give project() the languages C or CXX")
  endif()
  set(${out} ${language} PARENT_SCOPE)
endfunction()

function(fftgen_add_transform target)
  # The style keywords; each passes the fftgen option of its name (--fast).
  set(styles FAST COMPLEX FLOAT)
  cmake_parse_arguments(PARSE_ARGV 1 arg "${styles};UNITS" "DIRECTORY" "")
  set(counts ${arg_UNPARSED_ARGUMENTS})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "fftgen_add_transform: ${target} is not a target")
  endif()
  if(NOT counts)
    message(FATAL_ERROR "fftgen_add_transform(${target}): no count given")
  endif()
  set(options)
  set(style classic)
  foreach(keyword IN LISTS styles)
    if(arg_${keyword})
      string(TOLOWER "${keyword}" style)
      list(APPEND options --${style})
    endif()
  endforeach()
  set(way included)
  set(language -)
  if(arg_UNITS)
    if(NOT style STREQUAL classic)
      message(FATAL_ERROR
        "fftgen_add_transform(${target}): UNITS compiles classic files only; fast files link "
        "side by side as they are: include each in a translation unit of its own")
    endif()
    set(way compiled)
    _fftgen_target_language(${target} language)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fftgen)
  if(DEFINED arg_DIRECTORY)
    cmake_path(ABSOLUTE_PATH arg_DIRECTORY BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
               NORMALIZE OUTPUT_VARIABLE dir)
  endif()

  set(prefix FFT)
  set(suffix "")
  if(arg_COMPLEX)
    set(prefix CFFT)
  endif()
  if(arg_FLOAT)
    set(suffix f)
  endif()
  foreach(n IN LISTS counts)
    _fftgen_count_refusal("${n}" "${options}" refusal)
    if(refusal)
      message(FATAL_ERROR "fftgen_add_transform(${target}): ${refusal}")
    endif()
    set(file ${dir}/${prefix}${n}${suffix}.cpp)
    string(MD5 key "${file}")
    string(SUBSTRING "${key}" 0 12 key)
    set(writer fftgen_write_${prefix}${n}${suffix}_${key})
    # One file, one rule: the same file again (for another target of this
    # directory) takes the rule already there; the other style, the other
    # way or another language cannot share it (they are properties of the file).
    get_property(written GLOBAL PROPERTY _fftgen_transform_${file})
    if(written)
      list(GET written 0 written_style)
      list(GET written 1 written_source_dir)
      list(GET written 2 written_way)
      list(GET written 3 written_language)
      if(NOT written_style STREQUAL style)
        message(FATAL_ERROR
          "fftgen_add_transform(${target}): FFT${n}.cpp in ${dir} is already written in the "
          "${written_style} style; the classic and the fast FFT${n}.cpp cannot share a "
          "directory: give one of the calls a DIRECTORY of its own")
      endif()
      if(NOT written_source_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        message(FATAL_ERROR
          "fftgen_add_transform(${target}): FFT${n}.cpp in ${dir} is already written for "
          "${written_source_dir}; a call in another directory needs a DIRECTORY of its own")
      endif()
      if(NOT written_way STREQUAL way OR NOT written_language STREQUAL language)
        set(then "included by its targets' code")
        set(now "included")
        if(written_way STREQUAL compiled)
          set(then "compiled on its own as ${written_language}")
        endif()
        if(way STREQUAL compiled)
          set(now "compiled on its own as ${language}")
        endif()
        message(FATAL_ERROR
          "fftgen_add_transform(${target}): FFT${n}.cpp in ${dir} is already ${then}; to be "
          "${now} as well it needs a DIRECTORY of its own")
      endif()
    else()
      set_property(GLOBAL PROPERTY _fftgen_transform_${file}
                   ${style} ${CMAKE_CURRENT_SOURCE_DIR} ${way} ${language})
      # --yes: a build has no one to answer the overwrite question.
      add_custom_command(
        OUTPUT ${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND fftgen::fftgen --quiet --yes ${options} -C ${dir} ${n}
        DEPENDS $<TARGET_FILE:fftgen::fftgen>
        COMMENT "Writing ${prefix}${n}${suffix}.cpp"
        VERBATIM)
      if(way STREQUAL included)
        # Written before the target compiles; the compiler's dependency
        # list has the target's code compiled again when the file changes.
        add_custom_target(${writer} DEPENDS ${file})
      else()
        set_source_files_properties(${file} PROPERTIES
          LANGUAGE ${language} COMPILE_DEFINITIONS twiddler=twiddler${n})
        file(CONFIGURE OUTPUT ${dir}/FFT${n}.h CONTENT [[
/* The entry points of FFT@n@.cpp, which the build compiles on its own with
   its twiddler named twiddler@n@ (fftgen_add_transform UNITS). */
#ifndef FFTGEN_FFT@n@_H
#define FFTGEN_FFT@n@_H
#ifndef FFTGEN_COMPLEX_DEFINED
#define FFTGEN_COMPLEX_DEFINED
typedef struct {
  double re, im;
} COMPLEX;
#endif
void twiddler@n@(long, COMPLEX*);
void FFT@n@(COMPLEX*, double*, COMPLEX*);
void IFFT@n@(double*, COMPLEX*, COMPLEX*);
#endif
]] @ONLY)
      endif()
    endif()
    if(way STREQUAL included)
      add_dependencies(${target} ${writer})
    else()
      target_sources(${target} PRIVATE ${file})
    endif()
  endforeach()
  # The transforms call cos and sin: the math library, where it is one apart.
  find_library(FFTGEN_MATH_LIBRARY m)
  mark_as_advanced(FFTGEN_MATH_LIBRARY)
  if(FFTGEN_MATH_LIBRARY)
    target_link_libraries(${target} PRIVATE ${FFTGEN_MATH_LIBRARY})
  endif()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
