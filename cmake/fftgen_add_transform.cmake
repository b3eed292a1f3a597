# fftgen_add_transform(<target> <N>... [FAST] [COMPLEX] [DIRECTORY <dir>])
#
# Writes FFT<N>.cpp for each count N (in the fast style with FAST; with
# COMPLEX CFFT<N>.cpp, the fast style's transform of complex data) into <dir>
# at build time, and again
# whenever fftgen::fftgen changes. <dir> defaults to fftgen/ in the current
# binary directory; a relative one is taken from there. The files become
# header-only sources of <target> with <dir> on its include path: every file
# defines twiddler, so the target's code includes them (#include
# "FFT<N>.cpp"), one count per program or each in a namespace of its own.
#
# A count fftgen would refuse (not a plain number, outside 50 to 200000, a
# prime; in the fast styles outside 2 to 16777216) stops the configure step,
# as does a file asked for in both styles.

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

function(fftgen_add_transform target)
  # The style keywords; each passes the fftgen option of its name (--fast).
  set(styles FAST COMPLEX)
  cmake_parse_arguments(PARSE_ARGV 1 arg "${styles}" "DIRECTORY" "")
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
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fftgen)
  if(DEFINED arg_DIRECTORY)
    cmake_path(ABSOLUTE_PATH arg_DIRECTORY BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
               NORMALIZE OUTPUT_VARIABLE dir)
  endif()

  set(prefix FFT)
  if(arg_COMPLEX)
    set(prefix CFFT)
  endif()
  foreach(n IN LISTS counts)
    _fftgen_count_refusal("${n}" "${options}" refusal)
    if(refusal)
      message(FATAL_ERROR "fftgen_add_transform(${target}): ${refusal}")
    endif()
    set(file ${dir}/${prefix}${n}.cpp)
    # One file, one rule: the same file again (for another target of this
    # directory) takes the rule already there; the other style cannot share it.
    get_property(written GLOBAL PROPERTY _fftgen_transform_${file})
    if(written)
      list(GET written 0 written_style)
      list(GET written 1 written_source_dir)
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
    else()
      set_property(GLOBAL PROPERTY _fftgen_transform_${file} ${style} ${CMAKE_CURRENT_SOURCE_DIR})
      # --yes: a build has no one to answer the overwrite question.
      add_custom_command(
        OUTPUT ${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND fftgen::fftgen --quiet --yes ${options} -C ${dir} ${n}
        DEPENDS $<TARGET_FILE:fftgen::fftgen>
        COMMENT "Writing ${prefix}${n}.cpp"
        VERBATIM)
    endif()
    target_sources(${target} PRIVATE ${file})
    set_source_files_properties(${file} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
